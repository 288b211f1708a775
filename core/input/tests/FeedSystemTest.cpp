#include "DescribeProject.h"
#include "Support.h"

#include "input/Exception.h"
#include "input/PropellantFeedSystem.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace thermo::input;
using inputtest::describe;
using inputtest::hasKey;
using inputtest::InputTest;

// A coolant's temperature rise is a difference: no offsets between units.
TEST_F(InputTest, TemperatureRiseIsADifference)
{
    struct Case {
        double value;
        Temperature::UNITS unit;
        double kelvin;
        double fahrenheit;
    };
    const std::vector<Case> cases = {
        {10.0, Temperature::K, 10.0, 18.0}, {10.0, Temperature::C, 10.0, 18.0}, {18.0, Temperature::F, 10.0, 18.0},
        {18.0, Temperature::R, 10.0, 18.0}, {-5.0, Temperature::C, -5.0, -9.0}, {0.0, Temperature::K, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " " + Temperature::unitToRaw(c.unit));
        // Given to a setter: converted into the unit held (K for a new member).
        ChamberFeedSubsystemParameters line("oxidizerFeedSystem");
        line.setCoolingDt(c.value, c.unit, false);
        EXPECT_EQ(line.getCoolingDtUnit(false), Temperature::K);
        EXPECT_NEAR(line.getCoolingDt(true), c.kelvin, 1e-12);
        EXPECT_NEAR(line.getCoolingDt(Temperature::F), c.fahrenheit, 1e-12);
        // Read from a file: held in the file's unit. Every rise, zero too, is written back.
        auto config = parse("coolingTemperatureRise : { value = " + std::to_string(c.value) + "; unit = \"" +
                            Temperature::unitToRaw(c.unit) + "\"; };");
        BranchParameters branch;
        branch.read(config->getRoot());
        EXPECT_EQ(branch.getCoolingDtUnit(false), c.unit);
        EXPECT_NEAR(branch.getCoolingDt(true), c.kelvin, 1e-12);
        EXPECT_NEAR(branch.getCoolingDt(Temperature::C), c.kelvin, 1e-12);
        BranchParameters back;
        roundTrip(branch, back, false);
        ASSERT_TRUE(back.isCoolingDtSet());
        EXPECT_EQ(describe(back), describe(branch));
    }
}

