#include "cycledesign/cycle/GasGeneratorCycle.h"
#include "thermo/LogChannel.h"

#include "cycledesign/cycle/Density.h"
#include "thermo/Exception.h"
#include "thermo/Mixture.h"
#include "thermo/Propellant.h"
#include "util/LineEnd.h"
#include "util/Log.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace design {
namespace cycle {

namespace {

// Every pump draws from 3 atm.
constexpr double PUMP_INLET_PRESSURE = 303975;
constexpr int MAX_TRIES = 100;
constexpr double TEMPERATURE_TOLERANCE = 0.001;
constexpr double POWER_TOLERANCE = 0.001;
// No turbine of a feed cycle runs at a higher pressure ratio: a balance
// asking for more has no solution.
constexpr double MAX_PRESSURE_RATIO = 100;
// A gas generator's flow to start the power balance from, kg/s.
constexpr double STARTING_FLOW = 0.01;

[[noreturn]] void invalid(const std::string& what) { throw thermo::Exception(0, "Invalid state: " + what); }

} // namespace

GasGeneratorCycle::GasGeneratorCycle(const design::Nozzle* nozzle, bool two, bool twoGG, double km)
    : AbstractCycle(nozzle), twoTurbopumps(two), twoGasGenerators(two && twoGG)
{
    initialKm = twoGasGenerators ? std::vector<double>{km, km} : std::vector<double>{km};
    relativeMdot = twoGasGenerators ? std::vector<double>{0.5, 0.5} : std::vector<double>{1.0};
}

GasGeneratorCycle::~GasGeneratorCycle() { clear(); }

void GasGeneratorCycle::clear()
{
    // Turbines borrow the gas generators: they go first.
    turbopumps.clear();
    gasGenerators.clear();
    upToDate = false;
    AbstractCycle::clear();
}

void GasGeneratorCycle::reset()
{
    if (upToDate) return;
    if (turbopumps.empty()) {
        try {
            initializePumps();
            initializeTurbines();
        } catch (...) {
            // Half a set-up would be taken for a whole one by the next reset.
            turbopumps.clear();
            gasGenerators.clear();
            throw;
        }
    } else {
        resetPumps();
        resetTurbines();
    }
    upToDate = true;
}

double GasGeneratorCycle::oxidizerDischargePressure() const
{
    const Chamber& c = *chamber;
    return chamberPressure() + c.getOxidizerInjectorPressureDrop() + c.getOxidizerCoolingJacketPressureDrop() +
           c.getOxidizerDuctPressureDrop();
}

double GasGeneratorCycle::fuelDischargePressure() const
{
    const Chamber& c = *chamber;
    return chamberPressure() + c.getFuelInjectorPressureDrop() + c.getFuelCoolingJacketPressureDrop() +
           c.getFuelDuctPressureDrop();
}

void GasGeneratorCycle::initializePumps()
{
    const Flows flows = engineFlows();
    const auto meanPressure = [](double pout) { return (pout + PUMP_INLET_PRESSURE) * 0.5; };
    std::vector<std::unique_ptr<Turbopump>> built;
    built.push_back(std::make_unique<Turbopump>());
    if (mixture) {
        const double pout = fuelDischargePressure();
        const double rho = liquidDensity(*mixture, meanPressure(pout));
        built[0]->addPump(flows.total, rho, PUMP_INLET_PRESSURE, pout, Pump::defaultEta);
    } else {
        const double poutOx = oxidizerDischargePressure(), poutF = fuelDischargePressure();
        const double rhoOx = liquidDensity(*propellant->getComponent(thermo::Propellant::OXIDIZER), meanPressure(poutOx));
        const double rhoF = liquidDensity(*propellant->getComponent(thermo::Propellant::FUEL), meanPressure(poutF));
        built[0]->addPump(flows.ox, rhoOx, PUMP_INLET_PRESSURE, poutOx, Pump::defaultEta);
        if (twoTurbopumps) built.push_back(std::make_unique<Turbopump>());
        built.back()->addPump(flows.fuel, rhoF, PUMP_INLET_PRESSURE, poutF, Pump::defaultEta);
    }
    turbopumps = std::move(built);
}

Pump& GasGeneratorCycle::oxidizerPump() const { return turbopumps.at(0)->getPump(0); }

Pump& GasGeneratorCycle::fuelPump() const
{
    return turbopumps.size() > 1 ? turbopumps[1]->getPump(0) : turbopumps.at(0)->getPump(1);
}

void GasGeneratorCycle::resetPumps()
{
    if (mixture) {
        oxidizerPump().setPout(fuelDischargePressure());
        return;
    }
    oxidizerPump().setPout(oxidizerDischargePressure());
    fuelPump().setPout(fuelDischargePressure());
}

GasGenerator& GasGeneratorCycle::newGasGenerator(double p, double mdot)
{
    if (mixture) gasGenerators.push_back(std::make_unique<GasGenerator>(*mixture, p, mdot));
    else gasGenerators.push_back(std::make_unique<GasGenerator>(*propellant, p, mdot));
    return *gasGenerators.back();
}

void GasGeneratorCycle::initializeTurbines()
{
    const double total = engineFlows().total, pc = chamberPressure();
    Turbopump& first = *turbopumps.at(0);
    if (mixture || !twoTurbopumps) {
        GasGenerator& g = newGasGenerator(pc, 0.05 * total);
        if (propellant) g.setKm(initialKm.at(0));
        first.addTurbine(&g, Turbine::defaultPi, Turbine::defaultEta);
        return;
    }
    Turbopump& second = *turbopumps.at(1);
    if (!twoGasGenerators) {
        GasGenerator& g = newGasGenerator(pc, 0.05 * total);
        g.setKm(initialKm.at(0));
        first.addTurbine(&g, Turbine::defaultPi, Turbine::defaultEta);
        second.addTurbine(&first.getTurbine(0), Turbine::defaultPi, Turbine::defaultEta);
        return;
    }
    GasGenerator& g0 = newGasGenerator(pc, 0.025 * total);
    g0.setKm(initialKm.at(0));
    first.addTurbine(&g0, Turbine::defaultPi, Turbine::defaultEta);
    GasGenerator& g1 = newGasGenerator(pc, 0.025 * total);
    g1.setKm(initialKm.size() > 1 ? initialKm[1] : initialKm.at(0));
    second.addTurbine(&g1, Turbine::defaultPi, Turbine::defaultEta);
}

void GasGeneratorCycle::resetTurbines() {}

GasGenerator* GasGeneratorCycle::drivingGasGenerator(unsigned index) const
{
    const Turbopump& tp = *turbopumps.at(index);
    if (tp.getTurbinesNumber() == 0 || !tp.getTurbine(0).hasGasGenerator()) return nullptr;
    return dynamic_cast<GasGenerator*>(&tp.getTurbine(0).getGasGenerator());
}

Turbopump& GasGeneratorCycle::getTurbopump(unsigned index)
{
    if (index >= turbopumps.size()) invalid("no turbopump " + std::to_string(index));
    upToDate = false;
    return *turbopumps[index];
}

GasGenerator& GasGeneratorCycle::getGasGenerator(unsigned index)
{
    if (index >= turbopumps.size()) invalid("no turbopump " + std::to_string(index));
    GasGenerator* g = drivingGasGenerator(index);
    if (!g) invalid("turbopump " + std::to_string(index) + " is not driven by a gas generator of its own");
    upToDate = false;
    return *g;
}

void GasGeneratorCycle::setGasGeneratorKm(unsigned index, double km)
{
    if (index >= turbopumps.size()) invalid("no turbopump " + std::to_string(index));
    upToDate = false;
    if (GasGenerator* g = drivingGasGenerator(index)) g->setKm(km);
}

void GasGeneratorCycle::setGasGeneratorInitialKm(unsigned index, double km)
{
    if (initialKm.size() <= index) initialKm.resize(index + 1, 1.0);
    initialKm[index] = km;
    if (index < turbopumps.size()) {
        GasGenerator* g = drivingGasGenerator(index);
        if (g && g->isPropellant()) g->setKm(km);
    }
}

void GasGeneratorCycle::setGasGeneratorRelativeMassFlowrate(unsigned index, double value)
{
    if (relativeMdot.size() <= index) relativeMdot.resize(index + 1, 1.0);
    relativeMdot[index] = value;
}

double GasGeneratorCycle::listValue(const std::vector<double>& list, unsigned index, const char* what)
{
    if (list.empty()) invalid(std::string("no gas generator ") + what + " given");
    return list[std::min<std::size_t>(index, list.size() - 1)];
}

bool GasGeneratorCycle::matchTemperature(GasGenerator& g, double T, unsigned turbopump)
{
    if (!(T > 0) || !std::isfinite(T)) invalid("the wanted gas temperature must be positive");
    double km = g.getKm();
    for (int i = 0; i < MAX_TRIES; ++i) {
        g.setKm(km);
        const double r = g.getT() / T;
        if (std::abs(1 - r) < TEMPERATURE_TOLERANCE) return true;
        // More oxidizer cools an oxidizer-rich gas and heats a fuel-rich one.
        double next = g.getAlpha() > 1 ? km * (1 + std::log(r)) : km * (1 - std::log(r));
        if (!(next > 0)) next = km / 2;
        km = next;
    }
    util::Log::warnf(thermo::LOG_CHANNEL,
                     "Cycle: the gas generator of turbopump %u did not reach %.1f K in %d tries (%.1f K).%s",
                     turbopump + 1, T, MAX_TRIES, g.getT(), util::EOL);
    return false;
}

double GasGeneratorCycle::turbinePower(const Turbopump& tp) const
{
    double N = 0;
    for (int k = 0; k < tp.getTurbinesNumber(); ++k) {
        Turbine& t = tp.getTurbine(static_cast<unsigned>(k));
        const auto* g = dynamic_cast<GasGenerator*>(&t.getGasGenerator());
        const double w = g && g->isPropellant() && t.getGasGenerator().getZ() > 0 ? 0.8 : 1.0;
        N += w * t.getN();
    }
    return N;
}

bool GasGeneratorCycle::adjustPressureRatios(const Turbopump& tp, double r, bool skipGasGenerators)
{
    std::vector<double> pi(static_cast<std::size_t>(tp.getTurbinesNumber()));
    for (int k = 0; k < tp.getTurbinesNumber(); ++k) {
        Turbine& t = tp.getTurbine(static_cast<unsigned>(k));
        pi[k] = t.getPi();
        if (skipGasGenerators && dynamic_cast<GasGenerator*>(&t.getGasGenerator())) continue;
        // The ratio that scales the turbine's power by r at its present
        // source state: pi'^e - 1 = r (pi^e - 1), e = (gamma - 1) / gamma.
        const double gamma = t.getGasGenerator().getGamma();
        const double e = (gamma - 1) / gamma;
        pi[k] = std::pow(1 + r * (std::pow(t.getPi(), e) - 1), 1 / e);
        if (!(pi[k] <= MAX_PRESSURE_RATIO)) return false;
    }
    for (int k = 0; k < tp.getTurbinesNumber(); ++k) tp.getTurbine(static_cast<unsigned>(k)).setPi(pi[k]);
    return true;
}

double GasGeneratorCycle::pumpPower(const Turbopump& tp)
{
    double N = 0;
    for (int k = 0; k < tp.getPumpsNumber(); ++k) N += tp.getPump(static_cast<unsigned>(k)).getN();
    return N;
}

void GasGeneratorCycle::solve(double p, double T) { solve(std::vector<double>{p}, std::vector<double>{T}); }

void GasGeneratorCycle::solve(const std::vector<double>& pressures, const std::vector<double>& temperatures)
{
    reset();
    converged = true;
    for (unsigned i = 0; i < turbopumps.size(); ++i) {
        GasGenerator* g = drivingGasGenerator(i);
        if (!g) continue;
        g->setP(listValue(pressures, i, "pressure"));
        g->setMdot(STARTING_FLOW);
        if (g->isPropellant() && !matchTemperature(*g, listValue(temperatures, i, "temperature"), i)) {
            converged = false;
        }
    }
    for (unsigned i = 0; i < turbopumps.size(); ++i) {
        const Turbopump& tp = *turbopumps[i];
        balancePowers(i, [&](double r) {
            // The gas generators' flows scale the power; a turbine on
            // another's exhaust has only its pressure ratio to give.
            if (!adjustPressureRatios(tp, r, true)) return false;
            for (int k = 0; k < tp.getTurbinesNumber(); ++k) {
                Turbine& t = tp.getTurbine(static_cast<unsigned>(k));
                if (auto* g = dynamic_cast<GasGenerator*>(&t.getGasGenerator())) g->setMdot(g->getMdot() * r);
            }
            return true;
        });
    }
}

void GasGeneratorCycle::balancePowers(unsigned i, const std::function<bool(double)>& adjust)
{
    const Turbopump& tp = *turbopumps[i];
    double r = 0;
    for (int attempt = 0; attempt < MAX_TRIES; ++attempt) {
        const double Nt = turbinePower(tp), Np = pumpPower(tp);
        r = Np / Nt;
        if (!(Nt > 0) || !(Np >= 0) || !std::isfinite(r)) break;
        if (std::abs(1 - r) < POWER_TOLERANCE) return;
        if (!adjust(r)) break;
    }
    converged = false;
    util::Log::warnf(thermo::LOG_CHANNEL, "Cycle: turbopump %u did not balance (pump to turbine power %g).%s", i + 1, r,
                     util::EOL);
}

void GasGeneratorCycle::printResults()
{
    for (unsigned i = 0; i < turbopumps.size(); ++i) {
        const Turbopump& tp = *turbopumps[i];
        std::printf("Turbopump %u:\n", i + 1);
        if (GasGenerator* g = drivingGasGenerator(i)) {
            // A mixture of species has no O/F ratio to print.
            if (g->isPropellant()) {
                std::printf("\tGas generator: p=%8.4f MPa, T=%8.4f K, m_dot=%8.3f kg/s, O/F=%8.4f\n", g->getP() / 1e6,
                            g->getT(), g->getMdot(), g->getKm());
            } else {
                std::printf("\tGas generator: p=%8.4f MPa, T=%8.4f K, m_dot=%8.3f kg/s\n", g->getP() / 1e6, g->getT(),
                            g->getMdot());
            }
        }
        for (int k = 0; k < tp.getTurbinesNumber(); ++k) {
            Turbine& t = tp.getTurbine(static_cast<unsigned>(k));
            AbstractGasGenerator& s = t.getGasGenerator();
            std::printf("\tTurbine %d: N=%8.2f kW, T0=%8.4f, p0=%8.4f MPa, pi=%8.4f, p2=%8.4f MPa\n", k,
                        t.getN() / 1000, s.getT(), s.getP() / 1e6, t.getPi(), s.getP() / (t.getPi() * 1e6));
        }
        for (int k = 0; k < tp.getPumpsNumber(); ++k) {
            const Pump& p = tp.getPump(static_cast<unsigned>(k));
            std::printf("\tPump %d: N=%8.2f kW p0=%8.4f MPa, p2=%8.4f MPa, m_dot=%8.3f kg/s\n", k, p.getN() / 1000,
                        p.getPin() / 1e6, p.getPout() / 1e6, p.getMdot());
        }
    }
    std::fflush(stdout);
}

} // namespace cycle
} // namespace design
