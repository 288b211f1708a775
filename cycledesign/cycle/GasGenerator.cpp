#include "cycledesign/cycle/GasGenerator.h"

#include "performance/equilibrium/GasGenerator.h"
#include "reaction/Derivatives.h"
#include "reaction/Equilibrium.h"
#include "thermo/Exception.h"
#include "thermo/Mixture.h"
#include "thermo/Propellant.h"

namespace design {
namespace cycle {

double GasGenerator::defaultKm = 0.1;

namespace {

// The share of the combustion temperature the turbine inlet sees.
constexpr double TURBINE_INLET_SHARE = 0.82;

} // namespace

GasGenerator::GasGenerator(const thermo::Propellant& p, double pressure, double flow) : p(pressure), mdot(flow)
{
    setPropellant(p);
}

GasGenerator::GasGenerator(const thermo::Mixture& m, double pressure, double flow) : p(pressure), mdot(flow)
{
    setMixture(m);
}

GasGenerator::~GasGenerator() = default;

void GasGenerator::clear(bool all)
{
    combustion.reset();
    if (all) {
        propellant.reset();
        mixture.reset();
    }
}

void GasGenerator::reset()
{
    std::unique_ptr<performance::equilibrium::GasGenerator> c;
    if (propellant) c = std::make_unique<performance::equilibrium::GasGenerator>(*propellant);
    else if (mixture) c = std::make_unique<performance::equilibrium::GasGenerator>(*mixture);
    else throw thermo::Exception(0, "The gas generator has no reactants");
    c->setP(p);
    combustion = std::move(c);
}

void GasGenerator::setPropellant(const thermo::Propellant& reactants)
{
    auto copy = std::make_unique<thermo::Propellant>(reactants);
    clear(true);
    propellant = std::move(copy);
    reset();
}

void GasGenerator::setMixture(const thermo::Mixture& reactants)
{
    auto copy = std::make_unique<thermo::Mixture>(reactants);
    clear(true);
    mixture = std::move(copy);
    reset();
}

void GasGenerator::setP(double pressure)
{
    if (pressure == p && combustion) return;
    p = pressure;
    if (combustion) reset();
}

double GasGenerator::getP() { return combustion ? combustion->getReaction()->getP() : p; }

thermo::Propellant& GasGenerator::requirePropellant()
{
    if (!propellant) throw thermo::Exception(0, "A gas generator burning a mixture of species has no O/F ratio");
    return *propellant;
}

void GasGenerator::setKm(double km)
{
    thermo::Propellant& reactants = requirePropellant();
    combustion.reset();
    reactants.assignKm(km);
    reset();
}

double GasGenerator::getKm() { return requirePropellant().getKm(); }

double GasGenerator::getKm0() { return requirePropellant().getKm0(); }

double GasGenerator::getAlpha() { return requirePropellant().getAlpha(); }

performance::equilibrium::GasGenerator& GasGenerator::solved()
{
    if (!combustion) throw thermo::Exception(0, "The gas generator has no combustion problem");
    if (!combustion->getDerivatives()) {
        combustion->solve(true, false);
        p = combustion->getReaction()->getP();
    }
    return *combustion;
}

void GasGenerator::solve() { solved(); }

double GasGenerator::getCombustionT() { return solved().getReaction()->getT(); }

double GasGenerator::getT() { return TURBINE_INLET_SHARE * getCombustionT(); }

double GasGenerator::getR_spec() { return solved().getDerivatives()->getR_spec(); }

double GasGenerator::getGamma() { return solved().getDerivatives()->getGamma(); }

double GasGenerator::getZ() { return solved().getDerivatives()->getZ(); }

} // namespace cycle
} // namespace design