// The texts of the feed records' kinds: accepted spellings, the text written
// back, and refused ones.
TEST_F(InputTest, FeedKindTexts)
{
    struct Case {
        const char* name;
        std::function<int(const libconfig::Setting&, std::string&)> read; // the code and the text written back
        const char* file;
        int code;
        const char* written; // null: refused, with this log line
        const char* log;
    };
    auto turbopump = [](const libconfig::Setting& root, std::string& text) {
        TurbopumpFeedSystem r;
        r.read(root);
        text = writtenText(r, true);
        return int(r.getCycle());
    };
    auto pressurized = [](const libconfig::Setting& root, std::string& text) {
        PressurizedFeedSystem r;
        r.read(root);
        text = writtenText(r, true);
        return int(r.getType());
    };
    auto generator = [](const libconfig::Setting& root, std::string& text) {
        GasGeneratorParameters r;
        r.read(root);
        text = writtenText(r, true);
        return int(r.getType());
    };
    auto turbine = [](const libconfig::Setting& root, std::string& text) {
        TurbineParameters r;
        r.read(root);
        text = writtenText(r, true);
        return int(r.getType());
    };
    const std::vector<Case> cases = {
        {"cycle by abbreviation", turbopump, "turbopumpFeedSystem : { cycle = \"FFSC\"; };", 2,
         "cycle = \"full-flow staged combustion\";", nullptr},
        {"expander", turbopump, "turbopumpFeedSystem : { cycle = \"expander\"; };", 3, "cycle = \"expander\";",
         nullptr},
        {"cycle not a string", turbopump, "turbopumpFeedSystem : { cycle = 1; };", 0, "cycle = \"gas generator\";",
         nullptr},
        {"cycle in capitals", turbopump, "turbopumpFeedSystem : { cycle = \"Expander\"; };", 0, nullptr,
         "Could not convert string to turbopump propellant feed system: unknown type Expander\n"},
        {"pressurization", pressurized, "gasPressurizedFeedSystem : { type = \"by_vaporized_propellant\"; };", 1,
         "type = \"by vaporized propellant\";", nullptr},
        {"pressurization unknown", pressurized, "gasPressurizedFeedSystem : { type = \"gas\"; };", 0, nullptr,
         "Could not convert string to pressurized feed system type: unknown type gas\n"},
        {"gas generator without type", generator, "", 1, "ggType = \"fuel-rich\";", nullptr},
        {"gas generator oxidizer-rich", generator, "ggType = \"oxidizerRich\";", 0, "ggType = \"oxidizer-rich\";",
         nullptr},
        {"gas generator unknown", generator, "ggType = \"rich\";", 0, nullptr,
         "Could not convert string to gas generator type: unknown type rich\n"},
        {"turbines automatic", turbine, "ggType = \"serial,auto\";", 0, "ggType = \"serial\";", nullptr},
        {"turbines parallel", turbine, "ggType = \"parallel\";", 3, "ggType = \"parallel\";", nullptr},
        {"turbine with a gas generator's type", turbine, "ggType = \"fuel-rich\";", 0, nullptr,
         "Could not convert string to turbine connection type: unknown type fuel-rich\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearLog();
        auto config = parse(c.file);
        std::string text;
        if (!c.written) {
            try {
                c.read(config->getRoot(), text);
                ADD_FAILURE() << "read";
            } catch (const Exception& e) {
                EXPECT_EQ(e.getType(), 5u);
            }
            EXPECT_EQ(logged(), c.log);
            continue;
        }
        EXPECT_EQ(c.read(config->getRoot(), text), c.code);
        EXPECT_NE(text.find(c.written), std::string::npos) << text;
    }
}

// Records the file cannot hold are reported, not dropped silently.
TEST_F(InputTest, UnwritableFeedRecordsAreReported)
{
    struct Case {
        const char* name;
        std::function<void(TurbopumpFeedSystem&)> fill;
        std::vector<std::string> written;
        std::vector<std::string> left;
        const char* warning;
    };
    const std::vector<Case> cases = {
        {"everything in its place",
         [](TurbopumpFeedSystem& r) {
             r.setOxidizerFeedSystem(new ChamberFeedSubsystemParameters("oxidizerFeedSystem"));
             r.setOxidizerBoostPump(new BoostPumpParameters("boosterPump"));
             r.setGG1(new GasGeneratorParameters);
             r.setGG2(new GasGeneratorParameters);
             r.setFuelGGBranch2(new GasGeneratorBranchParameters("to gas generator 2"));
             r.setTurbine1(new TurbineParameters);
             r.setTurbine2(new TurbineParameters);
         },
         {"gasGenerators", "turbines", "boosterPump", "fuelFeedSystem"}, {}, ""},
        {"gas generator 2 alone", [](TurbopumpFeedSystem& r) { r.setGG2(new GasGeneratorParameters); }, {},
         {"gasGenerators"}, "Gas generator 2 is not written: gas generator 1 is not defined\n"},
        {"a gas generator's branch alone",
         [](TurbopumpFeedSystem& r) { r.setOxidizerGGBranch1(new GasGeneratorBranchParameters); }, {},
         {"gasGenerators", "oxidizerFeedSystem"},
         "The feed branches of a gas generator are not written: gas generator 1 is not defined\n"},
        {"turbine 2 alone", [](TurbopumpFeedSystem& r) { r.setTurbine2(new TurbineParameters); }, {}, {"turbines"},
         "Turbine 2 is not written: turbine 1 is not defined\n"},
        {"boost pump and branch without their line",
         [](TurbopumpFeedSystem& r) {
             r.setFuelBoostPump(new BoostPumpParameters("boosterPump"));
             r.addFuelBranch(new BranchParameters("bleed"));
         },
         {}, {"fuelFeedSystem", "boosterPump", "branches"},
         "The boost pump and branches of fuelFeedSystem are not written: its feed line is not defined\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearLog();
        TurbopumpFeedSystem r;
        c.fill(r);
        const std::string text = writtenText(r, true);
        for (const std::string& key : c.written) EXPECT_TRUE(hasKey(text, key)) << key << " in\n" << text;
        for (const std::string& key : c.left) EXPECT_FALSE(hasKey(text, key)) << key << " in\n" << text;
        EXPECT_EQ(warned(), c.warning);
    }

    clearLog();
    auto config =
        parse("turbopumpFeedSystem : { gasGenerators = ( { sigma = 0.1; }, { sigma = 0.2; }, { sigma = 0.3; } );"
              " turbines = ( { }, { ggType = \"parallel\"; }, { }, { } ); };");
    TurbopumpFeedSystem r;
    r.read(config->getRoot());
    EXPECT_DOUBLE_EQ(r.getGG2().getSigma(), 0.2);
    EXPECT_EQ(r.getTurbine2().getType(), TurbineParameters::PARALLEL);
    EXPECT_EQ(warned(), "Ignoring 1 gas generators beyond the second: a turbopump feed system holds two at most\n"
                        "Ignoring 2 turbines beyond the second: a turbopump feed system holds two at most\n");
}

TEST_F(InputTest, FeedSystemKinds)
{
    // A file naming both kinds holds the gas-pressurized one.
    auto config = parse("propelantFeedSystem : { turbopumpFeedSystem : { cycle = \"SC\"; };"
                        " gasPressurizedFeedSystem : { type = \"byStoredGas\"; }; estimateDryMass = true; };");
    PropellantFeedSystem both;
    both.read(config->getRoot());
    EXPECT_TRUE(both.isPressurizedFeedSystemSet());
    EXPECT_FALSE(both.isTurbopumpFeedSystemSet());
    EXPECT_TRUE(both.isEstimateDryMass());
    EXPECT_EQ(warned(), "Ignoring turbopumpFeedSystem: the project's feed system is gas-pressurized\n");
    EXPECT_FALSE(hasKey(writtenText(both, true), "turbopumpFeedSystem"));

    // Choosing a kind keeps a held record of that kind with all it holds.
    PropellantFeedSystem r;
    r.setTurbopumpFeedSystem(TurbopumpFeedSystem::GAS_GENERATOR);
    r.getTurbopumpFeedSystem().setGG1(new GasGeneratorParameters);
    r.getTurbopumpFeedSystem().addOxidizerBranch(new BranchParameters("bleed"));
    r.setTurbopumpFeedSystem(TurbopumpFeedSystem::STAGED_COMBUSTION);
    EXPECT_EQ(r.getTurbopumpFeedSystemCycle(), TurbopumpFeedSystem::STAGED_COMBUSTION);
    EXPECT_TRUE(r.getTurbopumpFeedSystem().isGG1());
    EXPECT_EQ(r.getTurbopumpFeedSystem().getOxidizerBranch(0).getName(), "bleed");
    r.getTurbopumpFeedSystem().reset();
    EXPECT_EQ(r.getTurbopumpFeedSystemCycle(), TurbopumpFeedSystem::STAGED_COMBUSTION);
    EXPECT_FALSE(r.getTurbopumpFeedSystem().isGG1());
    EXPECT_EQ(r.getTurbopumpFeedSystem().getOxidizerBranchesListSize(), 0u);
    r.setPressurizedFeedSystem(PressurizedFeedSystem::BY_CHEMICALLY_GENERATED_GAS);
    EXPECT_FALSE(r.isTurbopumpFeedSystemSet());
    EXPECT_EQ(r.getPressurizedFeedSystemType(), PressurizedFeedSystem::BY_CHEMICALLY_GENERATED_GAS);
    r.setEstimateDryMass(true);
    r.clear();
    EXPECT_FALSE(r.isPressurizedFeedSystemSet());
    EXPECT_FALSE(r.isEstimateDryMass());
}

TEST_F(InputTest, FeedRecordResets)
{
    BoostPumpParameters pump("boosterPump");
    pump.setInletPressure(45.0, Pressure::psi, false);
    pump.setPumpEta(0.5);
    pump.reset();
    EXPECT_DOUBLE_EQ(pump.getInletPressure(false), 0.3);
    EXPECT_EQ(pump.getInletPressureUnit(false), Pressure::MPa);
    EXPECT_FALSE(pump.isPumpEtaSet());

    ChamberFeedSubsystemParameters line("fuelFeedSystem");
    line.setInletPressure(45.0, Pressure::psi, false);
    line.setInjectorMu(0.6);
    line.setValveDp(1.0, Pressure::bar, false);
    line.reset();
    EXPECT_EQ(line.getInletPressureUnit(false), Pressure::psi);
    EXPECT_DOUBLE_EQ(line.getInletPressure(true), 0.3e6);
    EXPECT_FALSE(line.isInjectorMuSet());
    EXPECT_FALSE(line.isValveDpSet());

    GasGeneratorBranchParameters branch("to gas generator");
    branch.setPipeDp(1.0, Pressure::MPa, false);
    branch.setInjectorDp(1.0, Pressure::MPa, false);
    branch.setMdot(0.1);
    BranchParameters& asBranch = branch;
    asBranch.reset();
    EXPECT_EQ(branch.getName(), "to gas generator");
    EXPECT_FALSE(branch.isPipeDpSet());
    EXPECT_FALSE(branch.isInjectorDpSet());
    EXPECT_FALSE(branch.isMdotSet());

    GasGeneratorParameters generator;
    generator.setType(GasGeneratorParameters::OXIDIZER_RICH);
    generator.setTmax(1000.0, Temperature::C, false);
    EXPECT_DOUBLE_EQ(generator.getTmax(false), 1273.15);
    EXPECT_EQ(generator.getTmaxUnit(false), Temperature::K);
    generator.reset();
    EXPECT_EQ(generator.getType(), GasGeneratorParameters::FUEL_RICH);
    EXPECT_FALSE(generator.isTmaxSet());

    TurbineParameters turbine;
    turbine.setType(TurbineParameters::PARALLEL);
    turbine.setRotationalSpeed(3000.0, RotationalSpeed::rpm, false);
    EXPECT_NEAR(turbine.getRotationalSpeed(true), 314.159265358979, 1e-9);
    turbine.reset();
    EXPECT_EQ(turbine.getType(), TurbineParameters::PARALLEL);
    EXPECT_FALSE(turbine.isRotationalSpeedSet());
}

} // namespace
