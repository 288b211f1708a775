// Staged combustion with two preburners of one kind: the rich propellant's
// main flow feeds one preburner and a branch of it the other; each preburner
// drives the turbine of one pump.
#include "flownet/StagedCombustion.h"

#include "flownet/Exception.h"
#include "util/LineEnd.h"

#include <algorithm>

namespace design {

using namespace staged;

namespace {

// Balances a two-preburner cycle by repeatedly rebuilding and solving its feed systems, then the
// two power subsystems built on their outlet ports. The type of device1 selects the rich
// propellant; either way subsystem 1 turns the main oxidizer pump and subsystem 2 the main fuel
// pump. The lean side is solved twice per evaluation, because its branch flows follow from mixture
// ratios that need the propellant state at the preburner inlets. Ratios, branch flows and booster
// flows carry over, so a later evaluation starts from the last estimates. The callbacks in Reach
// serve both the main loop and the final settling step.
thermo::Mixture* mixtureAt(MassFlowPort* p) { return p->getFluid()->getMixture().get(); }

} // namespace

void StagedCombustionCycle::solveBipropStagedCombustionCycle2()
{
    // Has to precede the type test below, which dereferences device1.
    if (!oxFeed || !fuelFeed || !device1 || !device2)
        refuse("Staged-combustion cycle with two preburners: it needs both feed records and both preburners");
    if (!turbine1 || !turbine2) refuse("Staged-combustion cycle with two preburners: it needs two turbines");
    const bool oxRich = device1->type == GasGeneratorParameters::OXIDIZER_RICH;
    // The conditional picks between whole groups: an oxidizer-rich pair needs one oxidizer branch,
    // for preburner 2, and a fuel branch for each preburner; a fuel-rich pair needs one fuel
    // branch, for preburner 1, and two oxidizer branches. The remaining preburner takes the rich
    // main flow and so has no branch record.
    if (oxRich ? !oxBranch2 || !fuelBranch1 || !fuelBranch2 : !fuelBranch1 || !oxBranch1 || !oxBranch2)
        refuse("Staged-combustion cycle with two preburners: a preburner feed branch is missing");
    Work w;
    startValues(w);
    log("%sStaged Combustion cycle with 2 %s-rich preburners.%s", EOL, oxRich ? "oxidizer" : "fuel", EOL);
    bool balanced = false;
    Reach reach;
    reach.n = 2;
    reach.device[0] = device1.get();
    reach.device[1] = device2.get();
    // Captures locals by reference, so reach is usable only while this call is running.
    reach.evaluate = [&](int k) {
        beginIteration(k);
        // The previous power subsystems were built on ports of feed systems that are about to be
        // replaced, so they are let go first.
        w.releasePower();
        Pump *oxPump, *fuelPump;
        if (oxRich) {
            const double b = oxBranch2->m_dot, m = oxFeed->m_dot;
            log("Relative mass flow rate of oxidizer through preburners: r1=%f, r2=%f.%s", 1 - b / m, b / m, EOL);
            log("Projected preburner pressure: p1=%f MPa, p2=%f MPa.%s", device1->p * 1e-6, device2->p * 1e-6, EOL);
            // Zero marks a ratio not computed yet. The first estimate uses the mixtures of the
            // feed records, since no feed has been solved in this evaluation to read inlet states
            // from. The ratio is oxidizer over fuel, so the lean flow is a quotient: 100 of
            // oxidizer at ratio 50 takes 2 of fuel.
            if (ratio1 == 0) {
                ratio1 = ofRatio(*device1, oxFeed->mixture.get(), fuelFeed->mixture.get());
                fuelBranch1->m_dot = oxFeed->m_dot / ratio1;
            }
            if (ratio2 == 0) {
                ratio2 = ofRatio(*device2, oxFeed->mixture.get(), fuelFeed->mixture.get());
                fuelBranch2->m_dot = oxBranch2->m_dot / ratio2;
            }
            // The oxidizer main flow feeds preburner #1.
            w.ox = oxidizerFeed(w.oxBoosterFlow);
            solveOxidizerFeed(*w.ox, device1->p);
            log("Oxidizer feed subsystem solved.%s", EOL);
            w.fuel = fuelFeedSystem(0);
            solveFuelFeed(*w.fuel, fuelFeed->p_outlet);
            log("Fuel feed subsystem (pass 1) solved.%s", EOL);
            // Pass 1 has supplied the fuel mixtures at the inlets, so the estimated ratios can be
            // replaced. Preburner 1 is paired with the oxidizer main flow, preburner 2 with
            // oxidizer device feed 0.
            ratio1 = ofRatio(*device1, mainMixture(*w.ox), mixtureAt(deviceFeed(*w.fuel, 0)));
            fuelBranch1->m_dot = mainFlow(*w.ox) / ratio1;
            ratio2 = ofRatio(*device2, mixtureAt(deviceFeed(*w.ox, 0)), mixtureAt(deviceFeed(*w.fuel, 1)));
            fuelBranch2->m_dot = oxBranch2->m_dot / ratio2;
            // The new branch flows need a freshly built system. It replaces that of pass 1, so
            // ports and the pump are fetched from w.fuel only after this.
            w.fuel = fuelFeedSystem(0);
            solveFuelFeed(*w.fuel, fuelFeed->p_outlet);
            log("Fuel feed subsystem (pass 2) solved.%s", EOL);
            oxPump = w.ox->getFlowPath()->getPump(Pump::Role::MAIN);
            fuelPump = w.fuel->getFlowPath()->getPump(Pump::Role::MAIN);
            w.p1 = powerSystem(PowerSystem::createBipropPowerSystem("Staged Combustion Power Subsystem #1", p_c,
                                                                    device1->sigma, w.ox->getFlowPath()->getOutletPort(-1),
                                                                    deviceFeed(*w.fuel, 0), 1),
                               {{"turbo", OX_TURBINE, turbine1.get(), {oxPump}}});
            w.p2 = powerSystem(PowerSystem::createBipropPowerSystem("Staged Combustion Power Subsystem #2", p_c,
                                                                    device2->sigma, deviceFeed(*w.ox, 0),
                                                                    deviceFeed(*w.fuel, 1), 1),
                               {{"turbo", FUEL_TURBINE, turbine2.get(), {fuelPump}}});
        } else {
            const double b = fuelBranch1->m_dot, m = fuelFeed->m_dot;
            log("Relative mass flow rate of fuel through preburners: r1=%f, r2=%f.%s", 1 - b / m, b / m, EOL);
            log("Projected preburner pressure: p1=%f, p2=%f.%s", device1->p, device2->p, EOL);
            if (ratio1 == 0) {
                ratio1 = ofRatio(*device1, oxFeed->mixture.get(), fuelFeed->mixture.get());
                oxBranch1->m_dot = fuelBranch1->m_dot * ratio1;
            }
            // With fuel as the rich side the lean flow is a product: 10 of fuel at ratio 0.5 takes
            // 5 of oxidizer. The total fuel flow serves as a first estimate; the main flow is read
            // once the fuel feed is solved.
            if (ratio2 == 0) {
                ratio2 = ofRatio(*device2, oxFeed->mixture.get(), fuelFeed->mixture.get());
                oxBranch2->m_dot = fuelFeed->m_dot * ratio2;
            }
            w.ox = oxidizerFeed(0);
            solveOxidizerFeed(*w.ox, oxFeed->p_outlet);
            log("Oxifizer feed subsystem (pass 1) solved.%s", EOL);
            // The fuel main flow feeds preburner #2.
            w.fuel = fuelFeedSystem(w.fuelBoosterFlow);
            solveFuelFeed(*w.fuel, device2->p);
            log("Fuel feed subsystem solved.%s", EOL);
            ratio1 = ofRatio(*device1, mixtureAt(deviceFeed(*w.ox, 0)), mixtureAt(deviceFeed(*w.fuel, 0)));
            oxBranch1->m_dot = fuelBranch1->m_dot * ratio1;
            ratio2 = ofRatio(*device2, mixtureAt(deviceFeed(*w.ox, 1)), mainMixture(*w.fuel));
            oxBranch2->m_dot = mainFlow(*w.fuel) * ratio2;
            w.ox = oxidizerFeed(0);
            solveOxidizerFeed(*w.ox, oxFeed->p_outlet);
            log("Oxidizer feed subsystem (pass 2) solved.%s", EOL);
            oxPump = w.ox->getFlowPath()->getPump(Pump::Role::MAIN);
            fuelPump = w.fuel->getFlowPath()->getPump(Pump::Role::MAIN);
            w.p1 = powerSystem(PowerSystem::createBipropPowerSystem("Staged Combustion Power Subsystem #1", p_c,
                                                                    device1->sigma, deviceFeed(*w.ox, 0),
                                                                    deviceFeed(*w.fuel, 0), 1),
                               {{"turbo", OX_TURBINE, turbine1.get(), {oxPump}}});
            // The fuel main flow enters through outlet port -1, as fuel device feed 0 belongs to
            // subsystem 1.
            w.p2 = powerSystem(PowerSystem::createBipropPowerSystem("Staged Combustion Power Subsystem #2", p_c,
                                                                    device2->sigma, deviceFeed(*w.ox, 1),
                                                                    w.fuel->getFlowPath()->getOutletPort(-1), 1),
                               {{"turbo", FUEL_TURBINE, turbine2.get(), {fuelPump}}});
        }
        log("(O/F)1=%f, (O/F)1=%f.%s", ratio1, ratio2, EOL);
        printFeeds(w);
        driveBoostPump(*w.p1, "turbo_out", *w.ox, oxBoost.get(), OX_TURBINE, OX_BOOSTER, w.oxBoosterFlow);
        driveBoostPump(*w.p2, "turbo_out", *w.fuel, fuelBoost.get(), FUEL_TURBINE, FUEL_BOOSTER, w.fuelBoosterFlow);

        w.startPower();
        // Disjoint subsystems and estimates: side by side. A failure keeps
        // its text (solve() turns it into the cycle's error kind).
        sideBySide(
            [&] {
                // Receives the address of the oxidizer booster flow, which is how the next
                // evaluation gets its updated estimate.
                solveTurbines(*w.p1, {OX_TURBINE}, &w.oxBoosterFlow, nullptr);
                log("Oxidizer power subsystem solved.%s", EOL);
            },
            [&] {
                solveTurbines(*w.p2, {FUEL_TURBINE}, nullptr, &w.fuelBoosterFlow);
                log("Fuel power subsystem solved.%s", EOL);
            });
        printPower(w);
    };
    // Index 0 must stay paired with device1 and p1, index 1 with device2 and p2. The subsystems
    // exist only once evaluate has built them.
    reach.outlet = [&](unsigned i) { return outletPressure(i == 0 ? *w.p1 : *w.p2); };
    for (int k = 1; k <= maxIterations; ++k) {
        if (!attempt(reach, w, k)) break;
        if (preburnersStep(k, w, balanced)) break;
    }
    // Reached without balance when the iterations run out, an attempt returns false or a step
    // stops the loop early. The result of settle then decides what finish is told.
    if (!balanced) balanced = settle(reach, w);
    finish(w, balanced);
}

} // namespace design
