#include "Support.h"

#include "input/ConfigFile.h"
#include "input/Exception.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace thermo::input;
using inputtest::InputTest;

// Getters of members that are not held log their line and throw code 2;
// indexes at or beyond a list's end throw code 6. Nothing is created.
TEST_F(InputTest, AbsentMembersAndIndexesOutOfRange)
{
    struct Case {
        std::function<void()> get;
        unsigned code;
        const char* line; // null: any line
    };
    ConfigFile project;
    ChamberCooling cooling;
    cooling.addFilmSlot();
    ChannelJacketDesign channels;
    TubularJacketDesign tubes;
    RadiationCooling radiation;
    TurbopumpFeedSystem turbopump;
    PropellantFeedSystem feed;
    ChamberFeedSubsystemParameters line("oxidizerFeedSystem");
    GasGeneratorBranchParameters branch;
    BoostPumpParameters pump("boosterPump");
    GasGeneratorParameters generator;
    TurbineParameters turbine;
    const std::vector<Case> cases = {
        {[&] { project.getChamberCooling(); }, 2, "Could not obtain ChamberCooling: NULL pointer\n"},
        {[&] { radiation.getId(); }, 2, "Could not obtain section ID: NULL pointer\n"},
        {[&] { radiation.getWallMaterialName(); }, 2, "Could not obtain wall material name: NULL pointer\n"},
        {[&] { radiation.getLambdaUnit(false); }, 2, "Could not obtain lambda unit: NULL pointer\n"},
        {[&] { radiation.getInsulationLambdaUnit(true); }, 2,
         "Could not obtain insulation Lambda unit: NULL pointer\n"},
        {[&] { radiation.getInsulationH(Length::mm); }, 2, "Could not obtain insulation thickness: NULL pointer\n"},
        {[&] { tubes.getDmin(true); }, 2, "Could not obtain dmin: NULL pointer\n"},
        {[&] { tubes.getD2Unit(true); }, 2, "Could not obtain d2 unit: NULL pointer\n"},
        {[&] { channels.getN(); }, 2, "Could not obtain n: NULL pointer\n"},
        {[&] { channels.getB2(Length::mm); }, 2, "Could not obtain b2: NULL pointer\n"},
        {[&] { channels.getRibsLambda(true); }, 2, "Could not obtain ribs lambda: NULL pointer\n"},
        {[&] { channels.getCoolantFrom(); }, 2, "Could not obtain coolant source: NULL pointer\n"},
        {[&] { feed.getTurbopumpFeedSystemCycle(); }, 2,
         "Could not obtain turbopump propellant feed system cycle: NULL pointer\n"},
        {[&] { feed.getPressurizedFeedSystemType(); }, 2,
         "Could not obtain type of gas-pressurized propellant feed system: NULL pointer\n"},
        {[&] { turbopump.getFuelFeedSystem(); }, 2, "Could not obtain pFuelFeedSystem: NULL pointer\n"},
        {[&] { turbopump.getGG2(); }, 2, "Could not obtain pGG2: NULL pointer\n"},
        {[&] { turbopump.getOxidizerGGBranch1(); }, 2, "Could not obtain pOxidizerGGBranch1: NULL pointer\n"},
        {[&] { turbopump.getTurbine1(); }, 2, "Could not obtain pTurbine1: NULL pointer\n"},
        {[&] { turbopump.getFuelBoostPump(); }, 2, "Could not obtain pFuelBoostPump: NULL pointer\n"},
        {[&] { line.getInjectorDp(true); }, 2, "Could not obtain pInjectorDp: NULL pointer\n"},
        {[&] { line.getCoolingDtUnit(true); }, 2, "Could not obtain pCoolingDt unit: NULL pointer\n"},
        {[&] { line.getPumpEta(); }, 2, "Could not obtain pPumpEta: NULL pointer\n"},
        {[&] { branch.getConnectTo(); }, 2, "Could not obtain pConnectTo: NULL pointer\n"},
        {[&] { branch.getPipeDpUnit(false); }, 2, "Could not obtain pPipeDp unit: NULL pointer\n"},
        {[&] { branch.getFixedPi(); }, 2, "Could not obtain pFixedPi: NULL pointer\n"},
        {[&] { pump.getRotationalSpeed(true); }, 2, "Could not obtain pRotationalSpeed: NULL pointer\n"},
        {[&] { pump.getHydraulicTurbine(); }, 2, "Could not obtain pHydraulicTurbine: NULL pointer\n"},
        {[&] { generator.getSigma(); }, 2, "Could not obtain pSigma: NULL pointer\n"},
        {[&] { generator.getTmaxUnit(false); }, 2, "Could not obtain pTmax unit: NULL pointer\n"},
        {[&] { turbine.getPi(); }, 2, "Could not obtain pPi: NULL pointer\n"},
        {[&] { cooling.getSection(0); }, 6, nullptr},
        {[&] { cooling.getFilmSlot(1); }, 6, nullptr},
        {[&] { cooling.getFilmSlot(0).getCoolant(0); }, 6, nullptr},
        {[&] { channels.getCoolant(0); }, 6, nullptr},
        {[&] { turbopump.getOxidizerBranch(0); }, 6, nullptr},
        {[&] {
             feed.setPressurizedFeedSystem(PressurizedFeedSystem::BY_STORED_GAS);
             feed.getPressurizedFeedSystem().getFuelBranch(3);
         },
         6, nullptr},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        clearLog();
        try {
            cases[i].get();
            ADD_FAILURE() << "no failure";
        } catch (const Exception& e) {
            EXPECT_EQ(e.getType(), cases[i].code);
        }
        if (cases[i].line) {
            EXPECT_EQ(logged(), cases[i].line);
        }
    }
    EXPECT_FALSE(project.isChamberCooling());
    EXPECT_FALSE(channels.isNSet());
    EXPECT_FALSE(turbopump.isGG2());
}

} // namespace
