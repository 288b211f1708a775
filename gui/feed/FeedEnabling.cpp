#include "FeedEnabling.h"

namespace {

constexpr int stagedCombustion = 1;
constexpr int fullFlowStagedCombustion = 2;
constexpr int expander = 3;

// Turbine arrangements (turbineConnectionItems).
constexpr int serialOxidizerFirst = 1;
constexpr int serialFuelFirst = 2;

constexpr int mainGasTurbine = 2;

} // namespace

FeedEnabling feedEnabling(const FeedChoices& given)
{
    FeedChoices c = given;
    FeedEnabling e;
    const bool staged = c.cycle == stagedCombustion || c.cycle == fullFlowStagedCombustion;

    // Devices: a staged cycle takes its preburner pressure from the balance.
    if (c.cycle != expander) {
        if (c.oneDevice) {
            e.device[0] = {true, true, !staged, true};
        } else if (c.twoDevices) {
            const bool type = c.cycle != fullFlowStagedCombustion;
            e.device[0] = e.device[1] = {type, true, !staged, true};
            e.selectTwoTurbopumps = true;
            c.oneTurbopump = false;
            c.twoTurbopumps = true;
        }
    }

    // Turbopumps, the branch lists and the chamber injector of the turbine gas.
    const bool turbopumps = c.oneTurbopump || c.twoTurbopumps;
    if (turbopumps) {
        e.pressureRatioLabel = true;
        e.branches = true;
        e.turbine[0].pressureRatio = e.turbine[0].efficiency = e.turbine[0].speed = true;
        if (c.twoTurbopumps) {
            e.turbine[1].pressureRatio = e.turbine[1].efficiency = e.turbine[1].speed = true;
            e.arrangement = !c.twoDevices;
        }
        e.chamberInjectorBox = staged;
        if (staged && c.chamberInjector) {
            if (c.oneTurbopump) {
                e.turbine[0].injector = true;
            } else {
                e.turbine[0].injector = c.arrangement != serialOxidizerFirst;
                e.turbine[1].injector = c.arrangement != serialFuelFirst;
            }
        }
    }

    // Booster and kick pumps.
    if (turbopumps) {
        e.boosterBox = true;
        e.boosterInputs = e.boosterSpeed = c.booster;
        e.boosterTurbine = c.booster && c.boosterDrive != mainGasTurbine;
        e.kickPumpBox = true;
        e.kickPumpInputs = c.kickPump;
        e.namedKickPump = true;
    }

    // Rotational speeds matter only to the dry-mass estimate.
    if (c.estimateDryMass && turbopumps) {
        e.speedLabel = true;
        e.turbine[0].speed = true;
        e.turbine[1].speed = c.twoTurbopumps;
    } else {
        e.speedLabel = false;
        e.turbine[0].speed = e.turbine[1].speed = false;
        e.boosterSpeed = false;
    }

    // The staged and expander cycles find the turbine pressure ratio themselves.
    if (staged || c.cycle == expander) {
        e.pressureRatioLabel = false;
        e.turbine[0].pressureRatio = e.turbine[1].pressureRatio = false;
    }
    return e;
}
