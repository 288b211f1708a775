// Staged combustion with one preburner of either kind, and the full-flow
// cycle (an oxidizer-rich preburner on the whole oxidizer flow, a fuel-rich
// one on the whole fuel flow).
#include "flownet/StagedCombustion.h"

#include "flownet/Exception.h"
#include "util/LineEnd.h"
#include "util/Log.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace design {

using namespace staged;

namespace {

// The pointer is borrowed: the fluid at the port keeps the mixture, so a result must be used
// before the feed subsystem owning that port is replaced.
thermo::Mixture* mixtureAt(MassFlowPort* p) { return p->getFluid()->getMixture().get(); }

} // namespace

// Sends the cycle to its solver by which preburner slots are filled and whether their types match.
// A slot is tested for null before its type is read, and both feed records are required before the
// solvers below, which dereference them unchecked.
void StagedCombustionCycle::solveBipropStagedCombustionCycle()
{
    if (device1 && device2 && device1->type == device2->type) {
        solveBipropStagedCombustionCycle2();
        return;
    }
    if (!oxFeed || !fuelFeed) refuse("Staged-combustion cycle: it needs an oxidizer and a fuel feed record");
    if (device1 && device2) {
        log("%sFull-Flow Staged Combustion cycle.%s", EOL, EOL);
        solveFullFlow();
    } else if (device1) {
        log("%sStaged Combustion cycle with oxidizer-rich preburner.%s", EOL, EOL);
        solveSingle(true);
    } else if (device2) {
        log("%sStaged Combustion cycle with fuel-rich preburner.%s", EOL, EOL);
        solveSingle(false);
    } else {
        log("%sUnknown type of Staged Combustion cycle preburner!%s", EOL, EOL);
        refuse("Unknown type of Staged Combustion cycle preburner!");
    }
}

