#include "cycledesign/mass/Correlations.h"

#include "thermo/Exception.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace design {
namespace mass {

namespace {

using Cycle = MassEstimation::ENGINE_CYCLE;

[[noreturn]] void fail(const std::string& what)
{
    throw thermo::Exception(0, "Could not estimate the engine mass: " + what);
}

void requirePositive(double value, const char* name)
{
    if (!(value > 0) || !std::isfinite(value)) fail(std::string(name) + " must be positive");
}

void requireNotNegative(double value, const char* name)
{
    if (!(value >= 0) || !std::isfinite(value)) fail(std::string(name) + " must not be negative");
}

// Liquid hydrogen and nothing else is this light; 0 is "not known".
bool isHydrogen(double rho) { return rho > 0 && rho < 200; }

void checkPump(const PumpData& p, const char* name)
{
    const std::string pump(name);
    for (double v : {p.n, p.Cs, p.pa, p.pb, p.pin, p.pout, p.rho}) {
        if (!std::isfinite(v)) fail("the " + pump + " data hold a value that is not a number");
    }
    if (p.n < 0) fail("the " + pump + " speed must not be negative");
    if (p.Cs < 0) fail("the " + pump + " suction coefficient must not be negative");
    if (p.rho < 0) fail("the " + pump + " density must not be negative");
}

// The pump's speed: given, else suction-limited when a suction coefficient
// is given for a pump that is there, else 0 (unknown).
double speed(const PumpData& p, double mdot)
{
    if (p.n > 0) return p.n;
    if (p.Cs > 0 && p.isPresent()) return suctionSpeed(mdot, p.Cs, p.pin, p.rho, p.pa, p.pb);
    return 0;
}

// W = (dp / rho)^1.5 mdot / n of a pump that is there; 0 for one that is not.
double powerParameter(const PumpData& p, double mdot, double n, const char* name)
{
    if (!p.isPresent()) return 0;
    const std::string pump(name);
    if (!(mdot > 0)) fail("the engine has no flow through the " + pump);
    if (!(n > 0)) fail("the " + pump + " has no speed (give a speed or a suction coefficient)");
    return std::pow((p.pout - p.pin) / p.rho, 1.5) * mdot / n;
}

// The engine's total flows through the oxidizer and the fuel pump. The
// propellant of a single-propellant engine passes its one pump, whichever
// slot describes it.
struct Flows {
    double ox, fuel;
};

Flows pumpFlows(const EngineData& e, const PumpData& ox, const PumpData& fuel, const char* what)
{
    requireNotNegative(e.mdotOx, "the oxidizer flow");
    requireNotNegative(e.mdotF, "the fuel flow");
    if (!e.singlePropellant) return {e.chambers * e.mdotOx, e.chambers * e.mdotF};
    if (ox.isPresent() && fuel.isPresent()) {
        fail(std::string("an engine burning one mixture of species has one ") + what + ", not two");
    }
    const double all = e.chambers * e.mdot;
    return {ox.isPresent() ? all : 0.0, fuel.isPresent() ? all : 0.0};
}

void checkEngine(const EngineData& e)
{
    requirePositive(e.pc, "the chamber pressure");
    requirePositive(e.cstar, "the characteristic velocity");
    requirePositive(e.Dt, "the throat diameter");
    requirePositive(e.At, "the throat area");
    requirePositive(e.areaRatio, "the nozzle area ratio");
    requirePositive(e.mdot, "the chamber's mass flow");
    requirePositive(e.thrust, "the chamber's thrust");
    if (e.chambers < 1) fail("the engine has no chamber");
}

} // namespace

double suctionSpeed(double mdot, double Cs, double pin, double rho, double pa, double pb)
{
    requirePositive(rho, "the density of a pump given by its suction coefficient");
    requirePositive(mdot, "the flow of a pump given by its suction coefficient");
    const double margin = pin - pa - pb;
    if (!(margin > 0)) fail("a pump given by its suction coefficient has no suction margin (inlet pressure minus deductions)");
    return Cs * std::pow(margin / rho, 0.75) / (298 * std::sqrt(mdot / rho));
}

double chamberMass(Cycle cycle, const EngineData& e, double S, double Sc)
{
    checkEngine(e);
    requireNotNegative(S, "the nozzle wall area");
    requireNotNegative(Sc, "the chamber wall area");
    const double Q = e.pc * e.mdot * e.cstar;
    const double R = e.pc / std::sqrt(e.Dt * e.areaRatio);
    const double pcByRootDt = e.pc / std::sqrt(e.Dt);
    const double At = e.At;
    switch (cycle) {
    case MassEstimation::PRESSURE_FED:
    case MassEstimation::GAS_GENERATOR: {
        const bool low = e.thrust <= 50000;
        const double a = std::max(low ? 0.054 * std::pow(R, 0.49) - 5.0 : 0.05894 * std::pow(R, 0.475) - 23.58, 20.0);
        const double b = std::max(3.691e-6 * pcByRootDt - 17, 20.0);
        const double B1 = low ? 336800 : 1630000, B2 = low ? 10.042 : 8.5;
        return At * (B1 / std::pow(Q, 0.25) + a * S + b * Sc - B2 / At);
    }
    case MassEstimation::STAGED_COMBUSTION: {
        const double a = 0.05494 * std::pow(R, 0.472) - 23.58;
        const double b = 2.03e-6 * pcByRootDt - 17;
        return At * (a * S + b * Sc - 13.3 / At + 3962000 / std::pow(Q, 0.25) +
                     std::log(1 + 1e-5 * e.thrust) * 17.58 * std::pow(Q, 0.125));
    }
    case MassEstimation::EXPANDER: {
        const double a = 0.054 * std::pow(R, 0.5) - 5;
        const double b = 3.691e-6 * pcByRootDt - 17;
        return At * (a * S + b * Sc - 10.042 / At + 336800 / std::pow(Q, 0.25) + 25.667 * std::pow(Q, 0.125));
    }
    }
    fail("unknown engine cycle " + std::to_string(static_cast<int>(cycle)));
}

double turbopumpMass(Cycle cycle, const EngineData& e, const PumpData& ox, const PumpData& fuel, bool singleShaft)
{
    if (cycle == MassEstimation::PRESSURE_FED) return 0;
    checkEngine(e);
    checkPump(ox, "oxidizer pump");
    checkPump(fuel, "fuel pump");
    if (!ox.isPresent() && !fuel.isPresent()) {
        fail("a turbopump engine needs the data of its pumps (a density and a pressure rise)");
    }
    const Flows flows = pumpFlows(e, ox, fuel, "pump");

    double nOx = speed(ox, flows.ox), nF = speed(fuel, flows.fuel);
    if (nOx == 0) nOx = nF;
    if (nF == 0) nF = nOx;
    if (singleShaft) nOx = nF = std::min(nOx, nF);

    const double Wox = powerParameter(ox, flows.ox, nOx, "oxidizer pump");
    const double Wf = powerParameter(fuel, flows.fuel, nF, "fuel pump");
    const double F = e.totalThrust();
    switch (cycle) {
    case MassEstimation::GAS_GENERATOR: {
        const double W = Wox + Wf;
        const double A = W < 30000 ? 6.29 : W < 800000 ? 21 : 80;
        const double k = W < 30000 ? 0.000981 : W < 800000 ? 0.00082 : 0.0003;
        const double kf = isHydrogen(fuel.rho) ? 0.7 * k : k;
        return k * Wox + A + kf * Wf;
    }
    case MassEstimation::STAGED_COMBUSTION: {
        const double k = 0.000232 / std::exp(1.3e-7 * F);
        const double kf = isHydrogen(fuel.rho) ? 0.35 * k : k;
        return k * Wox + 19 + kf * Wf;
    }
    case MassEstimation::EXPANDER: {
        // One assembly on a single shaft or with a single pump, else two.
        const int assemblies = singleShaft || !ox.isPresent() || !fuel.isPresent() ? 1 : 2;
        return assemblies * 15 + 0.0004403 * Wox + 4.269e-05 * Wf;
    }
    default: break;
    }
    fail("unknown engine cycle " + std::to_string(static_cast<int>(cycle)));
}

double boosterMass(Cycle cycle, const EngineData& e, const PumpData& ox, const PumpData& fuel)
{
    if (cycle == MassEstimation::PRESSURE_FED) return 0;
    checkEngine(e);
    checkPump(ox, "oxidizer booster pump");
    checkPump(fuel, "fuel booster pump");
    const Flows flows = pumpFlows(e, ox, fuel, "booster pump");
    const double k = cycle == MassEstimation::EXPANDER || e.totalThrust() < 200000 ? 0.013 : 0.001981;
    double mass = 0;
    const auto add = [&](const PumpData& b, double mdot, const char* name) {
        // Only a booster with a speed or a suction coefficient is there.
        if (!(b.n > 0 || b.Cs > 0) || !b.isPresent()) return;
        const double W = powerParameter(b, mdot, speed(b, mdot), name);
        if (W > 0) mass += k * W + 1.171;
    };
    add(ox, flows.ox, "oxidizer booster pump");
    add(fuel, flows.fuel, "fuel booster pump");
    return mass;
}

double otherComponentsMass(Cycle cycle, double F, double fuelDensity, bool singleShaft)
{
    requirePositive(F, "the engine's thrust");
    const double shafts = singleShaft ? 1.0 : std::exp(1.6e-7 * F);
    switch (cycle) {
    case MassEstimation::PRESSURE_FED:
    case MassEstimation::GAS_GENERATOR:
    case MassEstimation::EXPANDER:
        if (F < 980000) return 0.000217 * F + 57.7;
        if (F < 2000000) return (0.000377 * F - 93.1) * shafts * (isHydrogen(fuelDensity) ? 1.2 : 1.0);
        return 0.000477 * F - 93.1;
    case MassEstimation::STAGED_COMBUSTION:
        if (F < 980000) return 0.000235 * F / std::log(1e-5 * F + 1) + 57.0;
        return (0.0003 * F - 73.1) * shafts;
    }
    fail("unknown engine cycle " + std::to_string(static_cast<int>(cycle)));
}

} // namespace mass
} // namespace design
