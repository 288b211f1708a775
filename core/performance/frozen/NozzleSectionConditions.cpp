// A nozzle section in frozen flow: the composition of the freezing section
// expanded isentropically to the section's pressure or area ratio.
#include "performance/frozen/NozzleSectionConditions.h"
#include "thermo/LogChannel.h"

#include "math/equation/Exception.h"
#include "performance/GasDynamics.h"
#include "performance/equilibrium/Flow.h"
#include "performance/frozen/Chamber.h"
#include "reaction/Derivatives.h"
#include "reaction/Equilibrium.h"
#include "reaction/Product.h"
#include "reaction/ReactingMixture.h"
#include "thermo/Constants.h"
#include "thermo/Exception.h"
#include "thermo/Mixture.h"
#include "thermo/StandardState.h"
#include "util/LineEnd.h"
#include "util/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace performance {
namespace frozen {

namespace {

// The standard-state functions are dimensionless (H/RT, S/R, Cp/R), so the sums over products are
// multiplied by R to get joules.
constexpr double R = thermo::constants::R;
// Start temperatures of the isentrope are kept above this.
constexpr double MIN_START_T = 400.0;

using reaction::Derivatives;
using reaction::Equilibrium;
using reaction::Product;
using reaction::ReactingMixture;

// Ends the solve with code 13. The constructor's handler then releases both streams and passes the
// exception on.
[[noreturn]] void notFound(const char* reason)
{
    util::Log::errorf(thermo::LOG_CHANNEL, "Could not solve frozen equilibrium for nozzle section: %s.%s", reason,
                      util::EOL);
    throw thermo::Exception(13);
}

// Temperature of the perfect-gas expansion to velocity coefficient lambda
// from T0 with exponent k, at least MIN_START_T.
double startTemperature(double T0, double k, double lambda)
{
    // With k = 1.2 and lambda = 1 the factor is 1 - 0.2/2.2 = 0.909, so 3000 K gives 2727 K. The
    // finite test comes first because std::max would let a NaN through.
    const double T = T0 * (1.0 - (k - 1.0) / (k + 1.0) * lambda * lambda);
    return std::isfinite(T) ? std::max(T, MIN_START_T) : T0;
}

// The evaluation temperature of a product, with the warnings of
// NozzleSectionConditions::getT() when report is set. A gas beyond its data
// is taken at T itself, its nearest interval carried on (as NASA's program
// extrapolates the gas data in frozen flow); a condensed product stays at
// the bound of its range.
double productT(const Product& p, double T, bool report)
{
    // With data from 300 K upwards and T = 250 K, for which the product gives no temperature of
    // its own, a gas is evaluated at 250 K and a condensed product at 300 K.
    const double Tmin = p.getMinimalT(), Tmax = p.getMaximalT();
    if (T >= Tmin && T <= Tmax) return T;
    try {
        // The product may name a temperature of its own for a T outside its range. Only when it
        // throws do the rules below decide.
        return p.getT(T);
    } catch (const thermo::Exception&) {
    }
    const bool low = T < Tmin;
    const double bound = low ? Tmin : Tmax;
    if (!p.isCondensed()) {
        // The iterations call with report off, since they pass through many trial temperatures;
        // evaluate() turns it on for the final one.
        if (report) {
            util::Log::warnf(thermo::LOG_CHANNEL,
                             "Frozen equilibrium solver: the temperature %7.3f is %s than %s=%7.3f for species %s. "
                             "Its data are extrapolated.%s",
                             T, low ? "lower" : "higher", low ? "Tmin" : "Tmax", bound, p.getName().c_str(), util::EOL);
        }
        return T;
    }
    if (report) {
        if (low) {
            util::Log::warnf(thermo::LOG_CHANNEL,
                             "Frozen equilibrium solver: the temperature %7.3f is lower than Tmin=%7.3f for "
                             "species %s. The temperature for the species is frozen as well. %s",
                             T, Tmin, p.getName().c_str(), util::EOL);
        } else {
            util::Log::warnf(thermo::LOG_CHANNEL,
                             "Frozen equilibrium solver: The temperature %7.3f is higher than Tmax=%7.3f for "
                             "species %s. The temperature for the species is frozen as well.%s",
                             T, Tmax, p.getName().c_str(), util::EOL);
        }
    }
    return bound;
}

// Standard state of a product at its evaluation temperature Tj: a gas from
// its polynomials (extrapolated beyond them), a condensed product through
// its own functions (a band product blends its phases).
thermo::StandardState stateAt(const Product& p, double Tj)
{
    thermo::StandardState s;
    // Split by phase because productT() can hand back a gas temperature outside the data, while a
    // condensed product comes with one its own functions are meant for.
    if (!p.isCondensed()) {
        p.evaluateExtrapolated(thermo::TemperaturePowers(Tj), s);
        return s;
    }
    s.G0_tilde = p.G0_tilde(Tj);
    s.H0_tilde = p.H0_tilde(Tj);
    s.S0_tilde = p.S0_tilde(Tj);
    s.Cp0_tilde = p.Cp0_tilde(Tj);
    return s;
}

// Sums over the products present in a frozen composition at stream
// temperature T, each product at its evaluation temperature T_j:
// enthalpy, internal energy and Gibbs energy (sum of n_j T_j f_j, so R times
// them is J per mole of reactants) and heat capacity (sum of n_j Cp_j / R).
struct Sums {
    double HT = 0, UT = 0, GT = 0, Cp = 0;
};

// lnP is the logarithm of the pressure in bar. The mixture needs gas in it, as the logarithm of
// its gas moles is taken.
Sums sums(ReactingMixture& m, double T, double lnP, bool report)
{
    Sums s;
    const double lnNg = std::log(m.getNg());
    for (std::size_t j = 0; j < m.size(); ++j) {
        const double n = m.n(j);
        // Written as a negation so that a NaN amount is skipped along with zero and negative ones;
        // ln_n() is then read only for products that are present.
        if (!(n > 0)) continue;
        Product& p = *m.product(j);
        const double Tj = productT(p, T, report);
        const thermo::StandardState v = stateAt(p, Tj);
        const bool gas = !m.isCondensed(j);
        double g = v.G0_tilde;
        // Adds the logarithm of the partial pressure. A gas with a quarter of the gas moles at 10
        // bar gets ln 0.25 + ln 10 = 0.916. Condensed products have no such term.
        if (gas) g += m.ln_n(j) - lnNg + lnP;
        s.HT += n * Tj * v.H0_tilde;
        // For an ideal gas h - u = RT, which is 1 in units of RT. The volume of condensed products
        // is neglected, so their u equals h.
        s.UT += n * Tj * (v.H0_tilde - (gas ? 1.0 : 0.0));
        s.GT += n * Tj * g;
        s.Cp += n * v.Cp0_tilde;
    }
    return s;
}

// Enthalpy (J/kg) and heat capacity sum (Cp / R per mole of reactants) at T.
struct Caloric {
    double h = 0, cp = 0;
};

// The part of sums() that the area-ratio iteration needs at each step, without warnings. massMm is
// the mass in kg on the same basis as the mole numbers, so the quotient is J/kg.
Caloric caloric(ReactingMixture& m, double T, double massMm)
{
    Caloric c;
    double HT = 0;
    for (std::size_t j = 0; j < m.size(); ++j) {
        const double n = m.n(j);
        if (!(n > 0)) continue;
        Product& p = *m.product(j);
        const double Tj = productT(p, T, false);
        const thermo::StandardState v = stateAt(p, Tj);
        HT += n * Tj * v.H0_tilde;
        c.cp += n * v.Cp0_tilde;
    }
    c.h = R * HT / massMm;
    return c;
}

} // namespace

// Defined here, where Mixture and ReactingMixture are complete types, as deleting them requires.
NozzleSectionConditions::Stream::Stream() = default;
NozzleSectionConditions::Stream::~Stream() = default;

// Drops the objects but leaves the numbers as they are. A null composition is what isBLC() and
// blcStream() take as the sign of an absent stream.
void NozzleSectionConditions::Stream::release()
{
    mixture.reset();
    composition.reset();
}

// The evaluation temperature with its warnings switched on, so each call outside the data range
// may log.
double NozzleSectionConditions::getT(Product* p, double T) { return productT(*p, T, true); }

// Finds the temperature at which the fixed composition has entropy S at the given pressure, by
// Newton steps on ln T. S is the entropy of the whole composition in J/K, not per mole of
// products, and lnP is the logarithm of the pressure in bar. T0 must be positive; a closer start
// saves iterations.
double NozzleSectionConditions::solveForFixedPressure(double S, ReactingMixture* m, double nGas, double lnP, double T0)
{
    const double lnNg = std::log(nGas);
    double lnT = std::log(T0);
    for (int i = 0; i < 50; ++i) {
        const double T = std::exp(lnT);
        double s = 0, cp = 0;
        for (std::size_t j = 0; j < m->size(); ++j) {
            const double n = m->n(j);
            if (!(n > 0)) continue;
            Product& p = *m->product(j);
            const double Tj = productT(p, T, false);
            const thermo::StandardState v = stateAt(p, Tj);
            double sj = v.S0_tilde;
            // The entropy of mixing and of pressure for a gas: minus ln(n_j / N_g), minus ln p. It
            // mirrors the term that sums() adds to the Gibbs energy.
            if (!m->isCondensed(j)) sj += -m->ln_n(j) + lnNg - lnP;
            s += n * sj;
            cp += n * v.Cp0_tilde;
        }
        // At constant pressure dS/d ln T is the heat capacity, which gives the Newton step. If the
        // entropy is 2 J/K short and R * cp is 40 J/K, the step is 0.05 and 1000 K becomes 1051 K.
        const double delta = (S - R * s) / (R * cp);
        // A non-finite step would spoil lnT for good, so the loop ends and the failure is reported
        // below.
        if (!std::isfinite(delta)) break;
        // Limits one step to a factor of e^0.5, about 1.65, in temperature. The convergence test
        // uses the unlimited step, so a clipped step cannot pass for convergence.
        lnT += std::min(std::max(delta, -0.5), 0.5);
        // Newton converges quadratically here: the step taken is far below
        // the tolerance of the result.
        if (std::fabs(delta) < 1e-10) return std::exp(lnT);
    }
    // Reached after 50 steps or after a step that was not finite.
    notFound("maximum number of iterations is succeed");
}

// Fills the part of a stream that does not change along the nozzle. It must run before
// solveForFixedPressure() and evaluate(), which read the composition, the mole numbers and the
// mass from here.
void NozzleSectionConditions::freeze(Stream& s, const Equilibrium& frozenState)
{
    // The stream holds its own copy of the composition, apart from the equilibrium of the freezing
    // section.
    s.composition.reset(frozenState.copyReactingMixture(true, true));
    ReactingMixture& m = *s.composition;
    s.mixture.reset(m.copyResultingMixture());
    s.n = m.getN();
    s.nGas = m.getNg();
    double mass = 0, gasMass = 0;
    for (std::size_t j = 0; j < m.size(); ++j) {
        // getM() is in g/mol, so the masses come out in kg.
        const double nm = m.n(j) * m.getM(j) / 1000.0;
        mass += nm;
        if (!m.isCondensed(j)) gasMass += nm;
    }
    s.mass = mass;
    // Mass fraction of the condensed products: 0.10 kg in all with 0.07 kg of gas gives 0.3.
    // Without condensed products both sums add the same terms in the same order and compare equal,
    // so z is exactly zero.
    s.z = gasMass == mass ? 0.0 : 1.0 - gasMass / mass;
    s.Mm = m.getMm();
    s.Rm = R / (s.Mm * s.n);
    // Entropy per mole and per kg of products: the same at every section.
    s.S = frozenState.getS();
    s.S_spec = frozenState.getSspec();
}

// Needs a frozen stream whose T is already solved; P is in Pa. It derives the remaining properties
// from that pair and serves the core and the BLC stream alike.
void NozzleSectionConditions::evaluate(Stream& s, double P, bool transport, const Derivatives& frozenState)
{
    ReactingMixture& m = *s.composition;
    const double T = s.T;
    // The one summation with warnings on, so a product outside its data is reported for the solved
    // temperature and not for each trial one.
    const Sums sum = sums(m, T, std::log(P / 100000.0), true);
    const double massMm = s.Mm * s.n;
    // The specific value comes first, and the molar one follows from it through the molar mass Mm.
    // U and G below are built the same way.
    s.H_spec = R * sum.HT / massMm;
    s.H = s.H_spec * s.Mm;
    s.U_spec = R * sum.UT / massMm;
    s.U = s.U_spec * s.Mm;
    s.G_spec = R * sum.GT / massMm;
    s.G = s.G_spec * s.Mm;
    // The sum is for the whole composition, so dividing by its moles gives J/(K mol) of products,
    // condensed ones included.
    s.Cp = sum.Cp * R / s.n;
    // Only the gas expands: Cp - Cv is R per mole of gas.
    s.Cv = s.Cp - R * s.nGas / s.n;
    // The composition is fixed, so the plain ratio of heat capacities serves as the isentropic
    // exponent; no reaction term enters.
    s.K = s.Cp / s.Cv;
    // The mass includes the condensed products but the volume is that of the gas alone, nGas R T /
    // P. Condensed matter thus raises the density.
    s.Rho = s.mass / (s.nGas * R * T / P);
    // Uses the mass per mole of gas, Mm2(), to agree with the density above, where only gas exerts
    // pressure.
    s.A = std::sqrt(s.K * R * T / s.Mm2());

    if (transport) {
        // On a copy, so that the freezing section keeps its own values.
        Derivatives d(new ReactingMixture(m), T, P);
        // Transport properties are worked out for this section's own T and P with the frozen
        // composition.
        d.calculateTransportProperties(T, false);
        s.V = d.getV();
        s.conductivity = d.getCfr();
        s.transportCp = d.getCpfr();
        s.Pr = d.getPrfr();
    } else {
        // Without transport the values of the freezing section are carried over; they belong to
        // its temperature, not to this one.
        s.V = frozenState.getV();
        s.conductivity = frozenState.getCfr();
        s.transportCp = frozenState.getCpfr();
        s.Pr = frozenState.getPrfr();
    }
}

// The chamber must be solved first: getEquilibriumSection() throws otherwise. The core stream is
// solved before the BLC stream, which takes its pressure P from the core. On failure both streams
// are released and a thermo::Exception leaves the constructor.
NozzleSectionConditions::NozzleSectionConditions(Chamber* chamber, double value, CONDITION_TYPE type, bool transport)
{
    try {
        const equilibrium::NozzleSectionConditions& E = *chamber->getEquilibriumSection();
        const Equilibrium& injector = *chamber->getReaction(Chamber::INJECTOR);
        const Equilibrium& end = *chamber->getReaction(Chamber::CHAMBER_END);
        const Derivatives& throatD = *chamber->getDerivatives(Chamber::THROAT);
        // The negated comparison also turns away NaN. The value is used as a divisor and in
        // logarithms below.
        if (!(value > 0) || !std::isfinite(value)) notFound("the section value is not positive");
        freeze(core, *E.getReaction());
        const double pInj = injector.getP();
        const double kt = throatD.getK();
        // Entropy per mole of products times the moles: the total that solveForFixedPressure()
        // expects.
        const double S = core.S * core.n;

        if (type == PRESSURE || type == PRESSURE_RATIO) {
            // The ratio is injector pressure over section pressure: 7e6 Pa with a ratio of 70
            // gives 1e5 Pa.
            P = type == PRESSURE ? value : pInj / value;
            double lambda = 1.0;
            try {
                // Serves the start temperature only. If the gas-dynamic function finds no
                // solution, lambda stays 1 and the iteration starts from the critical temperature
                // instead.
                lambda = gasdynamics::lambda_pi(type == PRESSURE ? value / end.getP() : 1.0 / value, kt, true);
            } catch (const math::equation::Exception&) {
            }
            core.T = startTemperature(end.getT(), kt, lambda);
            // The pressure goes in as bar, so 100000 Pa gives a logarithm of zero.
            core.T = solveForFixedPressure(S, core.composition.get(), core.nGas, std::log(P / 100000.0), core.T);
        } else {
            // Fr has to be set before the call, which reads it as the target and leaves its
            // results in P and core.T.
            Fr = value;
            solveForAreaRatio(*chamber);
        }
        // Comes after both branches, since it needs P and core.T, and before the velocity, which
        // needs H_spec.
        evaluate(core, P, transport, *E.getDerivatives());
        // The velocity comes from the enthalpy drop between the injector and this section.
        W = equilibrium::flow::velocity(injector.getHspec(), core.H_spec);
        // W is a divisor further down, so zero and NaN are turned away along with negative values.
        if (!(W > 0)) notFound("the section lies upstream of the nozzle inlet");
        // For a given area ratio Fr is the input and stays as it is; for a pressure it is the
        // result of continuity with the throat.
        if (type == PRESSURE || type == PRESSURE_RATIO) {
            Fr = equilibrium::flow::areaRatio(throatD.getRho() * throatD.getA(), core.Rho, W);
        }

        Pi = pInj / P;
        // Flow area per unit of mass flow: at W = 3000 m/s and 0.05 kg/m^3 it is 1/150 = 0.00667
        // m^2 s/kg.
        F = 1.0 / (W * core.Rho);
        Mach = W / core.A;
        Cstar_core = chamber->getCstar_core();
        Cstar_blc = chamber->getCstar_blc();
        // Pressure thrust plus momentum thrust per unit of mass flow. With F = 0.00667 and P =
        // 20000 Pa the first adds 133 m/s to W = 3000 m/s.
        Is_v_core = F * P + W;
        Is_core = W;
        Kp_v_core = Is_v_core / Cstar_core;
        Kp_core = W / Cstar_core;
        // Runs last because it works at the pressure P found for the core.
        blc_solve(chamber, transport);
    } catch (const thermo::Exception&) {
        // The streams are emptied before the exception goes on, with its code unchanged.
        core.release();
        blc.release();
        throw;
    } catch (const runtime::Exception&) {
        core.release();
        blc.release();
        // Errors of the runtime::Exception kind reach the caller as the same code 13 that
        // notFound() throws.
        throw thermo::Exception(13);
    }
}

NozzleSectionConditions::~NozzleSectionConditions()
{
    blc.release();
    core.release();
}

// A Newton iteration on ln p with the slope of the frozen isentropic flow,
// d ln A / d ln p = (1 - M^2) / (k M^2), kept inside the bracket of
// pressures known to lie on either side of the answer on the supersonic
// branch.
void NozzleSectionConditions::solveForAreaRatio(const Chamber& chamber)
{
    // Reads Fr and the frozen core; on success it leaves P and core.T set to a matching pair. Each
    // step solves the isentrope for a trial pressure and compares the area that continuity gives
    // with Fr.
    const Equilibrium& injector = *chamber.getReaction(Chamber::INJECTOR);
    const Equilibrium& end = *chamber.getReaction(Chamber::CHAMBER_END);
    const Derivatives& throatD = *chamber.getDerivatives(Chamber::THROAT);
    const double kt = throatD.getK();
    const double hInj = injector.getHspec();
    // Mass flow per unit of throat area. Dividing it by rho * w of a section gives that section's
    // area ratio.
    const double throatFlux = throatD.getRho() * throatD.getA();
    const double S = core.S * core.n;
    const double massMm = core.Mm * core.n;
    ReactingMixture& m = *core.composition;

    // First guess: the perfect gas from the chamber end.
    double lambda = 1.0;
    try {
        lambda = gasdynamics::lambda_q(1.0 / Fr, kt, true);
    } catch (const math::equation::Exception&) {
    }
    double p = end.getP() * gasdynamics::gf_pi(lambda, kt);
    // A fallback for an unusable guess: half the throat pressure lies on the supersonic side.
    if (!(p > 0) || !std::isfinite(p)) p = chamber.getReaction(Chamber::THROAT)->getP() / 2.0;
    double T = startTemperature(end.getT(), kt, lambda);

    // The bracket is in ln p. Nothing is known below at first, and the chamber-end pressure bounds
    // it from above.
    double lo = -std::numeric_limits<double>::infinity();
    double hi = std::log(end.getP());
    // The start is kept strictly below the upper bound, however large the guess.
    double lnP = std::min(std::log(p), hi - 1e-3);
    for (int i = 0; i < 100; ++i) {
        P = std::exp(lnP);
        // The temperature of the last trial is the start for this one; neighbouring pressures have
        // close temperatures, so few inner steps are needed.
        T = solveForFixedPressure(S, &m, core.nGas, std::log(P / 100000.0), T);
        const Caloric c = caloric(m, T, massMm);
        const double w = equilibrium::flow::velocity(hInj, c.h);
        const double rho = core.mass / (core.nGas * R * T / P);
        const double f = w > 0 ? throatFlux / (rho * w) : std::numeric_limits<double>::infinity();
        // The logarithm makes the error relative: an area ratio of 10.1 against a target of 10
        // gives 0.00995, and the tolerance is about 1e-9 of any Fr.
        const double residual = std::log(f / Fr);
        if (std::fabs(residual) < 1e-9) {
            core.T = T;
            return;
        }
        // On the supersonic branch the area grows as the pressure falls.
        if (residual > 0) lo = lnP;
        else hi = lnP;
        // lnP has just become one end of the bracket, so if no Newton step replaces this value,
        // the test for lying strictly inside fails and the fallback step is taken.
        double next = lnP;
        if (w > 0) {
            const double cp = c.cp * R;
            // Both terms are for the whole composition, so Cv is Cp less R times the moles of gas.
            // It is the same exponent that evaluate() stores as K.
            const double k = cp / (cp - R * core.nGas);
            const double M2 = w * w * core.Mm2() / (k * R * T);
            const double slope = (1.0 - M2) / (k * M2);
            // The slope is negative only above Mach 1. With M2 = 9 and k = 1.2 it is -8/10.8 =
            // -0.741, and a residual of 0.0741 raises ln p by 0.1.
            if (slope < 0) next = lnP - residual / slope;
        }
        // Limits one step to a factor of e^2, about 7.4, in pressure.
        next = std::min(std::max(next, lnP - 2.0), lnP + 2.0);
        if (!(next > lo && next < hi)) {
            // Halving the bracket in ln p gives the geometric mean of its two pressures. While
            // there is no lower end, the pressure is divided by e instead.
            if (std::isfinite(lo)) next = (lo + hi) / 2.0;
            else next = lnP - 1.0;
        }
        // The bracket has shrunk to rounding level without meeting the tolerance, so more steps
        // cannot help.
        if (hi - lo < 1e-14) break;
        lnP = next;
    }
    notFound("maximum number of iterations is exceeded");
}

// Solves the second stream at the core's pressure P, so P must be set. It can be called again
// after the constructor, as it clears the earlier results first.
void NozzleSectionConditions::blc_solve(Chamber* chamber, bool transport)
{
    blc.release();
    // The plain getters such as getFr_blc() return these without a check, so they read zero when
    // there is no stream.
    BLC = Fr_blc = W_blc = Mach_blc = F_blc = Is_v_blc = Is_blc = Kp_v_blc = Kp_blc = 0;
    const equilibrium::NozzleSectionConditions& E = *chamber->getEquilibriumSection();
    // No stream is a normal outcome, not an error: the composition stays null and isBLC() returns
    // false.
    if (!chamber->isBLC() || !E.getBlcReaction()) return;
    try {
        const Equilibrium& injector = *chamber->getBlcReaction(Chamber::INJECTOR);
        const Equilibrium& end = *chamber->getBlcReaction(Chamber::CHAMBER_END);
        const Derivatives& throatD = *chamber->getBlcDerivatives(Chamber::THROAT);
        // The stream has its own composition, entropy and throat; only the pressure is shared with
        // the core.
        freeze(blc, *E.getBlcReaction());
        const double k = throatD.getK();
        double lambda = 1.0;
        try {
            // As for the core, this affects only where the temperature iteration starts.
            lambda = gasdynamics::lambda_pi(P / end.getP(), k, true);
        } catch (const math::equation::Exception&) {
        }
        blc.T = solveForFixedPressure(blc.S * blc.n, blc.composition.get(), blc.nGas, std::log(P / 100000.0),
                                      startTemperature(end.getT(), k, lambda));
        evaluate(blc, P, transport, *E.getBlcDerivatives());
        W_blc = equilibrium::flow::velocity(injector.getHspec(), blc.H_spec);
        if (!(W_blc > 0)) notFound("the section lies upstream of the nozzle inlet");
        // The area ratio is measured against this stream's own throat, so it may differ from Fr
        // though the pressure is the same.
        Fr_blc = equilibrium::flow::areaRatio(throatD.getRho() * throatD.getA(), blc.Rho, W_blc);
        BLC = E.getBLC();
        Cstar_blc = chamber->getCstar_blc();
        // The same relations as for the core, with the stream's own density, velocity and
        // characteristic velocity.
        F_blc = 1.0 / (W_blc * blc.Rho);
        Mach_blc = W_blc / blc.A;
        Is_v_blc = F_blc * P + W_blc;
        Is_blc = W_blc;
        Kp_v_blc = Is_v_blc / Cstar_blc;
        Kp_blc = W_blc / Cstar_blc;
    } catch (const thermo::Exception&) {
        // A half-solved stream is not kept: isBLC() then returns false, and the getters that go
        // through blcStream() throw.
        blc.release();
        throw;
    }
}

thermo::Mixture* NozzleSectionConditions::getResultingMixture() const
{
    if (!core.mixture) throw thermo::Exception(0);
    // Returns a new copy that the caller must delete.
    return new thermo::Mixture(*core.mixture);
}

// Getters.

const NozzleSectionConditions::Stream& NozzleSectionConditions::blcStream() const
{
    // The guard for the BLC getters that read stream data: without a solved stream they throw code
    // 0 instead of returning stale numbers. The core getters have no such check.
    if (!blc.composition) throw thermo::Exception(0);
    return blc;
}

bool NozzleSectionConditions::isBLC() const { return blc.composition != nullptr; }
double NozzleSectionConditions::getFr() const { return Fr; }
double NozzleSectionConditions::getFr_blc() const { return Fr_blc; }
// A frozen section solves no equilibrium of its own, so this getter and the three below return
// null and callers must allow for it.
Equilibrium* NozzleSectionConditions::getReaction() const { return nullptr; }
Equilibrium* NozzleSectionConditions::getBlcReaction() const { return nullptr; }
Derivatives* NozzleSectionConditions::getDerivatives() const { return nullptr; }
Derivatives* NozzleSectionConditions::getBlcDerivatives() const { return nullptr; }

double NozzleSectionConditions::getT() const { return core.T; }
double NozzleSectionConditions::getT_blc() const { return blcStream().T; }
double NozzleSectionConditions::getH() const { return core.H; }
double NozzleSectionConditions::getH_blc() const { return blcStream().H; }
double NozzleSectionConditions::getH_spec() const { return core.H_spec; }
double NozzleSectionConditions::getH_spec_blc() const { return blcStream().H_spec; }
double NozzleSectionConditions::getS() const { return core.S; }
double NozzleSectionConditions::getS_blc() const { return blcStream().S; }
double NozzleSectionConditions::getS_spec() const { return core.S_spec; }
double NozzleSectionConditions::getS_spec_blc() const { return blcStream().S_spec; }
double NozzleSectionConditions::getU() const { return core.U; }
double NozzleSectionConditions::getU_blc() const { return blcStream().U; }
double NozzleSectionConditions::getU_spec() const { return core.U_spec; }
double NozzleSectionConditions::getU_spec_blc() const { return blcStream().U_spec; }
double NozzleSectionConditions::getG() const { return core.G; }
double NozzleSectionConditions::getG_blc() const { return blcStream().G; }
double NozzleSectionConditions::getG_spec() const { return core.G_spec; }
double NozzleSectionConditions::getG_spec_blc() const { return blcStream().G_spec; }
double NozzleSectionConditions::getCp() const { return core.Cp; }
double NozzleSectionConditions::getCp_blc() const { return blcStream().Cp; }
// From J/(mol K) to J/(kg K): 45 with a molar mass of 0.025 kg/mol gives 1800.
double NozzleSectionConditions::getCp_spec() const { return core.Cp / core.Mm; }
double NozzleSectionConditions::getCp_spec_blc() const { return blcStream().Cp / blc.Mm; }
double NozzleSectionConditions::getCv() const { return core.Cv; }
double NozzleSectionConditions::getCv_blc() const { return blcStream().Cv; }
double NozzleSectionConditions::getCv_spec() const { return core.Cv / core.Mm; }
double NozzleSectionConditions::getCv_spec_blc() const { return blcStream().Cv / blc.Mm; }
// Per kg of products and mole of gas, so that p = rho R T holds.
double NozzleSectionConditions::getR_spec() const { return R / core.Mm2(); }
double NozzleSectionConditions::getR_spec_blc() const { return R / blcStream().Mm2(); }
double NozzleSectionConditions::getM() const { return core.mixture->getM(); }
double NozzleSectionConditions::getM_blc() const { return blcStream().mixture->getM(); }
double NozzleSectionConditions::getMm() const { return core.mixture->getMm(); }
// Mass per mole of gas, whereas getMm() counts the condensed products among the moles too.
double NozzleSectionConditions::getMm2() const { return core.Mm2(); }
double NozzleSectionConditions::getMm_blc() const { return blcStream().mixture->getMm(); }
double NozzleSectionConditions::getMm2_blc() const { return blcStream().Mm2(); }
// The same value as getK(), because at fixed composition the heat capacity ratio is the isentropic
// exponent.
double NozzleSectionConditions::getGamma() const { return core.K; }
double NozzleSectionConditions::getGamma_blc() const { return blcStream().K; }
double NozzleSectionConditions::getK() const { return core.K; }
double NozzleSectionConditions::getK_blc() const { return blcStream().K; }
double NozzleSectionConditions::getA() const { return core.A; }
double NozzleSectionConditions::getA_blc() const { return blcStream().A; }
double NozzleSectionConditions::getRho() const { return core.Rho; }
double NozzleSectionConditions::getRho_blc() const { return blcStream().Rho; }
double NozzleSectionConditions::getV() const { return core.V; }
double NozzleSectionConditions::getV_blc() const { return blcStream().V; }
double NozzleSectionConditions::getCfr() const { return core.conductivity; }
double NozzleSectionConditions::getCfr_blc() const { return blcStream().conductivity; }
// The heat capacity that belongs to the transport properties. getCp() comes from the sum over the
// products instead.
double NozzleSectionConditions::getCpfr() const { return core.transportCp; }
double NozzleSectionConditions::getCpfr_blc() const { return blcStream().transportCp; }
double NozzleSectionConditions::getPrfr() const { return core.Pr; }
double NozzleSectionConditions::getPrfr_blc() const { return blcStream().Pr; }
// Nothing reacts in frozen flow, so the equilibrium variants return the same values as the frozen
// ones.
double NozzleSectionConditions::getCeql() const { return core.conductivity; }
double NozzleSectionConditions::getCeql_blc() const { return blcStream().conductivity; }
double NozzleSectionConditions::getCpeql() const { return core.transportCp; }
double NozzleSectionConditions::getCpeql_blc() const { return blcStream().transportCp; }
double NozzleSectionConditions::getPreql() const { return core.Pr; }
double NozzleSectionConditions::getPreql_blc() const { return blcStream().Pr; }

} // namespace frozen
} // namespace performance
