#pragma once

#include "performance/equilibrium/Chamber.h"
#include "performance/equilibrium/NozzleSectionConditions.h"

#include <memory>

namespace performance {
namespace frozen {

// A thrust chamber for frozen nozzle flow: the shifting-equilibrium chamber
// (injector, chamber end, throat) plus the nozzle section at which the flow
// freezes, given by its area ratio or its pressure (or its pressure ratio
// p_inj/p). Downstream of that section the composition stays that of the
// freezing section (see frozen::NozzleSectionConditions).
//
//   performance::frozen::Chamber c(propellant, true, false, 1.5,
//                                  performance::frozen::Chamber::AREA_RATIO);
//   c.setP(7e6);
//   c.solve(false, false, true);
//   double pf = c.getEquilibriumSection()->getP();
//
// The chamber owns its freezing section; one thread at a time.
class Chamber : public equilibrium::Chamber {
public:
    enum CONDITION_TYPE { AREA_RATIO = 0, PRESSURE = 1, PRESSURE_RATIO = 2 };

    // The equilibrium chamber's arguments followed by the freezing point: an
    // area ratio (at least 1.1), a pressure in Pa or a pressure ratio.
    Chamber(thermo::Propellant& p, double value, CONDITION_TYPE type);
    Chamber(thermo::Propellant& p, double H, double value, CONDITION_TYPE type);
    Chamber(thermo::Propellant& p, bool multiphase, bool ions, double value, CONDITION_TYPE type);
    Chamber(thermo::Propellant& p, double H, bool multiphase, bool ions, double value, CONDITION_TYPE type);
    Chamber(thermo::Mixture& m, double value, CONDITION_TYPE type);
    Chamber(thermo::Mixture& m, double H, double value, CONDITION_TYPE type);
    Chamber(thermo::Mixture& m, bool multiphase, bool ions, double value, CONDITION_TYPE type);
    Chamber(thermo::Mixture& m, double H, bool multiphase, bool ions, double value, CONDITION_TYPE type);
    ~Chamber() override;

    using equilibrium::Chamber::solve;
    // The stations (always with the solver flag off and with transport
    // properties), then the freezing section with solverFlag and transport.
    // A pressure freezing point at or above the throat pressure moves to 0.9
    // times the throat pressure. Any failure is logged and thrown as
    // thermo::Exception code 14.
    void solve(bool finiteArea, bool solverFlag, bool transport) override;

    // Freezing area ratio, at least 1.1; 0 leaves the area ratio unused.
    void setFrozenSection(double areaRatio);
    // Freezing pressure in Pa (a negative value -r: the pressure ratio r).
    void setFrozenPressure(double p);
    double getFrozenSection() const { return freezingAreaRatio; }
    double getFrozenPressure() const { return freezingPressure; }

    // The freezing section (owned by the chamber); before a successful solve
    // logs and throws thermo::Exception code 0 "Not solved".
    equilibrium::NozzleSectionConditions* getEquilibriumSection() const;

protected:
    // Sets the freezing point as the constructors do.
    void init(double value, CONDITION_TYPE type);
    // The BLC stream of the stations and of the freezing section.
    void blc_solve(bool transport) override;

private:
    double freezingAreaRatio = 0;
    double freezingPressure = 0;
    std::unique_ptr<equilibrium::NozzleSectionConditions> freezingSection;
};

} // namespace frozen
} // namespace performance