// Finds the two preburner pressures at which both turbine outlets meet the chamber pressure. Each
// evaluation rebuilds feeds and power subsystems at the present pressures; the loop then moves
// both pressures together, since the two sides exchange branch flows.
void StagedCombustionCycle::solveFullFlow()
{
    if (!turbine1 || !turbine2) refuse("Full-flow staged-combustion cycle: it needs two turbines");
    if (!fuelBranch1 || !oxBranch2) refuse("Full-flow staged-combustion cycle: a preburner feed branch is missing");
    Work w;
    // Both preburners start at twice the chamber pressure and each booster turbine at 0.1 % of its
    // side's flow, so the first evaluation has finite values everywhere.
    startValues(w);
    // Zero means not searched yet: it triggers the first estimate below and makes the search start
    // from a fixed fraction of the stoichiometric ratio instead of the previous ratio.
    ratio1 = ratio2 = 0;
    bool balanced = false;
    Reach reach;
    reach.n = 2;
    reach.device[0] = device1.get();
    reach.device[1] = device2.get();
    reach.evaluate = [&](int k) {
        // Must precede releasePower: it reads the pressure ratios and search slopes from turbines
        // the old power subsystems still own. It also copies the new preburner pressures into the
        // branch records the feeds are built from.
        beginIteration(k);
        log("Projected preburner pressure: p1=%f MPa, p2=%f MPa.%s", device1->p * 1e-6, device2->p * 1e-6, EOL);
        w.releasePower();
        // First pass: each main flow to its preburner, for the propellant
        // states the preburners receive. Both first branch flows are set
        // before either side is built: each side carries the other's branch.
        // The two sides and the two preburners' searches are independent:
        // each pair side by side.
        if (ratio1 == 0 && ratio2 == 0) {
            // Ratios are oxidizer over fuel, so the fuel branch divides and the oxidizer branch
            // multiplies. With 300 kg/s of oxidizer at ratio 60 the fuel branch takes 5 kg/s; with
            // 100 kg/s of fuel at ratio 0.5 the oxidizer branch takes 50 kg/s. Later iterations
            // skip this and begin with the branch flows they ended on.
            std::tie(ratio1, ratio2) = ofRatios(*device1, oxFeed->mixture.get(), fuelFeed->mixture.get(), *device2,
                                                oxFeed->mixture.get(), fuelFeed->mixture.get());
            fuelBranch1->m_dot = oxFeed->m_dot / ratio1;
            oxBranch2->m_dot = fuelFeed->m_dot * ratio2;
        }
        if (ratio1 == 0) {
            ratio1 = ofRatio(*device1, oxFeed->mixture.get(), fuelFeed->mixture.get());
            fuelBranch1->m_dot = oxFeed->m_dot / ratio1;
        }
        if (ratio2 == 0) {
            ratio2 = ofRatio(*device2, oxFeed->mixture.get(), fuelFeed->mixture.get());
            oxBranch2->m_dot = fuelFeed->m_dot * ratio2;
        }
        // Replacing a feed destroys its pumps, which is why the power subsystems had to be
        // released first.
        w.ox = oxidizerFeed(w.oxBoosterFlow);
        w.fuel = fuelFeedSystem(w.fuelBoosterFlow);
        solveFeeds(*w.ox, device1->p, *w.fuel, device2->p);
        // Now the mixtures come from the solved lines, in the state in which they reach the
        // preburners. They belong to the first-pass feeds, so both searches must end before those
        // are replaced below.
        std::tie(ratio1, ratio2) = ofRatios(*device1, mainMixture(*w.ox), mixtureAt(deviceFeed(*w.fuel, 0)), *device2,
                                            mixtureAt(deviceFeed(*w.ox, 0)), mainMixture(*w.fuel));
        fuelBranch1->m_dot = mainFlow(*w.ox) / ratio1;
        oxBranch2->m_dot = ratio2 * mainFlow(*w.fuel);
        // Second pass with the branch flows the preburners' ratios ask for.
        w.ox = oxidizerFeed(w.oxBoosterFlow);
        w.fuel = fuelFeedSystem(w.fuelBoosterFlow);
        solveFeeds(*w.ox, device1->p, *w.fuel, device2->p);
        log("Oxidizer feed subsystem solved.%s", EOL);
        log("Fuel feed subsystem solved.%s", EOL);
        log("(O/F)1=%f, (O/F)1=%f.%s", ratio1, ratio2, EOL);
        printFeeds(w);

        // Subsystem #1 burns the main oxidizer flow with the fuel branch and turns the oxidizer
        // pump; #2 mirrors it for the fuel pump. The final 1 gives each turbine the whole of its
        // preburner's gas.
        w.p1 = powerSystem(PowerSystem::createBipropPowerSystem("Staged Combustion Power Subsystem #1", p_c,
                                                                device1->sigma, w.ox->getFlowPath()->getOutletPort(-1),
                                                                deviceFeed(*w.fuel, 0), 1),
                           {{"turbo", OX_TURBINE, turbine1.get(), {w.ox->getFlowPath()->getPump(Pump::Role::MAIN)}}});
        w.p2 = powerSystem(PowerSystem::createBipropPowerSystem("Staged Combustion Power Subsystem #2", p_c,
                                                                device2->sigma, deviceFeed(*w.ox, 0),
                                                                w.fuel->getFlowPath()->getOutletPort(-1), 1),
                           {{"turbo", FUEL_TURBINE, turbine2.get(),
                             {w.fuel->getFlowPath()->getPump(Pump::Role::MAIN)}}});
        // Comes after the main turbines are added, because a shaft-driven boost pump is attached
        // to one of them, and before solving, so that its load or its branch turbine is included.
        // Without a boost pump the call does nothing.
        driveBoostPump(*w.p1, "turbo_out", *w.ox, oxBoost.get(), OX_TURBINE, OX_BOOSTER, w.oxBoosterFlow);
        driveBoostPump(*w.p2, "turbo_out", *w.fuel, fuelBoost.get(), FUEL_TURBINE, FUEL_BOOSTER, w.fuelBoosterFlow);
        w.startPower();
        // Each side gets a null estimate for the other's booster, so the two concurrent solves
        // write to different variables.
        sideBySide([&] { solveTurbines(*w.p1, {OX_TURBINE}, &w.oxBoosterFlow, nullptr); },
                   [&] { solveTurbines(*w.p2, {FUEL_TURBINE}, nullptr, &w.fuelBoosterFlow); });
        printPower(w);
    };
    reach.outlet = [&](unsigned i) { return outletPressure(i == 0 ? *w.p1 : *w.p2); };
    for (int k = 1; k <= maxIterations; ++k) {
        if (!attempt(reach, w, k)) break;
        // Ends the loop on balance, on divergence, or when the next pressure would pass the upper
        // limit or no iteration remains. With no earlier iterate the logarithmic rule applies: for
        // a 20 MPa chamber, 40 MPa giving 16 MPa at the outlet leads to 40 * (1 + ln 1.25), about
        // 48.9 MPa.
        if (preburnersStep(k, w, balanced)) break;
    }
    if (!balanced) balanced = settle(reach, w);
    // Moves the subsystems out of w into the cycle's own lists, so nothing may read them through w
    // afterwards.
    finish(w, balanced);
}

