#pragma once

#include "cycledesign/cycle/AbstractGasGenerator.h"

#include <memory>

namespace thermo {
class Mixture;
class Propellant;
} // namespace thermo

namespace performance {
namespace equilibrium {
class GasGenerator;
}
} // namespace performance

namespace design {
namespace cycle {

// A gas generator or preburner: the combustion of its own copy of a
// propellant (at an O/F ratio of its own) or of a species mixture, at a
// pressure p (Pa), passing the mass flow mdot (kg/s), which the combustion
// does not change.
//
// The gas reaches the turbine at 0.82 of the equilibrium combustion
// temperature: getT is that temperature, not the combustion temperature.
// The combustion is solved on demand and kept until the O/F ratio, the
// reactants or the pressure change.
//
// O/F ratios belong to a propellant: setKm, getKm, getKm0 and getAlpha of a
// gas generator burning a mixture are a thermo::Exception (code 0).
class GasGenerator : public AbstractGasGenerator {
public:
    // O/F ratio a staged-combustion cycle starts its preburners from.
    static double defaultKm;

    GasGenerator(const thermo::Propellant& propellant, double p, double mdot);
    GasGenerator(const thermo::Mixture& mixture, double p, double mdot);
    ~GasGenerator() override;

    void setPropellant(const thermo::Propellant& propellant);
    void setMixture(const thermo::Mixture& mixture);
    bool isPropellant() const { return propellant != nullptr; }
    bool isMixture() const { return mixture != nullptr; }

    double getMdot() override { return mdot; }
    void setMdot(double v) { mdot = v; }
    // A new pressure drops the solution of the old one.
    void setP(double p);
    double getP() override;

    void setKm(double km);
    double getKm();
    double getKm0();
    double getAlpha();

    // Solves the combustion unless it is solved; thermo::Exception on
    // failure.
    void solve();
    double getT() override;
    double getR_spec() override;
    double getGamma() override;
    double getZ() override;
    // The equilibrium combustion temperature, K.
    double getCombustionT();

protected:
    // A new unsolved combustion problem of the reactants at p.
    void reset();
    // Releases the combustion problem and, with all, the reactants.
    void clear(bool all);

private:
    thermo::Propellant& requirePropellant();
    performance::equilibrium::GasGenerator& solved();

    std::unique_ptr<thermo::Propellant> propellant;
    std::unique_ptr<thermo::Mixture> mixture;
    std::unique_ptr<performance::equilibrium::GasGenerator> combustion;
    double p;
    double mdot;
};

} // namespace cycle
} // namespace design
