#pragma once

#include "math/equation/Exception.h"
#include "performance/GasDynamics.h"
#include "reaction/Derivatives.h"
#include "reaction/Equilibrium.h"

#include <algorithm>
#include <cmath>

// Small relations of the isentropic nozzle flow shared by the chamber, its
// tables and the nozzle sections.
namespace performance {
namespace equilibrium {
namespace flow {

// Velocity of a state of specific enthalpy h (J/kg) expanded from the
// injector's hInj, m/s; 0 when the state lies above the injector's.
inline double velocity(double hInj, double h)
{
    const double drop = hInj - h;
    return drop > 0 ? std::sqrt(2.0 * drop) : 0.0;
}

// Area ratio A/At of a state of density rho and velocity w, from the
// throat's mass flux rho_t a_t.
inline double areaRatio(double throatMassFlux, double rho, double w) { return throatMassFlux / (rho * w); }

// Entropy of all products of a solved state per mole of reactants: the
// target of the isentropic expansion from it.
inline double totalEntropy(const reaction::Equilibrium& e) { return e.getS() * e.getResultingMixtureQuantaty(); }

// Stagnation pressure of a state moving at w (the ideal-gas relation with
// the state's isentropic exponent).
inline double stagnationPressure(const reaction::Equilibrium& e, const reaction::Derivatives& d, double w)
{
    const double p = e.getP();
    const double k = d.getK();
    return p * std::pow(1.0 + (k - 1.0) * d.getRho() * w * w / (2.0 * k * p), k / (k - 1.0));
}

// The temperature at the pressure p on the isentrope through the solved
// state e with derivatives d, along its tangent d ln T / d ln p = R / Cp
// d ln V / d ln T (the reacting gas's own, not the perfect gas's).
inline double isentropeTemperature(const reaction::Equilibrium& e, const reaction::Derivatives& d, double p)
{
    return e.getT() * std::exp(d.getR_spec() / d.getCp_spec() * d.get_d_lnV_d_lnT() * std::log(p / e.getP()));
}

// The next solution of e (which holds a converged one, with derivatives d)
// at the pressure p of the same isentrope starts from the tangent there:
// the temperature as above, the gases along the equilibrium's own slopes.
// False, and nothing changed, where that does not apply.
inline bool moveStartOnIsentrope(reaction::Equilibrium& e, const reaction::Derivatives& d, double p)
{
    return e.moveStartOn(d.getPotentials_d_lnT(), d.getPotentials_d_lnp(), isentropeTemperature(e, d, p), p);
}

// Start temperature of the equilibrium at pressure p, expanded
// isentropically from the state (p0, T0) with exponent k, on the chosen
// branch; T0 itself when the gas-dynamic inverse has no answer; never below
// floor.
inline double startTemperature(double p, double p0, double T0, double k, bool supersonic, double floor)
{
    double T = T0;
    try {
        const double lambda = gasdynamics::lambda_pi(p / p0, k, supersonic);
        const double tau = gasdynamics::gf_tau(lambda, k);
        if (std::isfinite(tau) && tau > 0) T = T0 * tau;
    } catch (const math::equation::Exception&) {
        T = T0;
    }
    return std::max(T, floor);
}

} // namespace flow
} // namespace equilibrium
} // namespace performance
