// A nozzle section in shifting equilibrium: which route finds its pressure
// (a table, a given pressure, the throat, or the area-ratio iteration), the
// core state there and the section's gas-dynamic results.
#include "performance/equilibrium/NozzleSectionConditions.h"
#include "thermo/LogChannel.h"

#include "math/interpolation/Exception.h"
#include "math/interpolation/Interpolation.h"
#include "performance/GasDynamics.h"
#include "performance/equilibrium/Chamber.h"
#include "performance/equilibrium/Flow.h"
#include "reaction/Derivatives.h"
#include "reaction/Equilibrium.h"
#include "thermo/Exception.h"
#include "util/LineEnd.h"
#include "util/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace performance {
namespace equilibrium {

namespace {

using reaction::Derivatives;
using reaction::Equilibrium;

[[noreturn]] void fail(const char* format, double a, double b)
{
    util::Log::errorf(thermo::LOG_CHANNEL, format, a, b, util::EOL);
    throw thermo::Exception(11);
}

using math::interpolation::Interpolation;

// The largest |ln(A/A_asked)| of a section the area-ratio iteration returns.
constexpr double AREA_MISMATCH = 0.1;

// Whether a nozzle table's lookup holds at area ratio x. Next to the throat
// the pressure varies as the square root of the area excess A/At - 1, which
// neither a linear nor a cubic lookup follows; sections there, below the
// table's fifth point, are iterated.
bool isTrusted(const Interpolation& table, double x)
{
    const std::vector<double>& abscissae = table.getXData();
    return x >= abscissae[std::min<std::size_t>(4, abscissae.size() - 1)];
}

// The gas-dynamic results of one stream at the section.
struct StreamResults {
    double F = 0, Mach = 0, Is_v = 0, Is = 0, Kp_v = 0, Kp = 0;
};

// Specific area, Mach number and, downstream of the throat, the impulses
// (vacuum and at the section pressure p) and thrust coefficients of a
// stream of density rho, velocity w, sound speed a and characteristic
// velocity cstar.
StreamResults streamResults(double p, double rho, double w, double a, double cstar, bool supersonic)
{
    StreamResults r;
    r.F = 1.0 / (rho * w);
    r.Mach = w / a;
    if (supersonic) {
        r.Is_v = r.F * p + w;
        r.Is = w;
        r.Kp_v = r.Is_v / cstar;
        r.Kp = w / cstar;
    }
    return r;
}

// The derivatives of the state e holds without a solve of its own (its
// settled small gases and the traces they give the other gases); null where
// they have no result, their messages then kept as debug notes: the caller
// solves instead.
std::unique_ptr<Derivatives> settledDerivatives(Equilibrium& e)
{
    std::unique_ptr<Derivatives> d;
    std::vector<util::Log::Recording::Entry> held;
    try {
        util::Log::holding(held, [&] {
            d = std::make_unique<Derivatives>(&e);
            d->solve(false);
        });
    } catch (const std::exception&) {
        util::Log::replayAsDebug(held);
        return nullptr;
    }
    util::Log::replay(held);
    return d;
}

} // namespace

NozzleSectionConditions::NozzleSectionConditions() = default;

NozzleSectionConditions::NozzleSectionConditions(Chamber* chamber, double value, CONDITION_TYPE type, bool supersonic,
                                                 bool solverFlag, bool transport, int tablePoints)
{
    try {
        solve(*chamber, value, type, supersonic, solverFlag, transport, tablePoints);
    } catch (const thermo::Exception&) {
        throw;
    } catch (const runtime::Exception&) {
        throw thermo::Exception(11);
    }
}

NozzleSectionConditions::~NozzleSectionConditions()
{
    // The derivatives read their equilibrium: release them first.
    blcDerivatives.reset();
    derivatives.reset();
}

void NozzleSectionConditions::solve(Chamber& chamber, double value, CONDITION_TYPE type, bool supersonic,
                                    bool solverFlag, bool transport, int tablePoints)
{
    const Equilibrium* end = chamber.getReaction(Chamber::CHAMBER_END);
    const Equilibrium* throat = chamber.getReaction(Chamber::THROAT);
    if (!end || !throat) throw thermo::Exception(0);
    // Area ratios, pressures and pressure ratios are positive.
    if (!(value > 0) || !std::isfinite(value)) throw thermo::Exception(11);
    Cstar_core = chamber.getCstar_core();
    const Equilibrium* injector = chamber.getReaction(Chamber::INJECTOR);
    const double pInj = injector->getP();
    // An infinite-area chamber's end is its injector.
    const bool infiniteArea = end == injector;
    const double pEnd = end->getP();
    const double pThroat = throat->getP();
    const double Fcr = chamber.getFcr();

    enum { KNOWN_PRESSURE, THROAT, AREA_RATIO_ITERATION } route = AREA_RATIO_ITERATION;
    bool iterateSupersonic = supersonic;
    switch (type) {
    case AREA_RATIO:
        if (!supersonic) {
            if (std::fabs(value - 1.0) < 1e-4) {
                route = THROAT;
            } else if (infiniteArea) {
                // An infinite-area chamber has no input table: any subsonic
                // area ratio lies inside it and is iterated.
                Fr = value;
                iterateSupersonic = false;
            } else {
                if (std::fabs(value - Fcr) / Fcr < 1e-3 || (value > Fcr && value < 1.01 * Fcr)) value = Fcr;
                else if (value > Fcr) {
                    fail("Could not find nozzle section shifting equilibrium conditions: specified area ratio %.3f "
                         "exceeds nozzle inlet contraction area ratio %.3f.%s",
                         value, Fcr);
                }
                Fr = value;
                const Interpolation& table = *chamber.getNozzleInput(solverFlag, tablePoints < 1 ? 90 : tablePoints);
                if (isTrusted(table, Fr)) {
                    P = table.linearInterpolation(Fr);
                    route = KNOWN_PRESSURE;
                } else {
                    iterateSupersonic = false;
                }
            }
        } else {
            if (chamber.isNozzleExitTable() && tablePoints >= 0) {
                const Interpolation& table = *chamber.getNozzleExit(0, 0, solverFlag, 0);
                try {
                    if (isTrusted(table, value)) {
                        P = table.polynomialInterpolation(value);
                        Fr = value;
                        route = KNOWN_PRESSURE;
                    }
                } catch (const math::interpolation::Exception&) {
                    P = 0;
                }
            }
            if (route != KNOWN_PRESSURE) {
                if (std::fabs(value - 1.0) < 1e-4) route = THROAT;
                else Fr = value;
            }
        }
        break;
    case PRESSURE:
        P = value;
        route = KNOWN_PRESSURE;
        break;
    case PRESSURE_RATIO:
        P = pInj / value;
        route = KNOWN_PRESSURE;
        break;
    default: Fr = value; break;
    }

    switch (route) {
    case KNOWN_PRESSURE:
        if (P > pEnd) {
            if ((P - pEnd) / pEnd >= 1e-3) {
                fail("Could not find nozzle section shifting equilibrium conditions: specified pressure %.3f exceeds "
                     "nozzle inlet pressure %.3f.%s",
                     P, pEnd);
            }
            P = pEnd;
        }
        solveAtPressure(chamber, solverFlag);
        break;
    case THROAT:
        P = pThroat;
        Fr = 1.0;
        solveAtPressure(chamber, solverFlag);
        break;
    case AREA_RATIO_ITERATION: solveForAreaRatio(chamber, iterateSupersonic, solverFlag, transport); break;
    }

    const bool supersonicSection = P < pThroat;
    Pi = pInj / P;
    const StreamResults core = streamResults(P, derivatives->getRho(), W, derivatives->getA(), Cstar_core,
                                             supersonicSection);
    F = core.F;
    Mach = core.Mach;
    Is_v_core = core.Is_v;
    Is_core = core.Is;
    Kp_v_core = core.Kp_v;
    Kp_core = core.Kp;
    if (supersonicSection) {
        if (!chamber.isNozzleExitTable() && tablePoints >= 0) {
            chamber.deleteNozzleExitTable();
            chamber.getNozzleExit(P, Fr, solverFlag, tablePoints < 1 ? 120 : tablePoints);
        }
    }
    blc_solve(&chamber, supersonicSection, solverFlag, transport);
}

// The core products start from the throat's solution downstream of the
// throat, else from the chamber end's; either way they expand at the
// chamber end's entropy.
void NozzleSectionConditions::startFrom(const Chamber& chamber, bool supersonic)
{
    derivatives.reset();
    reaction = std::make_unique<Equilibrium>(
        *chamber.getReaction(supersonic ? Chamber::THROAT : Chamber::CHAMBER_END));
}

void NozzleSectionConditions::solveAtPressure(const Chamber& chamber, bool solverFlag)
{
    const Equilibrium& end = *chamber.getReaction(Chamber::CHAMBER_END);
    const Derivatives& endD = *chamber.getDerivatives(Chamber::CHAMBER_END);
    const Derivatives& throatD = *chamber.getDerivatives(Chamber::THROAT);
    const bool supersonic = P < chamber.getReaction(Chamber::THROAT)->getP();
    startFrom(chamber, supersonic);
    const double k = supersonic ? throatD.getK() : (throatD.getK() + endD.getK()) / 2.0;
    const double T0 = flow::startTemperature(P, end.getP(), end.getT(), k, supersonic, 700.0);
    reaction->setPS(P, flow::totalEntropy(end));
    reaction->setT(T0);
    // Below the throat, as for a section given by its area ratio.
    if (supersonic) reaction->settleSmallGases();
    // Sections at a known pressure always carry transport properties.
    derivatives.reset(Combustor::solveReaction(reaction.get(), chamber.getReaction(Chamber::INJECTOR)->getRelativeTolerance(),
                                               solverFlag, true));
    W = flow::velocity(chamber.getReaction(Chamber::INJECTOR)->getHspec(), reaction->getHspec());
    if (Fr == 0) {
        Fr = W > 0 ? flow::areaRatio(throatD.getRho() * throatD.getA(), derivatives->getRho(), W)
                   : std::numeric_limits<double>::infinity();
    }
}

// A Newton iteration on ln p with the exact local slope of the isentropic
// flow, d ln A / d ln p = (1 - M^2) / (k M^2), kept inside the bracket of
// pressures known to lie on either side of the answer on the chosen branch
// (below the throat pressure when supersonic, between the throat and the
// chamber end when subsonic).
void NozzleSectionConditions::solveForAreaRatio(const Chamber& chamber, bool supersonic, bool solverFlag,
                                                bool transport)
{
    const Equilibrium& injector = *chamber.getReaction(Chamber::INJECTOR);
    const Equilibrium& end = *chamber.getReaction(Chamber::CHAMBER_END);
    const Derivatives& endD = *chamber.getDerivatives(Chamber::CHAMBER_END);
    const Derivatives& throatD = *chamber.getDerivatives(Chamber::THROAT);
    const Equilibrium& throat = *chamber.getReaction(Chamber::THROAT);
    const double pThroat = throat.getP();
    const double hInj = injector.getHspec();
    const double throatFlux = throatD.getRho() * throatD.getA();
    const double relTol = injector.getRelativeTolerance();
    const double S = flow::totalEntropy(end);

    // First guess: the perfect gas from the chamber's stagnation state.
    const double k0 = supersonic ? throatD.getK() : (throatD.getK() + endD.getK()) / 2.0;
    const double p0 = chamber.getPc_0() > 0 ? chamber.getPc_0() : end.getP();
    double T = end.getT();
    P = end.getP();
    try {
        const double lambda = gasdynamics::lambda_q(1.0 / Fr, k0, supersonic);
        const double p = p0 * gasdynamics::gf_pi(lambda, k0);
        const double tau = gasdynamics::gf_tau(lambda, k0);
        if (std::isfinite(p) && p > 0 && std::isfinite(tau) && tau > 0) {
            P = p;
            T = end.getT() * tau;
        }
    } catch (const math::equation::Exception&) {
    }
    // Below the throat this stands nearer the answer than the throat's own
    // tangent, d ln T / d ln p = R / Cp d ln V / d ln T, carried down: that
    // is the slope of the hot gas, whose recombination holds its temperature
    // up, and points hundreds of kelvin too high at the exit (at the first
    // pressure of an O2/RP-1 nozzle of area ratio 40 the answer is 1814 K,
    // the perfect gas 1829 K, the tangent 2115 K; O2/H2 1495, 1677 and
    // 1877 K; N2O4/MMH at 100 1070, 1381 and 1607 K). The small gases'
    // first state is drawn at this temperature.
    T = std::max(T, 700.0);
    startFrom(chamber, supersonic);

    // The bracket in ln p; the residual ln(f / Fr) falls with p on the
    // supersonic branch and rises with it on the subsonic one.
    double lo = supersonic ? -std::numeric_limits<double>::infinity() : std::log(pThroat);
    double hi = supersonic ? std::log(pThroat) : std::log(end.getP());
    double lnP = std::min(std::max(std::log(P), lo), hi);

    double tolerance = relTol * 1e-4;
    // Far down from the throat the gases of a few atoms carry all but
    // traces: they settle first on their own. Where they do not, the way
    // down from the chamber end through the throat points to the
    // composition there (a line drawn from the throat's temperature).
    const double Tstart = reaction->getT();
    reaction->setT(T);
    bool settled = false;
    if (supersonic) {
        reaction->setPS(std::exp(lnP), S);
        settled = reaction->settleSmallGases();
        if (!settled) {
            reaction->setT(Tstart);
            reaction->moveStartAlong(end, T);
            reaction->setT(T);
        }
    }
    for (int i = 0; i < 150; ++i) {
        P = std::exp(lnP);
        derivatives.reset();
        // Settled, the gases stand as near the whole set's solution at the
        // first pressure as the traces they leave out (the whole set's first
        // step there mostly only confirms them): their own derivatives aim
        // the first correction about as well, and the whole set is first
        // solved at the pressure it brings. They are never the answer, so
        // never a bound of the bracket either; where their derivatives or
        // the step have no result, the whole set is solved here after all.
        if (settled && i == 0) derivatives = settledDerivatives(*reaction);
        const bool estimate = derivatives != nullptr;
        if (!estimate) {
            reaction->setPS(P, S);
            derivatives.reset(Combustor::solveReaction(reaction.get(), relTol, solverFlag, false));
        }
        W = flow::velocity(hInj, estimate ? reaction->products().getHspec() : reaction->getHspec());
        const double f = W > 0 ? flow::areaRatio(throatFlux, derivatives->getRho(), W)
                               : std::numeric_limits<double>::infinity();
        const double residual = std::log(f / Fr);
        const double M = W / derivatives->getA();
        const double slope = (1.0 - M * M) / (derivatives->getK() * M * M);
        double next = lnP - residual / slope;
        if (estimate) {
            next = std::isfinite(next) ? std::min(std::max(next, lnP - 2.0), std::min(lnP + 2.0, hi)) : lnP;
            if (!(next < hi)) next = lnP;
            if (!flow::moveStartOnIsentrope(*reaction, *derivatives, std::exp(next))) next = lnP;
            lnP = next;
            continue;
        }
        // Converged when the pressure would move by less than the tolerance
        // (near the throat, where the area hardly changes with the
        // pressure, an area test alone would leave the pressure loose) at
        // an area near the one asked for. Where the gas is nearly at rest
        // (the end of an infinite-area chamber) the slope is unbounded and
        // a tiny step says nothing of the area: the bracket is halved.
        if (std::fabs(next - lnP) < tolerance) {
            if (std::fabs(residual) <= AREA_MISMATCH) {
                if (transport) derivatives->calculateTransportProperties(0.0, true);
                return;
            }
            next = lo;
        }
        if ((residual > 0) == supersonic) lo = lnP;
        else hi = lnP;
        // A bracket shrunk to nothing holds no section of that area ratio
        // on this branch (an area ratio below 1).
        if (hi - lo < 1e-12) break;
        next = std::min(std::max(next, lnP - 2.0), lnP + 2.0);
        if (!(next > lo && next < hi)) {
            // Outside the bracket: halve it, or step towards its open end.
            if (std::isfinite(lo)) next = (lo + hi) / 2.0;
            else if (next >= hi) next = (lnP + hi) / 2.0;
            else next = lnP - 1.0;
        }
        // Below the throat the next solution starts from this one moved on
        // along the tangent of the expansion to the next pressure (else
        // along the line from the throat to the temperature the step
        // brings).
        if (supersonic && !flow::moveStartOnIsentrope(*reaction, *derivatives, std::exp(next))) {
            const double Tnext = flow::isentropeTemperature(*reaction, *derivatives, std::exp(next));
            if (reaction->moveStartAlong(throat, Tnext)) reaction->setT(Tnext);
        }
        lnP = next;
        if (i == 20) tolerance *= 5.0;
        if (i == 50) tolerance *= 2.0;
        if (i == 75) tolerance *= 1.5;
    }
    util::Log::errorf(thermo::LOG_CHANNEL,
                      "Could not find nozzle section shifting equilibrium condition: maximum number of iterations is "
                      "exceeded.%s",
                      util::EOL);
    throw thermo::Exception(11);
}

void NozzleSectionConditions::blc_solve(Chamber* chamber, bool supersonic, bool solverFlag, bool)
{
    blcDerivatives.reset();
    blcReaction.reset();
    if (!chamber->isBLC()) return;
    Cstar_blc = chamber->getBetta_blc();
    const Equilibrium& injector = *chamber->getBlcReaction(Chamber::INJECTOR);
    const Equilibrium& end = *chamber->getBlcReaction(Chamber::CHAMBER_END);
    const Derivatives& endD = *chamber->getBlcDerivatives(Chamber::CHAMBER_END);
    const Derivatives& throatD = *chamber->getBlcDerivatives(Chamber::THROAT);
    const double k = supersonic ? throatD.getK() : (throatD.getK() + endD.getK()) / 2.0;
    const double T0 = flow::startTemperature(P, end.getP(), end.getT(), k, supersonic, 700.0);

    blcReaction = std::make_unique<Equilibrium>(end);
    blcReaction->setPS(P, flow::totalEntropy(end));
    blcReaction->setT(T0);
    blcDerivatives.reset(Combustor::solveReaction(blcReaction.get(), injector.getRelativeTolerance(), solverFlag, true));
    const double rho = blcDerivatives->getRho();
    W_blc = flow::velocity(injector.getHspec(), blcReaction->getHspec());
    Fr_blc = flow::areaRatio(throatD.getRho() * throatD.getA(), rho, W_blc);
    BLC = chamber->getBLC();
    const StreamResults blc = streamResults(P, rho, W_blc, blcDerivatives->getA(), Cstar_blc, supersonic);
    F_blc = blc.F;
    Mach_blc = blc.Mach;
    Is_v_blc = blc.Is_v;
    Is_blc = blc.Is;
    Kp_v_blc = blc.Kp_v;
    Kp_blc = blc.Kp;
}

// Blended values.

double NozzleSectionConditions::blcWeight(double x) const { return x != 0 ? x : BLC; }

double NozzleSectionConditions::getIs_v(double x) const
{
    const double y = blcWeight(x);
    return (1.0 - y) * Is_v_core + y * Is_v_blc;
}

double NozzleSectionConditions::getIs(double x) const
{
    const double y = blcWeight(x);
    return (1.0 - y) * Is_core + y * Is_blc;
}

double NozzleSectionConditions::getKp_v(double x) const
{
    const double y = blcWeight(x);
    return getIs_v(x) / ((1.0 - y) * Cstar_core + y * Cstar_blc);
}

double NozzleSectionConditions::getKp(double x) const
{
    const double y = blcWeight(x);
    return getIs(x) / ((1.0 - y) * Cstar_core + y * Cstar_blc);
}

double NozzleSectionConditions::getIs_H_core(double pa) const { return Is_v_core - pa * F; }

double NozzleSectionConditions::getIs_H_blc(double pa) const { return Is_v_blc - pa * F_blc; }

double NozzleSectionConditions::getIs_H(double pa, double x) const
{
    const double y = blcWeight(x);
    if (y == 0) return getIs_H_core(pa);
    return (1.0 - y) * getIs_H_core(pa) + y * getIs_H_blc(pa);
}

double NozzleSectionConditions::getKp_H(double pa, double x) const
{
    const double y = blcWeight(x);
    return getIs_H(pa, x) / ((1.0 - y) * Cstar_core + y * Cstar_blc);
}

double NozzleSectionConditions::getKp_H_core(double pa) const { return getIs_H_core(pa) / Cstar_core; }

double NozzleSectionConditions::getKp_H_blc(double pa) const { return getIs_H_blc(pa) / Cstar_blc; }

} // namespace equilibrium
} // namespace performance
