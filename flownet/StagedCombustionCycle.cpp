// Staged-combustion cycles: registration of the preburners, the choice of
// solver, what every staged solver shares (feed solves, turbines, gas
// injector, boost-pump drives, balance test and pressure updates), and the
// monopropellant solver.
#include "flownet/StagedCombustion.h"

#include "flownet/Exception.h"
#include "flownet/GeneratorRatio.h"
#include "flownet/Machines.h"
#include "flownet/PowerSystem.h"
#include "parallel/Parallel.h"
#include "thermo/Mixture.h"
#include "util/LineEnd.h"
#include "util/Log.h"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <exception>
#include <memory>
#include <utility>

namespace design {

namespace staged {

Work::~Work()
{
    // The power subsystems hold the feed pumps on their shafts.
    p1.reset();
    p2.reset();
    ox.reset();
    fuel.reset();
}

void Work::releasePower()
{
    start1 = p1 ? p1->handover() : PowerSystem::Start();
    start2 = p2 ? p2->handover() : PowerSystem::Start();
    p1.reset();
    p2.reset();
}

void Work::discardPower()
{
    p1.reset();
    p2.reset();
    start1 = PowerSystem::Start();
    start2 = PowerSystem::Start();
}

void Work::startPower()
{
    if (p1) p1->startFrom(std::move(start1));
    if (p2) p2->startFrom(std::move(start2));
}

thermo::Mixture* mainMixture(ComponentFeedSystem& s)
{
    return s.getFlowPath()->getOutletPort(-1)->getFluid()->getMixture().get();
}

double mainFlow(ComponentFeedSystem& s) { return s.getFlowPath()->getOutletPort(-1)->getMDot(); }

Drive driveOf(const BoostPumpParameters* b)
{
    if (!b) return Drive::NONE;
    if (b->turb_eta > 0) return b->hydraulicTurbine ? Drive::NONE : Drive::GAS_TURBINE;
    return Drive::SHAFT;
}

void solveTurbines(PowerSystem& s, std::initializer_list<Turbine::Role> turbines, double* oxBoosterFlow,
                   double* fuelBoosterFlow)
{
    for (Turbine::Role t : turbines) {
        try {
            s.solveTurbine(t, 0, 0);
        } catch (const runtime::Exception& e) {
            // The turbine, its gas and the power its pumps take: what the
            // search for its pressure ratio could not reconcile.
            Turbine* turbine = s.getFlowPath()->getTurbine(t);
            if (!turbine) throw;
            char text[600];
            std::snprintf(text, sizeof text,
                          "the turbine of %s cannot give the %.0f kW its pumps take: its pressure ratio reached %.3g "
                          "(%s)",
                          s.getName().c_str(), shaftDemand(turbine) * 1e-3, turbine->getPi(), e.what());
            throw ElementException(e, text, "turbine");
        }
    }
    if (oxBoosterFlow && s.getFlowPath()->getBranch(OX_BOOSTER, 0))
        *oxBoosterFlow = s.solveBranchTurbine(OX_BOOSTER, 0, 0);
    if (fuelBoosterFlow && s.getFlowPath()->getBranch(FUEL_BOOSTER, 0))
        *fuelBoosterFlow = s.solveBranchTurbine(FUEL_BOOSTER, 0, 0);
}

double outletPressure(PowerSystem& s) { return s.getFlowPath()->getOutletPort(-1)->getP(); }

void sideBySide(const std::function<void()>& first, const std::function<void()>& second)
{
    std::exception_ptr failed[2];
    parallel::invoke(
        [&] {
            try {
                first();
            } catch (...) {
                failed[0] = std::current_exception();
            }
        },
        [&] {
            try {
                second();
            } catch (...) {
                failed[1] = std::current_exception();
            }
        });
    for (const std::exception_ptr& f : failed)
        if (f) std::rethrow_exception(f);
}

void refuse(const std::string& text)
{
    util::Log::errorf("THERMO", "%s%s", text.c_str(), EOL);
    throw Exception(3, text);
}

Verdict::~Verdict() = default;

void verdict(const std::string& text)
{
    util::Log::errorf("THERMO", "%s%s", text.c_str(), EOL);
    throw Verdict(text);
}

} // namespace staged

using namespace staged;

namespace {

std::unique_ptr<GasGeneratorBranchParameters> branchAt(GasGeneratorBranchParameters* b, const GasGeneratorParameters* pb)
{
    auto copy = std::make_unique<GasGeneratorBranchParameters>(b);
    copy->p_outlet = pb->p;
    return copy;
}

} // namespace

void StagedCombustionCycle::addPreburner(GasGeneratorBranchParameters* branch, GasGeneratorParameters* preburner)
{
    if (device1 || device2) refuse("Staged-combustion cycle: a preburner is registered already");
    if (!branch || !preburner) refuse("Staged-combustion cycle: a preburner needs its record and its feed branch");
    if (!oxFeed) {
        // A monopropellant's preburner burns its line's whole flow: a feed
        // branch beside the line would pump flow that reaches neither the
        // preburner nor the chamber.
        (preburner->type == GasGeneratorParameters::OXIDIZER_RICH ? device1 : device2) =
            std::make_unique<GasGeneratorParameters>(preburner);
        return;
    }
    auto b = branchAt(branch, preburner);
    if (preburner->type == GasGeneratorParameters::OXIDIZER_RICH) {
        device1 = std::make_unique<GasGeneratorParameters>(preburner);
        fuelBranch1 = b.get();
        fuelBranches.push_back(std::move(b));
    } else {
        device2 = std::make_unique<GasGeneratorParameters>(preburner);
        oxBranch2 = b.get();
        oxBranches.push_back(std::move(b));
    }
}

void StagedCombustionCycle::addPreburners(GasGeneratorBranchParameters* richBranch,
                                          GasGeneratorBranchParameters* minorBranch1, GasGeneratorParameters* preburner1,
                                          GasGeneratorBranchParameters* minorBranch2, GasGeneratorParameters* preburner2)
{
    if (!preburner1 || !preburner2 || preburner1->type != preburner2->type)
        refuse("Staged-combustion cycle: two preburners of one kind need both records, of the same type");
    if (!richBranch || !minorBranch1 || !minorBranch2)
        refuse("Staged-combustion cycle: two preburners of one kind need their three feed branches");
    if (device1 || device2) refuse("Staged-combustion cycle: a preburner is registered already");
    device1 = std::make_unique<GasGeneratorParameters>(preburner1);
    device2 = std::make_unique<GasGeneratorParameters>(preburner2);
    if (preburner1->type == GasGeneratorParameters::FUEL_RICH) {
        // The fuel main flow feeds preburner #2, the rich branch #1.
        auto rich = branchAt(richBranch, preburner1);
        auto minor1 = branchAt(minorBranch1, preburner1);
        auto minor2 = branchAt(minorBranch2, preburner2);
        fuelBranch1 = rich.get();
        oxBranch1 = minor1.get();
        oxBranch2 = minor2.get();
        fuelBranches.push_back(std::move(rich));
        oxBranches.push_back(std::move(minor1));
        oxBranches.push_back(std::move(minor2));
    } else {
        // The oxidizer main flow feeds preburner #1, the rich branch #2.
        auto rich = branchAt(richBranch, preburner2);
        auto minor1 = branchAt(minorBranch1, preburner1);
        auto minor2 = branchAt(minorBranch2, preburner2);
        oxBranch2 = rich.get();
        fuelBranch1 = minor1.get();
        fuelBranch2 = minor2.get();
        oxBranches.push_back(std::move(rich));
        fuelBranches.push_back(std::move(minor1));
        fuelBranches.push_back(std::move(minor2));
    }
}

void StagedCombustionCycle::addPreburners(GasGeneratorBranchParameters* fuelBranch, GasGeneratorParameters* preburner1,
                                          GasGeneratorBranchParameters* oxidizerBranch,
                                          GasGeneratorParameters* preburner2)
{
    if (!preburner1 || !preburner2 || preburner1->type == preburner2->type)
        refuse("Staged-combustion cycle: full flow needs an oxidizer-rich and a fuel-rich preburner");
    if (!fuelBranch || !oxidizerBranch) refuse("Staged-combustion cycle: full flow needs both preburner feed branches");
    if (device1 || device2) refuse("Staged-combustion cycle: a preburner is registered already");
    device1 = std::make_unique<GasGeneratorParameters>(preburner1);
    device2 = std::make_unique<GasGeneratorParameters>(preburner2);
    auto f = branchAt(fuelBranch, preburner1);
    auto o = branchAt(oxidizerBranch, preburner2);
    fuelBranch1 = f.get();
    oxBranch2 = o.get();
    fuelBranches.push_back(std::move(f));
    oxBranches.push_back(std::move(o));
}

void StagedCombustionCycle::solve()
{
    feedSystems.clear();
    powerSystems.clear();
    converged = true;
    failure.clear();
    history.clear();
    firstFailure = nullptr;
    iteration = 0;
    try {
        checkBranches();
        if (!oxFeed)
            solveMonopropStagedCombustionCycle();
        else if (device1 && device2 && device1->type == device2->type)
            solveBipropStagedCombustionCycle2();
        else
            solveBipropStagedCombustionCycle();
    } catch (const Verdict&) {
        // A bound the inputs cannot reach: its own words.
        throw;
    } catch (const runtime::Exception& e) {
        // A configuration refused before the first iteration keeps its text.
        if (iteration == 0) {
            runtime::rethrowAs<Exception>();
        }
        const std::string text = iterationFailure(e);
        util::Log::errorf("THERMO", "%s%s", text.c_str(), EOL);
        logIterates();
        throw runtime::Carried<Exception>(e, text);
    } catch (const std::exception& e) {
        throw Exception(8, std::string("Could not find solution: ") + e.what());
    }
}

void StagedCombustionCycle::record(std::initializer_list<double> pressures, std::initializer_list<double> outlets)
{
    Iterate it{iteration, {0, 0}, {0, 0}, 0};
    for (double p : pressures)
        if (it.n < 2) it.p[it.n++] = p;
    unsigned j = 0;
    for (double o : outlets)
        if (j < 2) it.out[j++] = o;
    history.push_back(it);
}

bool StagedCombustionCycle::diverging()
{
    if (history.size() < 2) return false;
    const Iterate& now = history.back();
    const Iterate& before = history[history.size() - 2];
    // The iteration is judged whole: two preburners share the pumps' flows,
    // so one preburner's gas may fall while the other's climb takes the
    // power. Only when every preburner still short of the chamber rose and
    // delivered less did raising the pressures lose ground.
    bool anyShort = false;
    for (unsigned i = 0; i < now.n; ++i) {
        const bool short_ = now.out[i] < p_c * (1 - tolerance);
        if (!short_) continue;
        anyShort = true;
        if (!(now.p[i] > before.p[i] && now.out[i] < before.out[i])) return false;
    }
    if (!anyShort) return false;
    log("The last step raised the preburner pressures and their gas fell further short of the chamber.%s", EOL);
    return true;
}

void StagedCombustionCycle::logIterates() const
{
    const std::size_t from = history.size() > 5 ? history.size() - 5 : 0;
    if (from < history.size()) util::Log::warnf("THERMO", "Staged-combustion cycle: the last iterates:%s", EOL);
    for (std::size_t j = from; j < history.size(); ++j) {
        const Iterate& it = history[j];
        if (it.n > 1)
            util::Log::warnf("THERMO",
                             "  iteration %d: preburner #1 %.3f MPa -> %.3f MPa at the chamber, preburner #2 %.3f MPa "
                             "-> %.3f MPa%s",
                             it.k, it.p[0] * 1e-6, it.out[0] * 1e-6, it.p[1] * 1e-6, it.out[1] * 1e-6, EOL);
        else
            util::Log::warnf("THERMO", "  iteration %d: preburner %.3f MPa -> %.3f MPa at the chamber%s", it.k,
                             it.p[0] * 1e-6, it.out[0] * 1e-6, EOL);
    }
}

std::string StagedCombustionCycle::iterationFailure(const runtime::Exception& e) const
{
    const auto* at = dynamic_cast<const ElementException*>(&e);
    const std::string element = at ? at->element() : std::string();
    const std::string base = element.substr(0, element.find('_'));
    std::string where = "the preburner's mixture-ratio search or a feed line";
    if (base == "gg") where = "the preburner";
    else if (powerTurbineLabels.count(base)) where = "a turbine";
    else if (base.rfind("pump", 0) == 0) where = "a pump";
    else if (base == "inj") where = "the gas injector";
    else if (!element.empty()) where = "the element " + element;
    // A turbine's failure says it all itself.
    const std::string failed = element == "turbine" ? std::string(e.what()) : where + " failed (" + e.what() + ")";
    char pressures[120];
    if (device1 && device2)
        std::snprintf(pressures, sizeof pressures, "preburner pressures %.1f and %.1f MPa", device1->p * 1e-6,
                      device2->p * 1e-6);
    else
        std::snprintf(pressures, sizeof pressures, "preburner pressure %.1f MPa",
                      (device1 ? device1->p : device2 ? device2->p : 0) * 1e-6);
    // Reached only where no preburner pressure searched could be solved:
    // the failure itself, with no claim on what the turbines can do.
    char text[800];
    std::snprintf(text, sizeof text,
                  "Staged-combustion cycle: no preburner pressure from %.1f to %.1f MPa could be solved: at %s "
                  "(iteration %d) %s; check the preburner temperature limit, the preburner's share of the flow and "
                  "the turbine and pump efficiencies",
                  minPressureFactor * p_c * 1e-6, maxPressureFactor * p_c * 1e-6, pressures, iteration,
                  failed.c_str());
    return text;
}

// ---- shared elements ----------------------------------------------------

void StagedCombustionCycle::startValues(Work& w)
{
    for (GasGeneratorParameters* d : {device1.get(), device2.get()})
        if (d) d->p = 2 * p_c;
    w.oxBoosterFlow = oxFeed ? 0.001 * oxFeed->m_dot : 0;
    w.fuelBoosterFlow = fuelFeed ? 0.001 * fuelFeed->m_dot : 0;
    outOfReach = false;
    turbinesBuilt.clear();
    powerTurbineLabels.clear();
    piBefore.clear();
}

void StagedCombustionCycle::beginIteration(int k)
{
    iteration = k;
    // The turbines solved last are still alive here: each solver releases
    // its subsystems after beginning the iteration.
    piBefore.clear();
    for (const BuiltTurbine& b : turbinesBuilt)
        piBefore.push_back({b.record, b.turbine->getPi(), b.system->getSearchSlope(b.turbine)});
    turbinesBuilt.clear();
    log("********************************************%s", EOL);
    log("%sIteration #%d.%s", EOL, k, EOL);
    // Every preburner branch delivers its preburner's present pressure.
    if (device1) {
        if (oxBranch1) oxBranch1->p_outlet = device1->p;
        if (fuelBranch1) fuelBranch1->p_outlet = device1->p;
    }
    if (device2) {
        if (oxBranch2) oxBranch2->p_outlet = device2->p;
        if (fuelBranch2) fuelBranch2->p_outlet = device2->p;
    }
}

std::unique_ptr<ComponentFeedSystem> StagedCombustionCycle::oxidizerFeed(double boosterFlow)
{
    return buildFeed(oxFeed.get(), oxBranches, oxBoost.get(), boosterFlow);
}

std::unique_ptr<ComponentFeedSystem> StagedCombustionCycle::fuelFeedSystem(double boosterFlow)
{
    return buildFeed(fuelFeed.get(), fuelBranches, fuelBoost.get(), boosterFlow);
}

void StagedCombustionCycle::solveOxidizerFeed(ComponentFeedSystem& s, double p_outlet)
{
    auto list = raw(oxBranches);
    ComponentFeedSystem::solveFeedSubsystem(&s, oxFeed->p_inlet, p_outlet, &list);
}

void StagedCombustionCycle::solveFuelFeed(ComponentFeedSystem& s, double p_outlet)
{
    auto list = raw(fuelBranches);
    ComponentFeedSystem::solveFeedSubsystem(&s, fuelFeed->p_inlet, p_outlet, &list);
}

namespace {

// From the ratio the preburner had (an iteration moves it little), else from
// the prescribed fraction of the stoichiometric ratio.
GeneratorRatio searchRatio(const GasGeneratorParameters& pb, thermo::Mixture* oxidizer, thermo::Mixture* fuel,
                           double before)
{
    double start = pb.type == GasGeneratorParameters::FUEL_RICH ? 0.8 : 1.2;
    if (before > 0) start = before / PowerSystem::getOFRatio0(pb.p, pb.T_max, oxidizer, fuel);
    // The preburner burns at its pressure after its loss (sigma).
    return PowerSystem::searchOFRatio(pb.sigma * pb.p, pb.T_max, oxidizer, fuel, start, PowerSystem::ratioTolerance);
}

} // namespace

double StagedCombustionCycle::ratioOf(const GasGeneratorParameters& pb, const GeneratorRatio& r) const
{
    if (r.found) return r.ratio;
    const char* kind = pb.type == GasGeneratorParameters::FUEL_RICH ? "fuel-rich" : "oxidizer-rich";
    // Two preburners of one kind are told apart by their numbers.
    std::string which = std::string("the ") + kind + " preburner";
    if (device1 && device2 && device1->type == device2->type) which += &pb == device1.get() ? " #1" : " #2";
    char why[600];
    std::snprintf(why, sizeof why,
                  "Staged-combustion cycle: %s finds no mixture ratio for its temperature limit %.1f K at %.3f MPa: "
                  "its gas lies between %.1f K (O/F %.4g) and %.1f K (O/F %.4g) on its %s side of the "
                  "stoichiometric ratio; change its temperature limit",
                  which.c_str(), pb.T_max, pb.sigma * pb.p * 1e-6, r.coldest, r.coldestRatio, r.hottest, r.hottestRatio, kind);
    verdict(why);
}

double StagedCombustionCycle::ratioBefore(const GasGeneratorParameters& pb) const
{
    return &pb == device1.get() ? ratio1 : &pb == device2.get() ? ratio2 : 0;
}

double StagedCombustionCycle::ofRatio(const GasGeneratorParameters& pb, thermo::Mixture* oxidizer,
                                      thermo::Mixture* fuel)
{
    return ratioOf(pb, searchRatio(pb, oxidizer, fuel, ratioBefore(pb)));
}

std::pair<double, double> StagedCombustionCycle::ofRatios(const GasGeneratorParameters& pb1, thermo::Mixture* ox1,
                                                          thermo::Mixture* fuel1, const GasGeneratorParameters& pb2,
                                                          thermo::Mixture* ox2, thermo::Mixture* fuel2)
{
    // A search settles the fractions of the mixtures it reads: a mixture
    // both would read is copied for the second.
    std::unique_ptr<thermo::Mixture> ox2Copy, fuel2Copy;
    if (ox2 == ox1 || ox2 == fuel1) {
        ox2Copy = std::make_unique<thermo::Mixture>(*ox2);
        ox2 = ox2Copy.get();
    }
    if (fuel2 == ox1 || fuel2 == fuel1) {
        fuel2Copy = std::make_unique<thermo::Mixture>(*fuel2);
        fuel2 = fuel2Copy.get();
    }
    GeneratorRatio r1, r2;
    const double before1 = ratioBefore(pb1), before2 = ratioBefore(pb2);
    sideBySide([&] { r1 = searchRatio(pb1, ox1, fuel1, before1); },
               [&] { r2 = searchRatio(pb2, ox2, fuel2, before2); });
    return {ratioOf(pb1, r1), ratioOf(pb2, r2)};
}

void StagedCombustionCycle::solveFeeds(ComponentFeedSystem& ox, double oxOutlet, ComponentFeedSystem& fuel,
                                       double fuelOutlet)
{
    sideBySide([&] { solveOxidizerFeed(ox, oxOutlet); }, [&] { solveFuelFeed(fuel, fuelOutlet); });
}

double StagedCombustionCycle::injectorDrop(const TurbineParameters& t) const
{
    return t.inj_c > 0 ? t.inj_c : ComponentFeedSystem::getInjectorPressureDrop(p_c);
}

const StagedCombustionCycle::TurbineBefore* StagedCombustionCycle::turbineBefore(const TurbineParameters* record) const
{
    for (const TurbineBefore& b : piBefore)
        if (b.record == record && b.pi > 1) return &b;
    return nullptr;
}

std::unique_ptr<PowerSystem> StagedCombustionCycle::powerSystem(PowerSystem* s, std::initializer_list<Stage> stages)
{
    std::unique_ptr<PowerSystem> owned(s);
    const Stage* last = nullptr;
    for (const Stage& st : stages) {
        const TurbineBefore* before = turbineBefore(st.record);
        Turbine* t = s->addTurbine(st.name, before ? before->pi : 1.01, st.record->eta, 0, st.role);
        powerTurbineLabels.insert(st.name);
        if (before) s->setSearchSlope(t, before->slope);
        turbinesBuilt.push_back({st.record, t, s});
        for (Pump* p : st.pumps) s->attachPump(t, p);
        last = &st;
    }
    if (last) s->addInjector("inj_c", injectorDrop(*last->record));
    return owned;
}

void StagedCombustionCycle::driveBoostPump(PowerSystem& s, const std::string& exhaust, ComponentFeedSystem& feed,
                                           BoostPumpParameters* b, Turbine::Role mainTurbine,
                                           const char* boosterName, double flow)
{
    Pump* boost = feed.getFlowPath()->getPump(Pump::Role::BOOST);
    if (!boost) return;
    switch (driveOf(b)) {
    case Drive::SHAFT:
        if (Turbine* t = s.getFlowPath()->getTurbine(mainTurbine)) s.attachPump(t, boost);
        break;
    case Drive::GAS_TURBINE: {
        const double pi = b->turb_pi > 0 ? b->turb_pi : 1.1;
        s.attachPump(s.addBranchTurbine(exhaust, boosterName, flow, pi, b->turb_eta), boost);
        break;
    }
    case Drive::NONE: break;
    }
}

bool StagedCombustionCycle::isBalanced(PowerSystem& s) const
{
    return std::fabs(p_c - outletPressure(s)) / p_c < std::min(tolerance, pressureTolerance);
}

double StagedCombustionCycle::logUpdate(double p, double p_out) const
{
    // One step of p_out proportional to p; a step is held within a factor of
    // two, so that an outlet far off (or below zero) cannot drive the
    // preburner pressure to or below zero.
    const double factor = p_out > 0 ? 1 + std::log(p_c / p_out) : 2.0;
    return p * std::min(2.0, std::max(0.5, factor));
}

double StagedCombustionCycle::secantUpdate(double p, double p_out, const Secant& last) const
{
    const double next = p + (p - last.p) * (p_c - p_out) / (p_out - last.out);
    // Equal outlets, a step to nowhere or a jump beyond what the logarithmic
    // rule would allow: that rule instead.
    if (p_out == last.out || !std::isfinite(next) || next < 0.5 * p || next > 2 * p) return logUpdate(p, p_out);
    return next;
}

double StagedCombustionCycle::gainUpdate(double p, double p_out, const Secant& last) const
{
    // Near the balance ln p_out is nearly linear in ln p with a slope of
    // about one, which the logarithmic rule takes for exactly one: each step
    // then closes only as much of the gap as that slope is near one. The
    // slope the last two iterates measure gives a Newton step instead, taken
    // only where both lie near the chamber pressure (a slope measured far
    // off, or one that implies a step more than twice the logarithmic
    // rule's, says nothing about the next step: that rule then).
    const double near = 0.05;
    if (!(p_out > 0 && last.out > 0 && last.p > 0) || last.p == p) return logUpdate(p, p_out);
    const double gap = std::log(p_c / p_out);
    if (std::fabs(gap) > near || std::fabs(std::log(p_c / last.out)) > near) return logUpdate(p, p_out);
    const double slope = std::log(p_out / last.out) / std::log(p / last.p);
    if (!(slope >= 0.5 && slope <= 2)) return logUpdate(p, p_out);
    return p * std::exp(gap / slope);
}

double StagedCombustionCycle::climbGain(const Iterate& now, const Iterate& before) const
{
    // Near the highest pressure the turbines can deliver, the gas gains
    // little for a rise of the preburner pressures: the slopes of ln p_out in
    // ln p fall towards zero and the logarithmic rule crawls. Climbing
    // towards the chamber pressure from below, the gas pressure is concave in
    // the preburners', so a step along the logarithmic rule's direction,
    // lengthened by the inverse of the larger slope the two preburners
    // measure, lands at or short of the nearest balance. The pair moves as
    // the logarithmic rule moves it (one preburner's pump takes power from
    // the other's turbine: a slope measured for one alone misleads), and
    // only where both are within 0.5 % of the chamber pressure and both
    // climbed. Elsewhere, past the highest pressure above all (the gas
    // falling as the preburner rises), the steps are left to the other rules
    // and the divergence test keeps its say.
    const double close = 5e-3;
    double largest = 0;
    for (unsigned i = 0; i < 2; ++i) {
        const double gap = std::log(p_c / now.out[i]), gapBefore = std::log(p_c / before.out[i]);
        if (!(gap > 0 && gap <= close && gapBefore > 0 && gapBefore <= close)) return 0;
        if (!(now.p[i] > before.p[i] && now.out[i] > before.out[i])) return 0;
        largest = std::max(largest, std::log(now.out[i] / before.out[i]) / std::log(now.p[i] / before.p[i]));
    }
    return largest < 0.5 ? 1 / largest : 0;
}

bool StagedCombustionCycle::preburnerStep(int k, PowerSystem& s, double& p, Secant& last, bool& balanced)
{
    const double p_out = outletPressure(s);
    record({p}, {p_out});
    if (isBalanced(s)) {
        balanced = true;
        return true;
    }
    if (diverging()) return true;
    const double next = k == 1 ? logUpdate(p, p_out) : secantUpdate(p, p_out, last);
    if (stop(k, next)) return true;
    last = {p, p_out};
    p = next;
    return false;
}

bool StagedCombustionCycle::preburnersStep(int k, Work& w, bool& balanced)
{
    record({device1->p, device2->p}, {outletPressure(*w.p1), outletPressure(*w.p2)});
    if (isBalanced(*w.p1) && isBalanced(*w.p2)) {
        balanced = true;
        return true;
    }
    if (diverging()) return true;
    // The last iteration keeps the pressures its subsystems were solved with.
    const Iterate* before = history.size() > 1 ? &history[history.size() - 2] : nullptr;
    auto next = [&](int i, double p, double out) {
        return before && before->n == 2 ? gainUpdate(p, out, {before->p[i], before->out[i]}) : logUpdate(p, out);
    };
    double p1 = next(0, device1->p, outletPressure(*w.p1));
    double p2 = next(1, device2->p, outletPressure(*w.p2));
    if (const double gain = before && before->n == 2 ? climbGain(history.back(), *before) : 0) {
        // Each step held within 2 %.
        const double reach = 0.02;
        p1 = device1->p * std::exp(std::min(gain * std::log(p_c / outletPressure(*w.p1)), reach));
        p2 = device2->p * std::exp(std::min(gain * std::log(p_c / outletPressure(*w.p2)), reach));
    }
    if (stop(k, std::max(p1, p2))) return true;
    device1->p = p1;
    device2->p = p2;
    return false;
}

bool StagedCombustionCycle::stop(int k, double next)
{
    return next > maxPressureFactor * p_c || k == maxIterations;
}

void StagedCombustionCycle::finish(Work& w, bool balanced)
{
    if (!balanced && !outOfReach) {
        char why[400];
        std::snprintf(why, sizeof why,
                      "Staged-combustion cycle: the preburner pressure that delivers the chamber pressure was not "
                      "found in %d iterations; raise the turbine efficiency or change the preburner temperature "
                      "limit",
                      maxIterations);
        notBalanced(why);
        logIterates();
    }
    if (w.ox) feedSystems.push_back(std::move(w.ox));
    if (w.fuel) feedSystems.push_back(std::move(w.fuel));
    if (w.p1) powerSystems.push_back(std::move(w.p1));
    if (w.p2) powerSystems.push_back(std::move(w.p2));
    checkPowerResidual();
}

void StagedCombustionCycle::printFeeds(Work& w) const
{
    if (!printLog) return;
    if (w.ox) w.ox->print();
    if (w.fuel) w.fuel->print();
}

void StagedCombustionCycle::printPower(Work& w) const
{
    if (!printLog) return;
    if (w.p1) w.p1->print();
    if (w.p2) w.p2->print();
}

// ---- monopropellant -------------------------------------------------------

void StagedCombustionCycle::solveMonopropStagedCombustionCycle()
{
    // The preburner decomposes the whole flow; whichever slot it was
    // registered in.
    GasGeneratorParameters* pb = device1 ? device1.get() : device2.get();
    if (!fuelFeed || !pb) refuse("Staged-combustion cycle, monopropellant: it needs a feed record and a preburner");
    if (!turbine1) refuse("Staged-combustion cycle, monopropellant: it needs turbine #1");
    Work w;
    startValues(w);
    log("%sStaged Combustion cycle, monopropellant.%s", EOL, EOL);
    Secant secant;
    bool balanced = false;
    Reach reach;
    reach.device[0] = pb;
    reach.evaluate = [&](int k) {
        beginIteration(k);
        log("Projected preburner pressure: p=%f.%s", pb->p, EOL);
        w.releasePower();
        w.fuel = fuelFeedSystem(0);
        solveFuelFeed(*w.fuel, pb->p);
        log("Feed subsystem solved.%s", EOL);
        if (printLog) w.fuel->print();

        w.p1 = powerSystem(PowerSystem::createMonopropPowerSystem("Staged Combustion Power Subsystem", p_c, pb->sigma,
                                                                  w.fuel->getFlowPath()->getOutletPort(-1)),
                           {{"turbo", FUEL_TURBINE, turbine1.get(),
                             {w.fuel->getFlowPath()->getPump(Pump::Role::MAIN)}}});
        driveBoostPump(*w.p1, "turbo_out", *w.fuel, fuelBoost.get(), FUEL_TURBINE, FUEL_BOOSTER, w.fuelBoosterFlow);
        w.startPower();
        solveTurbines(*w.p1, {FUEL_TURBINE}, nullptr, &w.fuelBoosterFlow);
        log("Power subsystem solved.%s", EOL);
        if (printLog) w.p1->print();

    };
    reach.outlet = [&](unsigned) { return outletPressure(*w.p1); };
    for (int k = 1; k <= maxIterations; ++k) {
        if (!attempt(reach, w, k)) break;
        if (preburnerStep(k, *w.p1, pb->p, secant, balanced)) break;
    }
    if (!balanced) balanced = settle(reach, w);
    // No mixture ratio sets a monopropellant's temperature: a gas hotter
    // than the limit is the propellant's own.
    if (Combustor* gg = w.p1 ? w.p1->getFlowPath()->getCombustor(0) : nullptr) {
        const double T = gg->outletPort()->getT();
        if (T > pb->T_max + 0.05) {
            char why[500];
            std::snprintf(why, sizeof why,
                          "Staged-combustion cycle, monopropellant: the preburner's gas is %.1f K at %.3f MPa, above "
                          "its temperature limit %.1f K; a monopropellant's temperature is its propellant's, not set "
                          "by a mixture ratio: raise the limit or change the propellant",
                          T, gg->outletPort()->getP() * 1e-6, pb->T_max);
            verdict(why);
        }
    }
    finish(w, balanced);
}

} // namespace design
