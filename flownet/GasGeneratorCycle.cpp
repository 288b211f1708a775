#include "flownet/EngineCycle.h"
#include "flownet/Exception.h"
#include "flownet/FeedSystem.h"
#include "flownet/GeneratorFlowSearch.h"
#include "flownet/GeneratorRatio.h"
#include "performance/equilibrium/Combustor.h"
#include "performance/frozen/Chamber.h"
#include "performance/frozen/NozzleSectionConditions.h"
#include "reaction/Derivatives.h"
#include "reaction/Equilibrium.h"
#include "thermo/Constants.h"
#include "thermo/Exception.h"
#include "thermo/Mixture.h"
#include "util/LineEnd.h"
#include "util/Log.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cmath>

namespace design {

namespace {

const char* const EOL = util::EOL;

double branchFlow(GasGeneratorBranchParameters* ox, GasGeneratorBranchParameters* fuel)
{
    return (ox ? ox->m_dot : 0) + (fuel ? fuel->m_dot : 0);
}

// A generator's total flow split by its mixture ratio.
void splitFlow(double total, double ratio, GasGeneratorBranchParameters* ox, GasGeneratorBranchParameters* fuel)
{
    ox->m_dot = total * ratio / (ratio + 1);
    fuel->m_dot = total - ox->m_dot;
}

// The generator's branches at its ratio, the other side following.
void holdRatio(const GasGeneratorParameters* gg, double ratio, GasGeneratorBranchParameters* ox,
               GasGeneratorBranchParameters* fuel)
{
    if (!gg || !ox || !fuel) return;
    if (gg->type == GasGeneratorParameters::FUEL_RICH)
        ox->m_dot = ratio * fuel->m_dot;
    else
        fuel->m_dot = ox->m_dot / ratio;
}

double exhaustFlow(PowerSystem& s) { return s.getFlowPath()->getOutletPort(-1)->getMDot(); }

} // namespace

void GasGeneratorCycle::addGasGenerator(GasGeneratorBranchParameters* oxidizerBranch,
                                        GasGeneratorBranchParameters* fuelBranch, GasGeneratorParameters* gg)
{
    auto ox = std::make_unique<GasGeneratorBranchParameters>(oxidizerBranch);
    auto fuel = std::make_unique<GasGeneratorBranchParameters>(fuelBranch);
    ox->p_outlet = gg->p;
    fuel->p_outlet = gg->p;
    if (!device1) {
        device1 = std::make_unique<GasGeneratorParameters>(gg);
        oxBranch1 = ox.get();
        fuelBranch1 = fuel.get();
    } else {
        // A third generator replaces the second: its branches leave the lists.
        auto drop = [](std::vector<std::unique_ptr<BranchParameters>>& list, BranchParameters* b) {
            list.erase(std::remove_if(list.begin(), list.end(), [b](const auto& e) { return e.get() == b; }), list.end());
        };
        if (device2) {
            drop(oxBranches, oxBranch2);
            drop(fuelBranches, fuelBranch2);
        }
        device2 = std::make_unique<GasGeneratorParameters>(gg);
        oxBranch2 = ox.get();
        fuelBranch2 = fuel.get();
    }
    oxBranches.push_back(std::move(ox));
    fuelBranches.push_back(std::move(fuel));
}

void GasGeneratorCycle::solveFeeds(std::unique_ptr<ComponentFeedSystem>& ox, std::unique_ptr<ComponentFeedSystem>& fuel,
                                   double m_ox, double m_f)
{
    // Each line's inlet flow is chosen so that what it delivers, after its
    // branches have taken theirs, is what the chamber burns. The delivered
    // flow rises with the inlet flow one for one but for the little a
    // branch's own solve moves: a secant step in the inlet flow closes the
    // gap in a pass or two, to within the rounding of the flows.
    auto oxList = raw(oxBranches), fuelList = raw(fuelBranches);
    struct Line {
        ChamberFeedSubsystemParameters* record;
        double target;
        double lastInlet = 0, lastDelivered = 0;
        bool closed(double delivered) const { return std::fabs(delivered - target) <= feedClosure * target; }
        void step(double delivered)
        {
            const double inlet = record->m_dot;
            double slope = 1;
            if (lastInlet > 0 && inlet != lastInlet) slope = (delivered - lastDelivered) / (inlet - lastInlet);
            // A slope far from one is a step of the branches' own solves,
            // not of the line: the plain step then.
            if (!(slope > 0.5 && slope < 2)) slope = 1;
            lastInlet = inlet;
            lastDelivered = delivered;
            record->m_dot = inlet + (target - delivered) / slope;
        }
    };
    Line lines[2] = {{oxFeed.get(), m_ox}, {fuelFeed.get(), m_f}};
    holdRatio(device1.get(), ratio1, oxBranch1, fuelBranch1);
    holdRatio(device2.get(), ratio2, oxBranch2, fuelBranch2);
    // What each line's branches took in the last solve, moved by what the
    // generators' branches now take more: the first pass's inlet flow.
    const double generatorsTake[2] = {(oxBranch1 ? oxBranch1->m_dot : 0) + (oxBranch2 ? oxBranch2->m_dot : 0),
                                      (fuelBranch1 ? fuelBranch1->m_dot : 0) + (fuelBranch2 ? fuelBranch2->m_dot : 0)};
    for (int i = 0; i < 2; ++i)
        if (linesTook[i].known)
            lines[i].record->m_dot =
                lines[i].target + linesTook[i].branches + generatorsTake[i] - linesTook[i].generators;
    double dOx = 0, dF = 0;
    for (int pass = 1; pass <= maxFeedPasses; ++pass) {
        holdRatio(device1.get(), ratio1, oxBranch1, fuelBranch1);
        holdRatio(device2.get(), ratio2, oxBranch2, fuelBranch2);
        fuel.reset();
        ox.reset();
        ox = buildFeed(oxFeed.get(), oxBranches, oxBoost.get(), 0);
        fuel = buildFeed(fuelFeed.get(), fuelBranches, fuelBoost.get(), 0);
        ComponentFeedSystem::solveFeedSubsystem(ox.get(), oxFeed->p_inlet, oxFeed->p_outlet, &oxList);
        log("Oxidizer feed subsystem solved.%s", EOL);
        ComponentFeedSystem::solveFeedSubsystem(fuel.get(), fuelFeed->p_inlet, fuelFeed->p_outlet, &fuelList);
        log("Fuel feed subsystem solved.%s", EOL);
        dOx = ox->getFlowPath()->getOutletPort(-1)->getMDot();
        dF = fuel->getFlowPath()->getOutletPort(-1)->getMDot();
        if (lines[0].closed(dOx) && lines[1].closed(dF)) {
            linesTook[0] = {true, oxFeed->m_dot - dOx, generatorsTake[0]};
            linesTook[1] = {true, fuelFeed->m_dot - dF, generatorsTake[1]};
            return;
        }
        if (!lines[0].closed(dOx)) lines[0].step(dOx);
        if (!lines[1].closed(dF)) lines[1].step(dF);
    }
    // The steps above close a line whose delivery follows its inlet; one
    // that does not is a fault of the line's own solve, not a bound of the
    // cycle.
    char why[400];
    std::snprintf(why, sizeof why,
                  "Gas-generator cycle: the feed lines' delivered flows do not follow their inlet flows (oxidizer "
                  "line %.6f of %.6f kg/s, fuel line %.6f of %.6f kg/s); check the lines' pressure drops and branches",
                  dOx, m_ox, dF, m_f);
    notBalanced(why);
}

PowerSystem* GasGeneratorCycle::addPowerSystem(const char* name, const GasGeneratorParameters& gg,
                                               ComponentFeedSystem& ox, ComponentFeedSystem& fuel, unsigned k,
                                               double share)
{
    powerSystems.emplace_back(
        PowerSystem::createBipropPowerSystem(name, p_c, gg.sigma, deviceFeed(ox, k), deviceFeed(fuel, k), share));
    PowerSystem* s = powerSystems.back().get();
    // Each subsystem starts where its network of the iteration before ended.
    if (powerSystems.size() <= powerStarts.size()) s->startFrom(std::move(powerStarts[powerSystems.size() - 1]));
    return s;
}

void GasGeneratorCycle::solvePower(PowerSystem& s)
{
    solving = &s;
    s.solve();
    solving = nullptr;
}

void GasGeneratorCycle::solvePair(PowerSystem& s1, PowerSystem& s2)
{
    solvePower(s1);
    log("Power subsystem #1 solved.%s", EOL);
    solvePower(s2);
    log("Power subsystem #2 solved.%s", EOL);
}

bool GasGeneratorCycle::balance(ComponentFeedSystem& ox, ComponentFeedSystem& fuel, double& w, double& c)
{
    Driven pumps;
    pumps.ox = ox.getFlowPath()->getPump(Pump::Role::MAIN);
    pumps.fuel = fuel.getFlowPath()->getPump(Pump::Role::MAIN);
    pumps.oxBoost = needsDrive(oxBoost.get()) ? ox.getFlowPath()->getPump(Pump::Role::BOOST) : nullptr;
    pumps.fuelBoost = needsDrive(fuelBoost.get()) ? fuel.getFlowPath()->getPump(Pump::Role::BOOST) : nullptr;
    pumps.Nox = pumps.ox->getNetPower();
    pumps.Nf = pumps.fuel->getNetPower();
    releasePower();
    if (!turbine1) throw Exception(3, "Gas-generator cycle: no turbine");
    if (device2 && fuelBranch2 && oxBranch2) return balanceTwoGenerators(ox, fuel, pumps);
    if (turbine2 && arrangement == TurbineParameters::PARALLEL) return balanceParallel(ox, fuel, pumps, w, c);
    if (turbine2) return balanceSerial(ox, fuel, pumps, w, c);
    return balanceOneTurbine(ox, fuel, pumps);
}

bool GasGeneratorCycle::balanceTwoGenerators(ComponentFeedSystem& ox, ComponentFeedSystem& fuel, const Driven& pumps)
{
    if (!turbine2) throw Exception(3, "Gas-generator cycle: two gas generators need two turbines");
    PowerSystem* s1 = addPowerSystem("Gas Generator Power Subsystem #1", *device1, ox, fuel, 0, 1);
    PowerSystem* s2 = addPowerSystem("Gas Generator Power Subsystem #2", *device2, ox, fuel, 1, 1);
    Turbine* t1 =
        s1->attachPump(s1->addTurbine("turbo", turbine1->pi, turbine1->eta, 0, Turbine::Role::OX_MAIN), pumps.ox);
    Turbine* t2 =
        s2->attachPump(s2->addTurbine("turbo", turbine2->pi, turbine2->eta, 0, Turbine::Role::FUEL_MAIN), pumps.fuel);
    // Boost pumps on the shaft of the generator rich in their propellant.
    Turbine* oxRich = device1->type == GasGeneratorParameters::OXIDIZER_RICH ? t1
                      : device2->type == GasGeneratorParameters::OXIDIZER_RICH ? t2 : t1;
    Turbine* fuelRich = device1->type == GasGeneratorParameters::FUEL_RICH ? t1
                        : device2->type == GasGeneratorParameters::FUEL_RICH ? t2 : t1;
    s1->attachPump(oxRich, pumps.oxBoost);
    s1->attachPump(fuelRich, pumps.fuelBoost);
    solvePair(*s1, *s2);
    const TurbineDemand d1 = demandOf(t1), d2 = demandOf(t2);
    if (d1.balanced(closeTolerance()) && d2.balanced(closeTolerance())) return true;
    const std::array<double, 2> given = {branchFlow(oxBranch1, fuelBranch1), branchFlow(oxBranch2, fuelBranch2)};
    const std::array<double, 2> asked = {exhaustFlow(*s1) * d1.ratio(), exhaustFlow(*s2) * d2.ratio()};
    std::array<double, 2> next;
    if (!pairSearch.next(given, asked, next)) {
        char why[700];
        std::snprintf(why, sizeof why,
                      "Gas-generator cycle: the turbines cannot drive the pumps at any generator flows: given "
                      "%.3f and %.3f kg/s the generators' turbines ask for %.3f and %.3f kg/s, and each kilogram "
                      "more given to both asks for %.3f kg more (the turbines' work per kilogram of gas does not "
                      "pay for pumping it); raise the turbine pressure ratios (now %g and %g) or efficiencies, "
                      "the generators' temperature limits or the pump efficiencies",
                      given[0], given[1], asked[0], asked[1], pairSearch.growth(), turbine1->pi, turbine2->pi);
        bound = why;
        return false;
    }
    splitFlow(next[0], ratio1, oxBranch1, fuelBranch1);
    splitFlow(next[1], ratio2, oxBranch2, fuelBranch2);
    return false;
}

bool GasGeneratorCycle::balanceParallel(ComponentFeedSystem& ox, ComponentFeedSystem& fuel, const Driven& pumps,
                                        double w, double c)
{
    PowerSystem* s1 = addPowerSystem("Gas Generator Power Subsystem #1", *device1, ox, fuel, 0, 1 - split);
    PowerSystem* s2 = addPowerSystem("Gas Generator Power Subsystem #2", *device1, ox, fuel, 0, split);
    Turbine* t1 =
        s1->attachPump(s1->addTurbine("turbo1", turbine1->pi, turbine1->eta, w, Turbine::Role::OX_MAIN), pumps.ox);
    Turbine* t2 =
        s2->attachPump(s2->addTurbine("turbo2", turbine2->pi, turbine2->eta, c, Turbine::Role::FUEL_MAIN), pumps.fuel);
    s1->attachPump(t1, pumps.oxBoost);
    s1->attachPump(t1, pumps.fuelBoost);
    for (PowerSystem* s : {s1, s2}) s->addDischargeNozzle("nozzle", 2.5);
    solvePair(*s1, *s2);
    const TurbineDemand d1 = demandOf(t1), d2 = demandOf(t2);
    if (d1.balanced(closeTolerance()) && d2.balanced(closeTolerance())) return true;
    // Each turbine's need (its pumps' power over its work per kilogram)
    // does not depend on the split, only on the generator's flow: the
    // split follows the needs, and the flow is searched.
    const double F1 = exhaustFlow(*s1) * d1.ratio(), F2 = exhaustFlow(*s2) * d2.ratio();
    double next = 0;
    if (!flowSearch.next(branchFlow(oxBranch1, fuelBranch1), F1 + F2, next)) {
        growthBound(branchFlow(oxBranch1, fuelBranch1), F1 + F2);
        return false;
    }
    splitFlow(next, ratio1, oxBranch1, fuelBranch1);
    split = F2 / (F1 + F2);
    return false;
}

bool GasGeneratorCycle::balanceSerial(ComponentFeedSystem& ox, ComponentFeedSystem& fuel, const Driven& pumps,
                                      double& w, double& c)
{
    PowerSystem* s = addPowerSystem("Gas Generator Power Subsystem", *device1, ox, fuel, 0, 1);
    // Left to the cycle, the turbine of the hungrier pump goes first,
    // as the pumps stand in the solve's first iteration: an order
    // decided again each iteration swapped the turbines back and forth
    // where the two pumps take nearly the same power, and the gas the
    // second turbine gets with them, so that no flow settled.
    if (serialOxFirst < 0) serialOxFirst = pumps.Nox > pumps.Nf ? 1 : 0;
    const bool oxFirst = arrangement == TurbineParameters::SERIAL_OX_FUEL ||
                         (arrangement == TurbineParameters::SERIAL_AUTO && serialOxFirst == 1);
    Turbine *t1, *t2;
    if (oxFirst) {
        t1 = s->addTurbine("turbo1", turbine1->pi, turbine1->eta, w, Turbine::Role::OX_MAIN);
        t2 = s->addTurbine("turbo2", turbine2->pi, turbine2->eta, c, Turbine::Role::FUEL_MAIN);
    } else {
        t2 = s->addTurbine("turbo2", turbine2->pi, turbine2->eta, c, Turbine::Role::FUEL_MAIN);
        t1 = s->addTurbine("turbo1", turbine1->pi, turbine1->eta, w, Turbine::Role::OX_MAIN);
    }
    s->attachPump(t1, pumps.ox);
    s->attachPump(t2, pumps.fuel);
    s->attachPump(t1, pumps.oxBoost);
    s->attachPump(t1, pumps.fuelBoost);
    s->addDischargeNozzle("nozzle", 2.5);
    solvePower(*s);
    log("Power subsystem #1 solved.%s", EOL);
    const TurbineDemand d1 = demandOf(t1), d2 = demandOf(t2);
    // Each turbine needs its own present flow times N/P (a bypassed
    // turbine runs on less than the generator's flow). The generator
    // gives the larger need, searched for; the other turbine is
    // bypassed by the difference. Both turbines on their pumps' power
    // is no balance while both are bypassed: the generator would burn
    // more than the turbines need.
    const double F1 = t1->getMDot() * d1.ratio(), F2 = t2->getMDot() * d2.ratio();
    const double given = branchFlow(oxBranch1, fuelBranch1), asked = std::max(F1, F2);
    const bool b1 = d1.balanced(closeTolerance()), b2 = d2.balanced(closeTolerance());
    // The other order is solved once: where the balance found is not the
    // order's own (its hungrier pump's turbine not first; where the pumps
    // take nearly the same power, each order may make the other pump the
    // hungrier: the second stands), and where no flow balances this order
    // (refused only where the turbines in the other order cannot drive
    // the pumps either).
    auto tryOtherOrder = [&]() {
        serialOrderChecked = true;
        serialOxFirst = 1 - serialOxFirst;
        flowSearch.reset();
        w = c = 0;
        return false;
    };
    const bool mayReorder = arrangement == TurbineParameters::SERIAL_AUTO && !serialOrderChecked;
    if (b1 && b2 && std::fabs(given - asked) <= closeTolerance() * given) {
        if (mayReorder && (pumps.Nox > pumps.Nf) != (serialOxFirst == 1)) return tryOtherOrder();
        return true;
    }
    double next = 0;
    if (!flowSearch.next(given, asked, next)) {
        if (mayReorder) return tryOtherOrder();
        growthBound(given, asked);
        return false;
    }
    splitFlow(next, ratio1, oxBranch1, fuelBranch1);
    w = std::max(next - F1, 0.0);
    c = std::max(next - F2, 0.0);
    return false;
}

bool GasGeneratorCycle::balanceOneTurbine(ComponentFeedSystem& ox, ComponentFeedSystem& fuel, const Driven& pumps)
{
    PowerSystem* s = addPowerSystem("Gas Generator Power Subsystem", *device1, ox, fuel, 0, 1);
    Turbine* t = s->addTurbine("turbo1", turbine1->pi, turbine1->eta, 0, Turbine::Role::BOTH_MAIN);
    for (Pump* p : {pumps.ox, pumps.fuel, pumps.oxBoost, pumps.fuelBoost}) s->attachPump(t, p);
    s->addDischargeNozzle("nozzle", 2.5);
    solvePower(*s);
    log("Power subsystem #1 solved.%s", EOL);
    const TurbineDemand d = demandOf(t);
    if (d.balanced(closeTolerance())) return true;
    // The turbine's power grows with the generator's flow in proportion
    // (its gas gives the same work per kilogram), the pumps' with the flow
    // they deliver, the generator's included: the gap between the two is
    // affine in the generator's flow, and a secant step over the last two
    // iterations lands on its zero. A gap that does not shrink as the flow
    // grows is the bound itself: no flow balances.
    const double m = branchFlow(oxBranch1, fuelBranch1);
    const double gap = d.P - d.N;
    double next = m * d.ratio();
    if (gapBefore.flow > 0 && std::fabs(m - gapBefore.flow) > 1e-3 * m) {
        const double slope = (gap - gapBefore.gap) / (m - gapBefore.flow);
        const double perKg = d.P / t->getMDot(), pumping = (d.N - gapBefore.N) / (m - gapBefore.flow);
        if (slope <= 0 && gap < 0 && gapBefore.gap < 0 && pumping > 0) {
            char why[600];
            std::snprintf(why, sizeof why,
                          "Gas-generator cycle: the turbine cannot drive the pumps at any generator flow: each "
                          "kilogram of generator gas gives the turbine %.1f kJ, and each kilogram more through the "
                          "generator takes %.1f kJ more of the pumps (at %.3f kg/s the turbine gives %.0f kW of the "
                          "%.0f kW the pumps take); raise the turbine pressure ratio (now %g) or efficiency (now %g), "
                          "the generator's temperature limit or the pump efficiencies, or lower the chamber pressure",
                          perKg * 1e-3, pumping * 1e-3, m, d.P * 1e-3, d.N * 1e-3, turbine1->pi, turbine1->eta);
            bound = why;
            return false;
        }
        const double root = m - gap / slope;
        if (std::isfinite(root) && root > 0.2 * m && root < 5 * m) next = root;
    }
    gapBefore = {m, gap, d.N};
    oxBranch1->m_dot *= next / m;
    fuelBranch1->m_dot *= next / m;
    return false;
}

void GasGeneratorCycle::growthBound(double given, double asked)
{
    char ratios[64];
    std::snprintf(ratios, sizeof ratios, "%g and %g", turbine1->pi, turbine2->pi);
    char why[600];
    std::snprintf(why, sizeof why,
                  "Gas-generator cycle: the turbines cannot drive the pumps at any generator flow: given %.3f kg/s "
                  "they ask for %.3f kg/s, and each kilogram more given asks for %.3f kg more (the turbines' work per "
                  "kilogram of gas does not pay for pumping it); raise the turbine pressure ratios (now %s) or "
                  "efficiencies, the generator's temperature limit or the pump efficiencies",
                  given, asked, flowSearch.growth(), ratios);
    bound = why;
}

double GasGeneratorCycle::ratioFor(const GasGeneratorParameters& gg, int k, thermo::Mixture* oxidizer,
                                   thermo::Mixture* fuel, double startFactor)
{
    // The generator burns at its pressure after its loss (sigma): the gas it
    // prints and gives the turbines is that equilibrium's.
    const double p = gg.sigma * gg.p;
    const GeneratorRatio r =
        PowerSystem::searchOFRatio(p, gg.T_max, oxidizer, fuel, startFactor, PowerSystem::ratioTolerance);
    if (!r.found) {
        // No flow of the generator can make its gas at the limit: nothing
        // after this could balance, and the bound is what the user changes.
        char why[500];
        std::snprintf(why, sizeof why,
                      "Gas-generator cycle: gas generator #%d finds no mixture ratio for its temperature limit %.1f K "
                      "at %.3f MPa: its gas lies between %.1f K (O/F %.4g) and %.1f K (O/F %.4g) on its %s side of "
                      "the stoichiometric ratio; change its temperature limit",
                      k, gg.T_max, p * 1e-6, r.coldest, r.coldestRatio, r.hottest, r.hottestRatio,
                      gg.type == GasGeneratorParameters::FUEL_RICH ? "fuel-rich" : "oxidizer-rich");
        util::Log::errorf("THERMO", "%s%s", why, EOL);
        throw Exception(3, why);
    }
    return r.ratio;
}

bool GasGeneratorCycle::followRatios(ComponentFeedSystem& ox, ComponentFeedSystem& fuel)
{
    // The generators burn the propellants as the pumps deliver them (warmed
    // by their pumps and lines), at their pressures: their ratios for the
    // limit follow the feed solution.
    bool steady = true;
    auto follow = [&](const GasGeneratorParameters* gg, int k, unsigned branch, double& ratio) {
        if (!gg) return;
        thermo::Mixture* o = deviceFeed(ox, branch)->getFluid()->getMixture().get();
        thermo::Mixture* f = deviceFeed(fuel, branch)->getFluid()->getMixture().get();
        const double rst = PowerSystem::getOFRatio0(gg->p, gg->T_max, o, f);
        const double r = ratioFor(*gg, k, o, f, ratio / rst);
        if (std::fabs(r - ratio) > ratioSettled * ratio) steady = false;
        ratio = r;
    };
    follow(device1.get(), 1, 0, ratio1);
    if (device2 && oxBranch2 && fuelBranch2)
        follow(device2.get(), 2, 1, ratio2);
    else
        ratio2 = ratio1;
    return steady;
}

std::string GasGeneratorCycle::powerFailure(const runtime::Exception& e) const
{
    const auto* at = dynamic_cast<const ElementException*>(&e);
    const std::string element = at ? at->element() : std::string();
    // The element's own name without its outlet or bypass suffix.
    const std::string base = element.substr(0, element.find('_'));
    // A main turbine's outlet and bypass carry its name. The subsystem that
    // was being solved holds it: two generators' turbines carry one name,
    // one in each subsystem. Else the first turbine so named in the
    // subsystems is the one that failed (or its part).
    Turbine* t = solving ? solving->getFlowPath()->getTurbine(base, 0) : nullptr;
    for (const auto& s : powerSystems)
        if (!t) t = s->getFlowPath()->getTurbine(base, 0);
    const bool mainTurbine = t && t->getRole() != Turbine::Role::TURBOPUMP && t->getRole() != Turbine::Role::BOOST;
    char text[600];
    if (mainTurbine) {
        const bool second = t->getRole() == Turbine::Role::FUEL_MAIN;
        const double pi = t->getPi();
        double TOut = 0;
        if (t->getT0() > 0 && t->getGamma() > 1)
            TOut = t->getT0() * std::pow(pi, -(t->getGamma() - 1) / t->getGamma());
        double total = 1;
        for (const TurbineParameters* r : {turbine1.get(), turbine2.get()})
            if (r && r->pi > 0) total *= r->pi;
        std::snprintf(text, sizeof text,
                      "Gas-generator cycle: the gas leaving turbine #%d (pressure ratio %g, about %.0f K after its "
                      "expansion) is out of the range of the gas data (%s); lower the turbine pressure ratios "
                      "(together %g)",
                      second ? 2 : 1, pi, TOut, e.what(), total);
    } else if (base == "gg") {
        std::snprintf(text, sizeof text,
                      "Gas-generator cycle: the gas generator at %.3f MPa and %.1f K cannot be solved (%s); check its "
                      "pressure and temperature limit",
                      device1 ? device1->p * 1e-6 : 0.0, device1 ? device1->T_max : 0.0, e.what());
    } else if (base == "nozzle") {
        std::snprintf(text, sizeof text,
                      "Gas-generator cycle: the turbine exhaust nozzle gets no gas it can expand (%s); lower the "
                      "turbine pressure ratios",
                      e.what());
    } else if (!element.empty()) {
        std::snprintf(text, sizeof text, "Gas-generator cycle: the power subsystem failed at %s (%s)", element.c_str(),
                      e.what());
    } else {
        // Not inside an element (a refused arrangement): its own text.
        return e.what();
    }
    return text;
}

void GasGeneratorCycle::releasePower()
{
    // Called again with none held (balance() after the iteration's start),
    // it keeps the states it has.
    std::vector<PowerSystem::Start> kept;
    for (const auto& s : powerSystems) kept.push_back(s->handover());
    if (!powerSystems.empty()) powerStarts = std::move(kept);
    powerSystems.clear();
}

void GasGeneratorCycle::solve()
{
    feedSystems.clear();
    powerSystems.clear();
    powerStarts.clear();
    solving = nullptr;
    converged = true;
    failure.clear();
    if (!oxFeed || !fuelFeed || !device1 || !oxBranch1 || !fuelBranch1) {
        const char* text = "Gas-generator cycle: it needs an oxidizer and a fuel feed and a gas generator with both branches";
        util::Log::errorf("THERMO", "%s%s", text, EOL);
        throw Exception(3, text);
    }
    checkBranches();
    const double start = device1->type == GasGeneratorParameters::FUEL_RICH ? 0.8 : 1.2;
    ratio1 = ratioFor(*device1, 1, oxFeed->mixture.get(), fuelFeed->mixture.get(), start);
    ratio2 = ratio1;
    if (device2) {
        const double start2 = device2->type == GasGeneratorParameters::FUEL_RICH ? 0.8 : 1.2;
        ratio2 = ratioFor(*device2, 2, oxFeed->mixture.get(), fuelFeed->mixture.get(), start2);
    }
    const double total = 0.06 * oxFeed->m_dot;
    splitFlow(total, ratio1, oxBranch1, fuelBranch1);
    if (oxBranch2 && fuelBranch2) splitFlow(total, ratio2, oxBranch2, fuelBranch2);
    log("%sGas Generator cycle.%s", EOL, EOL);
    const double m_ox = oxFeed->m_dot, m_f = fuelFeed->m_dot;

    std::unique_ptr<ComponentFeedSystem> ox, fuel;
    double w = 0, c = 0;
    bool balanced = false;
    gapBefore = {};
    flowSearch.reset();
    pairSearch.reset();
    serialOxFirst = -1;
    serialOrderChecked = false;
    linesTook[0] = linesTook[1] = {};
    bound.clear();
    for (int k = 1; k <= maxIterations && !balanced; ++k) {
        log("********************************************%s", EOL);
        log("%sIteration #%d.%s", EOL, k, EOL);
        if (oxBranch2 && fuelBranch2)
            log("Projected mass flow rate through gas generators: m1=%f kg/s (O/F=%f), m2=%f kg/s  (O/F=%f).%s",
                branchFlow(oxBranch1, fuelBranch1), ratio1, branchFlow(oxBranch2, fuelBranch2), ratio2, EOL);
        else
            log("Projected mass flow rate through gas generator: m=%f kg/s  (O/F=%f).%s",
                branchFlow(oxBranch1, fuelBranch1), ratio1, EOL);
        releasePower();
        try {
            solveFeeds(ox, fuel, m_ox, m_f);
        } catch (const runtime::Exception& e) {
            // A failure of the lines' own solve: what they were asked and
            // why they failed, no claim on the cycle's balance (a generator
            // whose gas cannot pay for its pumping is found by the balance),
            // unless the flows asked so far show that bound.
            if (!bound.empty()) {
                util::Log::errorf("THERMO", "%s%s", bound.c_str(), EOL);
                throw runtime::Carried<Exception>(e, bound);
            }
            char text[600];
            std::snprintf(text, sizeof text,
                          "Gas-generator cycle: the feed lines could not be solved with the gas generator's %.3f kg/s "
                          "beside the chamber's %.3f kg/s in iteration %d (%s); check the lines' pressure drops and "
                          "the gas generator's pressure",
                          branchFlow(oxBranch1, fuelBranch1) + branchFlow(oxBranch2, fuelBranch2), m_ox + m_f, k,
                          e.what());
            util::Log::errorf("THERMO", "%s%s", text, EOL);
            throw runtime::Carried<Exception>(e, text);
        }
        if (printLog) {
            ox->print();
            fuel->print();
        }
        const bool ratiosSteady = followRatios(*ox, *fuel);
        try {
            balanced = balance(*ox, *fuel, w, c) && ratiosSteady;
        } catch (const runtime::Exception& e) {
            const std::string text = powerFailure(e);
            solving = nullptr;
            powerSystems.clear();
            util::Log::errorf("THERMO", "%s%s", text.c_str(), EOL);
            throw runtime::Carried<Exception>(e, text);
        }
        if (printLog)
            for (const auto& s : powerSystems) s->print();
        if (!bound.empty()) break;
    }
    if (!bound.empty()) {
        // A bound of the cycle, not of this solve: refused like a generator
        // limit no mixture ratio reaches.
        powerSystems.clear();
        util::Log::errorf("THERMO", "%s%s", bound.c_str(), EOL);
        throw Exception(3, bound);
    }
    if (!balanced) {
        // The searches settle in a few iterations wherever they found no
        // bound: an unsettled search is a fault of the solve, said as such,
        // not a verdict on the cycle.
        char why[400];
        std::snprintf(why, sizeof why,
                      "Gas-generator cycle: the search for the generator flow did not settle within %d iterations "
                      "(last %.3f kg/s) and found no bound that stops the cycle; its turbine and pump powers are not "
                      "balanced",
                      maxIterations, branchFlow(oxBranch1, fuelBranch1));
        notBalanced(why);
    }
    checkPowerResidual();
    feedSystems.push_back(std::move(ox));
    feedSystems.push_back(std::move(fuel));
}

double GasGeneratorCycle::getR(unsigned index) const
{
    if (index >= powerSystems.size()) return 0;
    const double in = feedSystems.at(0)->getFlowPath()->getInletPort(0u)->getMDot() +
                      feedSystems.at(1)->getFlowPath()->getInletPort(0u)->getMDot();
    return powerSystems[index]->getFlowPath()->getOutletPort(-1)->getMDot() / in;
}

double GasGeneratorCycle::getIs(unsigned index, double ambientPressure, double factor) const
{
    const ExhaustImpulses is = getImpulses(index, factor);
    if (ambientPressure == 0) return is.vacuum;
    if (ambientPressure == thermo::constants::p0) return is.seaLevel;
    return is.exit;
}

GasGeneratorCycle::ExhaustImpulses GasGeneratorCycle::getImpulses(unsigned index, double factor) const
{
    if (index >= powerSystems.size()) return {};
    ComponentFlowPath* path = powerSystems[index]->getFlowPath();
    Turbine* last = nullptr;
    for (unsigned i = 0; i < path->size(); ++i)
        if (auto* t = dynamic_cast<Turbine*>(path->getElement(i))) last = t;
    if (!last) return {};
    const double p_t = last->outletPort()->getP();
    thermo::Mixture& exhaust = *last->outletPort()->getFluid()->getMixture();
    thermo::Mixture reactants(*path->getElement(0)->inletPort()->getFluid()->getMixture());
    // The exhaust's enthalpy per mole of reactants (the reactants' own
    // mole basis), from its specific value.
    const double H = exhaust.getH() / exhaust.getM() * reactants.getM();
    double p_e = path->getOutletPort(-1)->getP();
    if (!(p_e > 0) || !(p_t > 0)) {
        // The turbines took more pressure than the generator had: there is
        // no expansion to take an impulse from.
        util::Log::warnf("THERMO", "GG exhaust: no positive exit pressure (%f MPa after the turbines); no impulse%s",
                         p_e * 1e-6, EOL);
        return {};
    }
    if (p_e > thermo::constants::p0) {
        util::Log::warnf("THERMO",
                         "GG exhaust: exit pressure %f MPa is higher that Sea Level ambient pressure (%f MPa). Set to "
                         "CONST_ATM for better performance.%s",
                         p_e * 1e-6, thermo::constants::p0 * 1e-6, EOL);
        p_e = thermo::constants::p0;
    }
    double Iv = 0, Ie = 0, Isl = 0;
    try {
        performance::frozen::Chamber chamber(reactants, true, true, 1.01, performance::frozen::Chamber::PRESSURE_RATIO);
        chamber.setPH(p_t, H);
        chamber.setRelativeTolerance(1000);
        chamber.solve(false, false, false);
        const double pStar = chamber.getReaction(performance::equilibrium::Chamber::THROAT)->getP();
        if (p_e < pStar && pStar > 1.015 * p_e) {
            double pe = p_e;
            for (int raise = 0; raise < 100 && pStar > 1.015 * pe; ++raise, pe /= 0.9) {
                try {
                    performance::frozen::NozzleSectionConditions exit(
                        &chamber, pe, performance::frozen::NozzleSectionConditions::PRESSURE, false);
                    Iv = exit.getIs_v(0) * factor;
                    Ie = Iv - exit.getP() * exit.getF();
                    Isl = Iv - thermo::constants::p0 * exit.getF();
                    break;
                } catch (const thermo::Exception&) {
                }
            }
        }
        if (p_e >= pStar || std::isnan(Iv)) {
            const reaction::Derivatives* d = chamber.getDerivatives(performance::equilibrium::Chamber::THROAT);
            const double rho = d->getRho(), a = d->getA();
            Iv = (a + pStar / (rho * a)) * factor;
            Ie = Iv - pStar / (rho * a);
            Isl = Iv - thermo::constants::p0 / (rho * a);
        }
    } catch (const thermo::Exception& e) {
        util::Log::warnf("THERMO", "GG exhaust: frozen expansion failed (%s); ideal-gas estimate%s", e.what(), EOL);
        Iv = 0;
    }
    if (Iv == 0) {
        try {
            performance::equilibrium::Combustor c(reactants, true, true);
            c.setRelativeTolerance(1000);
            c.setPH(p_t, H);
            c.solve(false, false);
            const double k = c.getDerivatives()->getK();
            // Specific: R_spec T (J/kg), so that the velocity is in m/s.
            const double RT = c.getDerivatives()->getR_spec() * c.getReaction()->getT();
            Iv = Ie = Isl = factor * std::sqrt(2 * k / (k - 1) * RT * (1 - std::pow(p_e / p_t, (k - 1) / k)));
        } catch (const thermo::Exception& e) {
            util::Log::warnf("THERMO", "GG exhaust: no impulse (%s); the engine figures hold no exhaust thrust%s",
                             e.what(), EOL);
        }
    }
    return {Iv, Ie, Isl};
}

} // namespace design
