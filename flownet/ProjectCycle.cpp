#include "flownet/ProjectCycle.h"

#include "input/ConfigFile.h"
#include "thermo/Database.h"
#include "thermo/Exception.h"
#include "thermo/Mixture.h"
#include "thermo/Species.h"
#include "util/LineEnd.h"
#include "util/Log.h"

#include <vector>

namespace design {

namespace {

namespace in = thermo::input;

const char* const NEEDS = "Improperly configured engine cycle.\n\nThe following subsystems have to be configured:\n";

[[noreturn]] void configuration(const std::string& text) { throw thermo::Exception(0, text); }

// One side's propellant from its components: temperature 0 takes the
// species' reference temperature, pressure 0 one atmosphere.
std::shared_ptr<thermo::Mixture> mixtureOf(const in::Propellant& p, std::size_t n,
                                           const in::Component& (in::Propellant::*at)(std::size_t) const)
{
    auto m = std::make_shared<thermo::Mixture>(thermo::_Species::MASS);
    for (std::size_t i = 0; i < n; ++i) {
        const in::Component& c = (p.*at)(i);
        if (c.getMf() <= 0) {
            util::Log::warnf("THERMO", "Skipping %s with mass fraction r=0%s", c.getName().c_str(), util::EOL);
            continue;
        }
        double T = c.getT(true);
        if (T == 0) {
            const thermo::Species* s = thermo::Database::getInstance()->find(c.getName());
            if (!s) throw thermo::Exception(0, "Unknown species " + c.getName());
            T = s->getT0();
        }
        const double pressure = c.getP(true) != 0 ? c.getP(true) : 101325;
        m->addSpecies(c.getName(), T, pressure, c.getMf());
    }
    m->checkFractions(false);
    return m;
}

void branchValues(const in::BranchParameters& from, double sideFlow, BranchParameters& to)
{
    to.m_dot = (from.isMdotSet() ? from.getMdot() : 0.01) * sideFlow;
    to.p_outlet = from.isDischargePressureSet() ? from.getDischargePressure(true) : 0;
    to.A_bar = from.isAbarSet() ? from.getAbar() : 0;
    to.pump_eta = from.isPumpEtaSet() ? from.getPumpEta() : 0;
    to.valve_dp = from.isValveDpSet() ? from.getValveDp(true) : 0;
    to.valve_zeta = from.isValveZetaSet() ? from.getValveZeta() : 0;
    to.cooling_dp = from.isCoolingDpSet() ? from.getCoolingDp(true) : 0;
    to.cooling_dT = from.isCoolingDtSet() ? from.getCoolingDt(true) : 0;
    to.fixed_dp = from.isFixedDpSet() ? from.getFixedDp(true) : 0;
    to.fixed_pi = from.isFixedPiSet() ? from.getFixedPi() : 0;
    to.connectTo = from.isConnectToSet() ? from.getConnectTo() : "";
    to.dischargeTo = from.isDischargeToSet() ? from.getDischargeTo() : "";
}

std::unique_ptr<GasGeneratorBranchParameters> deviceBranch(const in::GasGeneratorBranchParameters* from, double p_c,
                                                           double sideFlow)
{
    if (!from) return nullptr;
    auto b = std::make_unique<GasGeneratorBranchParameters>(p_c);
    branchValues(*from, sideFlow, *b);
    b->pipe_dp = from->isPipeDpSet() ? from->getPipeDp(true) : 0;
    b->injector_dp = from->isInjectorDpSet() ? from->getInjectorDp(true) : 0;
    b->injector_mu = from->isInjectorMuSet() ? from->getInjectorMu() : 0;
    return b;
}

// What one propellant side brings to the cycle.
struct Side {
    std::unique_ptr<ChamberFeedSubsystemParameters> line;
    std::unique_ptr<BoostPumpParameters> boost;
    std::vector<std::unique_ptr<BranchParameters>> branches;
    std::unique_ptr<GasGeneratorBranchParameters> device1, device2;
};

Side side(const char* name, std::shared_ptr<thermo::Mixture> mixture, double p_c, double flow,
          const in::ChamberFeedSubsystemParameters& line, const in::BoostPumpParameters* boost,
          const in::OwnedList<in::BranchParameters>& branches, const in::GasGeneratorBranchParameters* device1,
          const in::GasGeneratorBranchParameters* device2)
{
    Side s;
    s.line = std::make_unique<ChamberFeedSubsystemParameters>(name, mixture, p_c);
    ChamberFeedSubsystemParameters& r = *s.line;
    r.m_dot = flow;
    r.p_inlet = line.getInletPressure(true);
    r.w_inlet = line.getInletVelocity(true);
    r.pump_eta = line.isPumpEtaSet() ? line.getPumpEta() : 0;
    // The line delivers the chamber pressure.
    r.p_outlet = p_c;
    r.valve_dp = line.isValveDpSet() ? line.getValveDp(true) : 0;
    r.valve_zeta = line.isValveZetaSet() ? line.getValveZeta() : 0;
    r.cooling_dp = line.isCoolingDpSet() ? line.getCoolingDp(true) : 0;
    r.cooling_dT = line.isCoolingDtSet() ? line.getCoolingDt(true) : 0;
    r.injector_dp = line.isInjectorDpSet() ? line.getInjectorDp(true) : 0;
    r.injector_mu = line.isInjectorMuSet() ? line.getInjectorMu() : 0;
    mixture->setP(r.p_inlet);
    if (boost) {
        s.boost = std::make_unique<BoostPumpParameters>(p_c);
        s.boost->p_inlet = r.p_inlet;
        s.boost->p_outlet = boost->getDischargePressure(true);
        s.boost->pump_eta = boost->isPumpEtaSet() ? boost->getPumpEta() : 0.7;
        s.boost->hydraulicTurbine = boost->isHydraulicTurbineSet() && boost->getHydraulicTurbine();
        s.boost->turb_pi = boost->isTurbinePiSet() ? boost->getTurbinePi() : 0;
        s.boost->turb_eta = boost->isTurbineEtaSet() ? boost->getTurbineEta() : 0;
    }
    s.device1 = deviceBranch(device1, p_c, flow);
    s.device2 = deviceBranch(device2, p_c, flow);
    for (const auto& b : branches) {
        auto branch = std::make_unique<BranchParameters>(b->getName());
        branchValues(*b, flow, *branch);
        s.branches.push_back(std::move(branch));
    }
    return s;
}

std::unique_ptr<GasGeneratorParameters> device(const in::GasGeneratorParameters* from, double p_c, int k)
{
    if (!from) return nullptr;
    if (!from->isTmaxSet())
        configuration("Improperly configured fuel feed subsystem.\n\nGas generator/preburner (#" + std::to_string(k) +
                      ") temperature Tmax has to be specified.");
    return std::make_unique<GasGeneratorParameters>(
        from->isPressureSet() ? from->getPressure(true) : p_c, from->isSigmaSet() ? from->getSigma() : 1.0,
        from->getTmax(true),
        from->getType() == in::GasGeneratorParameters::OXIDIZER_RICH ? GasGeneratorParameters::OXIDIZER_RICH
                                                                      : GasGeneratorParameters::FUEL_RICH);
}

std::unique_ptr<TurbineParameters> turbine(const in::TurbineParameters* from)
{
    if (!from) return nullptr;
    return std::make_unique<TurbineParameters>(from->isPiSet() ? from->getPi() : 0,
                                               from->isEtaSet() ? from->getEta() : 0.7,
                                               from->isInjectorDpSet() ? from->getInjectorDp(true) : 0);
}

} // namespace

std::unique_ptr<EngineCycle> createEngineCycle(const thermo::input::ConfigFile& project, double m_ox, double m_f)
{
    const in::PropellantFeedSystem& feed = project.getPropellantFeedSystem();
    if (!feed.isPressurizedFeedSystemSet() && !feed.isTurbopumpFeedSystemSet()) return nullptr;
    if (feed.isPressurizedFeedSystemSet())
        configuration("Improperly configured fuel feed subsystem.\n\nPressurized feed system is not supported in this "
                      "version.");
    const double p_c = project.getCombustionChamberConditions().getPressure(true);
    const in::TurbopumpFeedSystem& tp = feed.getTurbopumpFeedSystem();

    // The propellant's sides: oxidizer and fuel, or one mixture as fuel.
    const in::Propellant& propellant = project.getPropellant();
    std::shared_ptr<thermo::Mixture> oxMixture, fuelMixture;
    const char* fuelName = "Fuel Feed Subsystem";
    if (propellant.getRatioType() == in::Ratio::mixture) {
        fuelMixture = mixtureOf(propellant, propellant.getSpeciesListSize(), &in::Propellant::getSpecies);
        fuelName = "Propellant Feed Subsystem";
    } else {
        oxMixture = mixtureOf(propellant, propellant.getOxidizerListSize(), &in::Propellant::getOxidizer);
        fuelMixture = mixtureOf(propellant, propellant.getFuelListSize(), &in::Propellant::getFuel);
    }

    Side ox, fuel;
    if (oxMixture && tp.isOxidizerFeedSystem())
        ox = side("Oxidizer Feed Subsystem", oxMixture, p_c, m_ox, tp.getOxidizerFeedSystem(),
                  tp.isOxidizerBoostPump() ? &tp.getOxidizerBoostPump() : nullptr, tp.getOxidizerBranches(),
                  tp.isOxidizerGGBranch1() ? &tp.getOxidizerGGBranch1() : nullptr,
                  tp.isOxidizerGGBranch2() ? &tp.getOxidizerGGBranch2() : nullptr);
    else if (static_cast<bool>(oxMixture) != tp.isOxidizerFeedSystem())
        configuration("Improperly configured oxidizer main feed subsystem");
    if (fuelMixture && tp.isFuelFeedSystem())
        fuel = side(fuelName, fuelMixture, p_c, m_f, tp.getFuelFeedSystem(),
                    tp.isFuelBoostPump() ? &tp.getFuelBoostPump() : nullptr, tp.getFuelBranches(),
                    tp.isFuelGGBranch1() ? &tp.getFuelGGBranch1() : nullptr,
                    tp.isFuelGGBranch2() ? &tp.getFuelGGBranch2() : nullptr);
    else if (static_cast<bool>(fuelMixture) != tp.isFuelFeedSystem())
        configuration("Improperly configured fuel main feed subsystem.");

    auto pb1 = device(tp.isGG1() ? &tp.getGG1() : nullptr, p_c, 1);
    auto pb2 = tp.isGG1() ? device(tp.isGG2() ? &tp.getGG2() : nullptr, p_c, 2) : nullptr;
    auto t1 = turbine(tp.isTurbine1() ? &tp.getTurbine1() : nullptr);
    auto t2 = t1 ? turbine(tp.isTurbine2() ? &tp.getTurbine2() : nullptr) : nullptr;
    const int type2 = tp.isTurbine2() ? static_cast<int>(tp.getTurbine2().getType()) : 0;
    const auto arrangement = type2 >= 1 && type2 <= 3 ? static_cast<TurbineParameters::TYPE>(type2)
                                                      : TurbineParameters::SERIAL_AUTO;

    std::unique_ptr<EngineCycle> cycle;
    switch (tp.getCycle()) {
    case in::TurbopumpFeedSystem::GAS_GENERATOR: {
        if (!ox.line || !fuel.line || !ox.device1 || !fuel.device1 || !pb1)
            configuration(std::string(NEEDS) + "- oxidizer main feed branch\n- oxidizer GG feed branch\n- fuel main "
                                               "feed branch\n- fuel GG feed branch");
        // A generator pressure of exactly 0 counts as not given.
        if (pb1->p == 0) pb1->p = 0.8 * p_c;
        auto gg = std::make_unique<GasGeneratorCycle>(p_c, ox.line.get(), fuel.line.get());
        gg->addGasGenerator(ox.device1.get(), fuel.device1.get(), pb1.get());
        cycle = std::move(gg);
        break;
    }
    case in::TurbopumpFeedSystem::STAGED_COMBUSTION: {
        if (!fuel.line) configuration(std::string(NEEDS) + "- oxidizer main feed branch\n- fuel main feed branch\n- "
                                                           "preburner feed branch/es");
        for (GasGeneratorParameters* d : {pb1.get(), pb2.get()})
            if (d && d->p == 0) d->p = p_c;
        auto sc = ox.line ? std::make_unique<StagedCombustionCycle>(p_c, ox.line.get(), fuel.line.get())
                          : std::make_unique<StagedCombustionCycle>(p_c, fuel.line.get());
        if (pb1 && pb2) {
            const bool oxRich = pb1->type == GasGeneratorParameters::OXIDIZER_RICH;
            Side& rich = oxRich ? ox : fuel;
            Side& minor = oxRich ? fuel : ox;
            if (!rich.device1 || !minor.device1 || !minor.device2)
                configuration(std::string(NEEDS) +
                              (oxRich ? "- oxidizer main feed branch\n- fuel main feed branch\n- oxidizer preburner "
                                        "feed branch #1 with assigned relative mass flow rate\n- fuel preburner feed "
                                        "branch #1\n- fuel preburner feed branch #2"
                                      : "- oxidizer main feed branch\n- fuel main feed branch\n- fuel preburner feed "
                                        "branch #1 with assigned relative mass flow rate\n- oxidizer preburner feed "
                                        "branch #1\n- oxidizer preburner feed branch #2"));
            sc->addPreburners(rich.device1.get(), minor.device1.get(), pb1.get(), minor.device2.get(), pb2.get());
        } else if (pb1) {
            const bool oxRich = pb1->type == GasGeneratorParameters::OXIDIZER_RICH;
            // A monopropellant's preburner is fed through its only line.
            GasGeneratorBranchParameters* branch = !ox.line ? fuel.device1.get()
                                                   : oxRich ? fuel.device1.get() : ox.device1.get();
            if (!branch)
                configuration(std::string(NEEDS) + "- oxidizer main feed branch\n- fuel main feed branch\n- " +
                              (oxRich ? "fuel" : "oxidizer") + " preburner feed branch #1");
            sc->addPreburner(branch, pb1.get());
        }
        cycle = std::move(sc);
        break;
    }
    case in::TurbopumpFeedSystem::FULL_FLOW_STAGED_COMBUSTION: {
        if (!ox.line || !fuel.line || !ox.device1 || !fuel.device1)
            configuration(std::string(NEEDS) + "- oxidizer main feed branch\n- fuel main feed branch\n- fuel preburner "
                                               "feed branch #1\n- oxidizer preburner feed branch #1");
        if (!pb1 || !pb2)
            configuration(std::string(NEEDS) + "- oxidizer-rich preburner #1\n- fuel-rich preburner #2");
        for (GasGeneratorParameters* d : {pb1.get(), pb2.get()})
            if (d->p == 0) d->p = p_c;
        auto sc = std::make_unique<StagedCombustionCycle>(p_c, ox.line.get(), fuel.line.get());
        sc->addPreburners(fuel.device1.get(), pb1.get(), ox.device1.get(), pb2.get());
        cycle = std::move(sc);
        break;
    }
    default:
        configuration("Improperly configured fuel feed subsystem.\n\nExpander cycle is not supported in this version.");
    }

    if (ox.boost) cycle->addOxBoostPump(ox.boost.get());
    if (fuel.boost) cycle->addFuelBoostPump(fuel.boost.get());
    for (auto& b : ox.branches) cycle->addOxBranch(b.get());
    for (auto& b : fuel.branches) cycle->addFuelBranch(b.get());
    if (!t1) configuration("Improperly configured engine cycle.\n\nTurbine parameters have to be specified.");
    cycle->addTurbine(t1.get(), TurbineParameters::SERIAL_AUTO);
    if (t2) cycle->addTurbine(t2.get(), arrangement);
    return cycle;
}

} // namespace design
