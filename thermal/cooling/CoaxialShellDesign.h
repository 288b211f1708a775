#pragma once

#include "thermal/cooling/RegenerativeCooling.h"

namespace design {
namespace thermal {

// A coaxial shell: an annular coolant gap of constant height hc around the
// wall (outer face of the wall at r + h).
class CoaxialShellDesign : public RegenerativeCooling {
public:
    CoaxialShellDesign(thermo::Mixture* coolant, double mDot, bool oppositeFlow);
    explicit CoaxialShellDesign(bool oppositeFlow);

    double getHc() const { return hc; }
    void setHc(double v) { hc = v; }

    void copyGeometry(RegenerativeCooling* other) override;
    double getEquivalentDiameter(Nozzle* nozzle, int station) override;
    double getFlowArea(Nozzle* nozzle, int station) override;
    CrossSection getCrossSection(Nozzle* nozzle, int station, double r, double x) override;
    double getRibbingCoefficient(Nozzle* nozzle, int station1, int station2, double wallT, double alpha) override;
    Passage getPassage(Nozzle* nozzle, int station, int upstreamStation) override;
    double getSinGamma(Nozzle* nozzle, int station1, int station2) override;
    double getFormCoefficient(Nozzle* nozzle, int station1, int station2) override;
    bool isTwoPass() override { return false; }
    void init(Nozzle* nozzle) override;

private:
    double hc = 0;
};

} // namespace thermal
} // namespace design
