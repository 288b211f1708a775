#pragma once

#include "thermal/cooling/ControlPoints.h"
#include "thermal/cooling/RegenerativeCooling.h"

namespace design {
namespace thermal {

// The channel geometry at one station.
struct ChannelParameters {
    double hc = 0; // channel height, m
    double a = 0;  // channel width, m
    double b = 0;  // fin width between channels, m
    int n = 0;     // channel count
};

// n rectangular channels milled into the wall, separated by fins, axial or
// at a helix angle. Height, channel width and fin width are given at the
// segment start, end and optionally a control station (the throat); either
// the channel widths are given and the fins follow from the count (type 0)
// or the fins are given and the widths follow (type 1). A count of 0 is
// derived from the widths and fins at init.
class ChannelWallDesign : public RegenerativeCooling {
public:
    enum CHANNEL_TYPE { CHANNEL_WIDTH = 0, FIN_WIDTH = 1 };

    ChannelWallDesign(thermo::Mixture* coolant, double mDot, bool oppositeFlow);
    explicit ChannelWallDesign(bool oppositeFlow);
    // The base and every field, the two-pass flag included.
    explicit ChannelWallDesign(ChannelWallDesign* other);

    double getHc1() const { return hc1; }
    void setHc1(double v) { hc1 = v; }
    double getHc2() const { return hc2; }
    void setHc2(double v) { hc2 = v; }
    void setHc(double v1, double v2)
    {
        hc1 = v1;
        hc2 = v2;
    }
    double getHcmin() const { return hcmin; }
    void setHcmin(double v, int station);
    double getA1() const { return a1; }
    void setA1(double v) { a1 = v; }
    double getA2() const { return a2; }
    void setA2(double v) { a2 = v; }
    void setA(double v1, double v2)
    {
        a1 = v1;
        a2 = v2;
    }
    double getAmin() const { return amin; }
    void setAmin(double v, int station);
    double getB1() const { return b1; }
    void setB1(double v) { b1 = v; }
    double getB2() const { return b2; }
    void setB2(double v) { b2 = v; }
    // Also clears the count, so that init derives it again.
    void setB(double v1, double v2)
    {
        b1 = v1;
        b2 = v2;
        n = 0;
    }
    double getBmin() const { return bmin; }
    void setBmin(double v, int station);
    int getN() const { return n; }
    void setN(int v) { n = v; }
    CHANNEL_TYPE getChannelType() const { return type; }
    void setChannelType(CHANNEL_TYPE t) { type = t; }
    // Helix angle, rad (stored as its sine).
    void setGamma(double gamma);
    double getGamma() const;
    void setTwoPass(bool v) { twoPass = v; }
    int getControlStation() const { return ctrl.station; }
    void getChannelParameters(Nozzle* nozzle, int station, ChannelParameters& p);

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
    // Control points placed; the control dimensions dropped when the
    // segment has no control station, the missing ones filled when it has.
    void placeControlPoints(Nozzle* nozzle);
    // The channels where the wall has the radius r at x, on station's side
    // of the control station.
    ChannelParameters parameters(Nozzle* nozzle, int station, double r, double x);
    // getChannelParameters, refusing a fin narrower than the minimum.
    ChannelParameters checked(Nozzle* nozzle, int station);
    // A station's equivalent diameter and flow area, and the form
    // coefficient between two stations, from their channels.
    static double equivalentDiameter(const ChannelParameters& p);
    static double flowArea(const ChannelParameters& p);
    double formCoefficient(const ChannelParameters& p, const ChannelParameters& q) const;

    double hc1 = 0, hc2 = 0, hcmin = 0;
    double a1 = 0, a2 = 0, amin = 0;
    int n = 0;
    double sinGamma = 1.0;
    double b1 = 0, b2 = 0, bmin = 0;
    CHANNEL_TYPE type = FIN_WIDTH;
    bool twoPass = false;
    ControlPoints ctrl;
};

} // namespace thermal
} // namespace design
