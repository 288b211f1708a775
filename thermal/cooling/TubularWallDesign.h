#pragma once

#include "thermal/cooling/ControlPoints.h"
#include "thermal/cooling/RegenerativeCooling.h"

namespace design {
namespace thermal {

// A bundle of n tubes laid side by side around the wall, axially or as a
// helix. The outer tube diameter is d1 at the segment start, d2 at its end
// and dmin at a control station (the throat), linear in the contour radius
// between them; d1 = 0 makes every station's tubes just fill the
// circumference. Axial tubes that do not fit the circumference are squeezed
// sideways (and grow radially) or flattened radially, keeping their
// perimeter; helical tubes stay round.
class TubularWallDesign : public RegenerativeCooling {
public:
    TubularWallDesign(thermo::Mixture* coolant, double mDot, bool oppositeFlow);
    explicit TubularWallDesign(bool oppositeFlow);
    // The base and every field, the two-pass flag included.
    explicit TubularWallDesign(TubularWallDesign* other);

    double getD1() const { return d1; }
    double getD() const { return d1; }
    void setD1(double d) { d1 = d; }
    double getD2() const { return d2; }
    void setD2(double d) { d2 = d; }
    double getDmin() const { return dmin; }
    // The diameter at a control station (-1: init chooses the throat).
    void setDmin(double d, int station);
    void setD(double d, int count)
    {
        d1 = d;
        n = count;
    }
    int getN() const { return n; }
    void setN(int count) { n = count; }
    bool isHelix() const { return helix; }
    void setHelix(bool v) { helix = v; }
    void setTwoPass(bool v) { twoPass = v; }
    int getControlStation() const { return ctrl.station; }
    // The outer tube diameter at a station.
    double getD(Nozzle* nozzle, int station);

    void copyGeometry(RegenerativeCooling* other) override;
    double getEquivalentDiameter(Nozzle* nozzle, int station) override;
    double getFlowArea(Nozzle* nozzle, int station) override;
    CrossSection getCrossSection(Nozzle* nozzle, int station, double r, double x) override;
    double getRibbingCoefficient(Nozzle* nozzle, int station1, int station2, double wallT, double alpha) override;
    Passage getPassage(Nozzle* nozzle, int station, int upstreamStation) override;
    double getSinGamma(Nozzle* nozzle, int station1, int station2) override;
    double getFormCoefficient(Nozzle* nozzle, int station1, int station2) override;
    bool isTwoPass() override { return twoPass; }
    void init(Nozzle* nozzle) override;

private:
    // The inner cross-section of one tube of outer diameter d at a wall
    // circumference giving the touching diameter g.
    struct Shape {
        double g, s, e, area;
        bool squeezed;
    };
    Shape shape(double d, double g, bool squeezed) const;
    // Empty when the shape is valid, else why not.
    const char* invalid(const Shape& s, double d) const;
    double touching(double r) const;
    bool isRound() const { return helix || d1 == 0; }
    // The outer tube diameter where the wall has the radius r at x, on
    // station's side of the control station.
    double diameter(int station, double r, double x) const;
    // Equivalent diameter and flow area where the wall has the radius r at
    // x; a shape that cannot be is refused.
    CrossSection section(int station, double r, double x);
    // Refuses a helix whose sine (tubes of diameter d on the wall radius r)
    // is out of range.
    void checkRoundSine(double d, double r, double x);
    // The shapes of stations i and j at their mean diameter.
    void pair(Nozzle* nozzle, int i, int j, Shape& a, Shape& b, double& dBar);

    double d1 = 0;
    double d2 = 0;
    double dmin = 0;
    int n = 0;
    bool helix = false;
    bool twoPass = false;
    ControlPoints ctrl;
};

} // namespace thermal
} // namespace design