// Searches one preburner pressure. The rich propellant passes whole through the preburner, while
// the other goes to the chamber and gives up only a small branch; oxRich selects which side plays
// which part.
void StagedCombustionCycle::solveSingle(bool oxRich)
{
    GasGeneratorParameters* pb = oxRich ? device1.get() : device2.get();
    // Points at the record held in the cycle's branch list, so a flow written here is what the
    // next feed build of that side picks up.
    GasGeneratorBranchParameters* minor = oxRich ? fuelBranch1 : oxBranch2;
    if (!turbine1) refuse("Staged-combustion cycle: it needs turbine #1");
    if (!minor) refuse("Staged-combustion cycle: the preburner feed branch is missing");
    Work w;
    startValues(w);
    ratio1 = ratio2 = 0;
    // A reference to the member, not a copy: ofRatio reads the member to start its search from the
    // previous iteration's ratio.
    double& ratio = oxRich ? ratio1 : ratio2;
    // A parallel arrangement without a second turbine falls through to the single-turbine case.
    const bool parallelTurbines = turbine2 && arrangement == TurbineParameters::PARALLEL;
    Secant secant;
    bool balanced = false;
    Reach reach;
    reach.device[0] = pb;
    reach.evaluate = [&](int k) {
        beginIteration(k);
        log("Projected preburner pressure: p=%f MPa.%s", pb->p * 1e-6, EOL);
        w.releasePower();
        if (ratio == 0) {
            ratio = ofRatio(*pb, oxFeed->mixture.get(), fuelFeed->mixture.get());
            if (oxRich)
                minor->m_dot = oxFeed->m_dot / ratio;
            else
                minor->m_dot = fuelFeed->m_dot * ratio;
        }
        // The rich side's main flow goes to the preburner, the other side's to
        // the chamber: independent, so side by side.
        w.ox = oxidizerFeed(oxRich ? w.oxBoosterFlow : 0);
        // The side rebuilt further down is given no booster flow in this first pass; its estimate
        // enters with the second build.
        w.fuel = fuelFeedSystem(oxRich ? 0 : w.fuelBoosterFlow);
        sideBySide(
            [&] {
                solveOxidizerFeed(*w.ox, oxRich ? pb->p : oxFeed->p_outlet);
                log("Oxidizer feed subsystem solved.%s", EOL);
            },
            [&] {
                solveFuelFeed(*w.fuel, oxRich ? fuelFeed->p_outlet : pb->p);
                log("Fuel feed subsystem solved.%s", EOL);
            });
        // The minor side again, with the branch flow of the preburner's ratio.
        if (oxRich) {
            // Read from the first-pass fuel feed before it is replaced. The rich side needs no
            // second solve, because the corrected branch flow lies on the other propellant's line.
            ratio = ofRatio(*pb, mainMixture(*w.ox), mixtureAt(deviceFeed(*w.fuel, 0)));
            minor->m_dot = mainFlow(*w.ox) / ratio;
            w.fuel = fuelFeedSystem(w.fuelBoosterFlow);
            solveFuelFeed(*w.fuel, fuelFeed->p_outlet);
        } else {
            ratio = ofRatio(*pb, mixtureAt(deviceFeed(*w.ox, 0)), mainMixture(*w.fuel));
            minor->m_dot = mainFlow(*w.fuel) * ratio;
            w.ox = oxidizerFeed(w.oxBoosterFlow);
            solveOxidizerFeed(*w.ox, oxFeed->p_outlet);
        }
        printFeeds(w);
        log("(O/F)=%f%s", ratio, EOL);

        // Ports and pumps are fetched only now, since the rebuild above destroyed those of one
        // first-pass feed.
        MassFlowPort* oxIn = oxRich ? w.ox->getFlowPath()->getOutletPort(-1) : deviceFeed(*w.ox, 0);
        MassFlowPort* fuelIn = oxRich ? deviceFeed(*w.fuel, 0) : w.fuel->getFlowPath()->getOutletPort(-1);
        Pump* oxPump = w.ox->getFlowPath()->getPump(Pump::Role::MAIN);
        Pump* fuelPump = w.fuel->getFlowPath()->getPump(Pump::Role::MAIN);
        const double Nox = oxPump->getNetPower(), Nf = fuelPump->getNetPower();
        auto biprop = [&](const char* name, double share) {
            return PowerSystem::createBipropPowerSystem(name, p_c, pb->sigma, oxIn, fuelIn, share);
        };
        if (parallelTurbines) {
            // Turbine #1 drives the oxidizer pump here as in every other
            // arrangement; the gas is shared by the pumps' powers.
            split = Nf / (Nox + Nf);
            // With 30 MW for the oxidizer pump and 10 MW for the fuel pump, split is 0.25 and
            // turbine #1 gets 0.75 of the gas. Only the main pumps' powers count here, not those
            // of the boost pumps.
            w.p1 = powerSystem(biprop("Staged Combustion Power Subsystem #1", 1 - split),
                               {{"turbo", OX_TURBINE, turbine1.get(), {oxPump}}});
            w.p2 = powerSystem(biprop("Staged Combustion Power Subsystem #2", split),
                               {{"turbo", FUEL_TURBINE, turbine2.get(), {fuelPump}}});
            driveBoostPump(*w.p1, "turbo_out", *w.ox, oxBoost.get(), OX_TURBINE, OX_BOOSTER, w.oxBoosterFlow);
            driveBoostPump(*w.p2, "turbo_out", *w.fuel, fuelBoost.get(), FUEL_TURBINE, FUEL_BOOSTER, w.fuelBoosterFlow);
            w.startPower();
            sideBySide([&] { solveTurbines(*w.p1, {OX_TURBINE}, &w.oxBoosterFlow, nullptr); },
                       [&] { solveTurbines(*w.p2, {FUEL_TURBINE}, nullptr, &w.fuelBoosterFlow); });
        } else {
            // A reference to the slot in w, so that starting, printing, the outlet reading and
            // finish all find the subsystem there; the other slot stays null.
            std::unique_ptr<PowerSystem>& s = oxRich ? w.p1 : w.p2;
            const char* last = "turbo";
            if (turbine2) {
                // The automatic order puts the turbine of the more demanding pump first and is
                // decided afresh in each evaluation; equal powers put the fuel turbine first, as
                // does any other arrangement that reaches this point.
                const bool oxFirst = arrangement == TurbineParameters::SERIAL_OX_FUEL ||
                                     (arrangement == TurbineParameters::SERIAL_AUTO && Nox > Nf);
                const Stage t1{"turbo1", OX_TURBINE, turbine1.get(), {oxPump}};
                const Stage t2{"turbo2", FUEL_TURBINE, turbine2.get(), {fuelPump}};
                s = oxFirst ? powerSystem(biprop("Staged Combustion Power Subsystem", 1), {t1, t2})
                            : powerSystem(biprop("Staged Combustion Power Subsystem", 1), {t2, t1});
                // Gas-driven boosters branch off behind the second turbine, so its name has to
                // follow the chosen order. The gas injector's drop likewise comes from the last
                // stage's record.
                last = oxFirst ? "turbo2" : "turbo1";
                const std::string exhaust = std::string(last) + "_out";
                driveBoostPump(*s, exhaust, *w.ox, oxBoost.get(), OX_TURBINE, OX_BOOSTER, w.oxBoosterFlow);
                driveBoostPump(*s, exhaust, *w.fuel, fuelBoost.get(), FUEL_TURBINE, FUEL_BOOSTER, w.fuelBoosterFlow);
                w.startPower();
                // Solved in the order of the gas flow, because the second turbine receives what
                // the first has expanded.
                if (oxFirst)
                    solveTurbines(*s, {OX_TURBINE, FUEL_TURBINE}, &w.oxBoosterFlow, &w.fuelBoosterFlow);
                else
                    solveTurbines(*s, {FUEL_TURBINE, OX_TURBINE}, &w.oxBoosterFlow, &w.fuelBoosterFlow);
            } else {
                // One shaft carries both main pumps, and shaft-driven boost pumps of either side
                // join it through the same role.
                s = powerSystem(biprop("Staged Combustion Power Subsystem", 1),
                                {{"turbo", BOTH_TURBINE, turbine1.get(), {oxPump, fuelPump}}});
                driveBoostPump(*s, "turbo_out", *w.ox, oxBoost.get(), BOTH_TURBINE, OX_BOOSTER, w.oxBoosterFlow);
                driveBoostPump(*s, "turbo_out", *w.fuel, fuelBoost.get(), BOTH_TURBINE, FUEL_BOOSTER,
                               w.fuelBoosterFlow);
                w.startPower();
                solveTurbines(*s, {BOTH_TURBINE}, &w.oxBoosterFlow, &w.fuelBoosterFlow);
            }
        }
        printPower(w);
    };
    // With two parallel outlets the lower one counts, as it is the one that may fall short of the
    // chamber.
    reach.outlet = [&](unsigned) {
        if (parallelTurbines) return std::min(outletPressure(*w.p1), outletPressure(*w.p2));
        return outletPressure(oxRich ? *w.p1 : *w.p2);
    };
    for (int k = 1; k <= maxIterations; ++k) {
        if (!attempt(reach, w, k)) break;
        if (parallelTurbines) {
            const bool b1 = isBalanced(*w.p1), b2 = isBalanced(*w.p2);
            const double o1 = outletPressure(*w.p1), o2 = outletPressure(*w.p2);
            record({pb->p}, {std::min(o1, o2)});
            // One preburner pressure for two outlets: balanced when both
            // meet the chamber, or one does and the other has pressure to spare.
            if ((b1 && b2) || (b1 && o2 > p_c) || (b2 && o1 > p_c)) {
                balanced = true;
                break;
            }
            if (diverging()) break;
            // The larger update follows the weaker outlet. For a 10 MPa chamber and 20 MPa in the
            // preburner, outlets of 9 and 11 MPa ask for about 22.1 and 18.1 MPa, and 22.1 is
            // taken.
            const double next = std::max(logUpdate(pb->p, o1), logUpdate(pb->p, o2));
            // Tested before the assignment, so on stopping the preburner keeps the pressure its
            // subsystems were solved with.
            if (stop(k, next)) break;
            pb->p = next;
        } else {
            // From the second step on this is a secant through the last two iterates: 20 MPa
            // giving 9 and 22 MPa giving 9.8, for a 10 MPa chamber, lead to 22 + 2 * 0.2 / 0.8 =
            // 22.5 MPa.
            if (preburnerStep(k, oxRich ? *w.p1 : *w.p2, pb->p, secant, balanced)) break;
        }
    }
    if (!balanced) balanced = settle(reach, w);
    finish(w, balanced);
}

} // namespace design
