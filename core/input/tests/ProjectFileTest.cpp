#include "DescribeProject.h"
#include "ProjectFiles.h"

#include "input/ConfigFile.h"
#include "input/ConfigText.h"
#include "input/Exception.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace thermo::input;
using inputtest::describe;
using inputtest::fixture;
using inputtest::flattened;
using inputtest::ProjectFileTest;
using inputtest::slurp;

const char* const minimalProject = R"cfg(version = 1.3;
combustionChamberConditions : { pressure : { value = 7.0; unit = "MPa"; }; };
nozzleFlow : { nozzleExitConditions : { areaRatio = 40.0; }; };
propellant : { components : {
  ratio : { value = 2.6; unit = "O/F"; };
  oxidizer = ( { name = "O2(L)"; massFraction = 1.0; } );
  fuel = ( { name = "RP-1"; massFraction = 1.0; } ); }; };
)cfg";

std::string withVersion(const std::string& version)
{
    std::string text = minimalProject;
    return text.replace(text.find("1.3"), 3, version);
}

// A project read, written (with every value, then without the defaults) and
// read back describes alike; with every value, the file written holds the
// same settings as the fixture itself, which holds every key a write gives.
TEST_F(ProjectFileTest, FixturesSurviveWritingAndReadingBack)
{
    for (const char* name : {"turbopump.cfg", "alternatives.cfg"}) {
        SCOPED_TRACE(name);
        ConfigFile original(fixture(name).c_str());
        original.read();
        EXPECT_NO_THROW(original.validate());
        for (bool all : {true, false}) {
            SCOPED_TRACE(all ? "all values" : "defaults left out");
            const std::string copy = path(all ? "all.cfg" : "changed.cfg");
            original.write(copy.c_str(), all);
            EXPECT_STREQ(original.getPath(), fixture(name).c_str());
            ConfigFile back(copy.c_str());
            back.read();
            EXPECT_EQ(describe(back), describe(original)) << slurp(copy);
            if (all) {
                EXPECT_EQ(flattened(copy), flattened(fixture(name)));
            }
        }
    }
    EXPECT_EQ(logged(), "");
    EXPECT_EQ(warned(), "");
}

// Floats are written with every digit they need to read back exactly, and
// in a float's form; strings with the escapes libconfig reads.
TEST_F(ProjectFileTest, SettingsAreWrittenExactly)
{
    struct Case {
        double value;
        const char* text; // null: any text that reads back
    };
    const std::vector<Case> cases = {
        {40.0, "40.0"}, {0.0005, "0.0005"}, {0.1 + 0.2, "0.30000000000000004"}, {-0.0, "-0.0"},
        {1e300, "1e+300"}, {1.0 / 3.0, "0.3333333333333333"}, {6894.75729316836, "6894.75729316836"},
        {123456789012345678.0, nullptr}, {4.9e-324, nullptr}, {-2.5e-7, nullptr},
    };
    libconfig::Config config;
    libconfig::Setting& root = config.getRoot();
    for (std::size_t i = 0; i < cases.size(); ++i)
        root.add("x" + std::to_string(i), libconfig::Setting::TypeFloat) = cases[i].value;
    root.add("text", libconfig::Setting::TypeString) = "quote \" back\\slash\ttab\nline \x01 \xC2\xB7";
    const std::string text = thermo::input::detail::configText(root);
    auto back = InputTest::parse(text);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].value);
        const libconfig::Setting& s = back->getRoot()[("x" + std::to_string(i)).c_str()];
        ASSERT_EQ(s.getType(), libconfig::Setting::TypeFloat) << text;
        EXPECT_EQ(static_cast<double>(s), cases[i].value);
        EXPECT_EQ(std::signbit(static_cast<double>(s)), std::signbit(cases[i].value));
        if (cases[i].text) {
            EXPECT_NE(text.find("x" + std::to_string(i) + " = " + cases[i].text + ";\n"), std::string::npos) << text;
        }
    }
    EXPECT_STREQ(back->getRoot()["text"].c_str(), root["text"].c_str());
}

TEST_F(ProjectFileTest, CopyIsDeepAndOutlivesItsSource)
{
    auto source = std::make_unique<ConfigFile>(fixture("turbopump.cfg").c_str());
    source->read();
    const std::string before = describe(*source);
    ConfigFile copy(*source);
    EXPECT_STREQ(copy.getPath(), source->getPath());
    source->getChamberCooling().getSection(0).setLocation(1.0, Length::m, false);
    source->getChamberCooling().getFilmSlot(0).getCoolant(0).setMf(0.5);
    TurbopumpFeedSystem& feed = source->getPropellantFeedSystem().getTurbopumpFeedSystem();
    feed.getOxidizerBranch(0).setName("changed");
    feed.getGG1().setSigma(0.5);
    feed.getOxidizerBoostPump().deletePumpEta();
    source->getPropellant().getFuel(0).setMf(0.1);
    source->getNozzleFlowOptions().getSection(0).setPressureRatio(2.0);
    source->deleteChamberCooling();
    source.reset();
    EXPECT_EQ(describe(copy), before);
}

// A read that fails leaves the project it was to fill as it was.
TEST_F(ProjectFileTest, FailedReadsReportAndChangeNothing)
{
    struct Case {
        const char* name;
        const char* text; // null: no file at all
        unsigned code;
        std::function<std::string(const std::string& path)> logLine;
        const char* inMessage;
    };
    const std::vector<Case> cases = {
        {"missing file", nullptr, 0,
         [](const std::string& p) { return "Could not load configuration file " + p + "\n"; }, "no such file"},
        {"newer version", "1.4", 1,
         [](const std::string&) {
             return std::string("Incorrect version of configuration file 1.4; expected v.1.3\n");
         },
         "Incorrect version"},
        {"newer version as an integer", "2", 1,
         [](const std::string&) {
             return std::string("Incorrect version of configuration file 2.0; expected v.1.3\n");
         },
         "Incorrect version"},
        {"newer version as a string", "\"1.4\"", 1,
         [](const std::string&) {
             return std::string("Incorrect version of configuration file 1.4; expected v.1.3\n");
         },
         "Incorrect version"},
        {"version that is no number", "\"1.3b\"", 1,
         [](const std::string&) {
             return std::string("Incorrect version of configuration file 1.3b; expected v.1.3\n");
         },
         "Incorrect version"},
        {"syntax error", "1.3;\r\nname = ;\r\n", 0,
         [](const std::string& p) { return "Could not repair configuration file " + p + "\n"; }, "line 2"},
        {"missing nozzle flow", nullptr, 3,
         [](const std::string& p) {
             return "Could not read configuration file " + p + ": setting \"nozzleFlow\" is missing\n";
         },
         "nozzleFlow"},
        {"missing heat transfer", nullptr, 3,
         [](const std::string& p) {
             return "Could not read configuration file " + p + ": setting \"chamberCooling.heatTransfer\" is missing\n";
         },
         "heatTransfer"},
    };
    ConfigFile project(fixture("alternatives.cfg").c_str());
    project.read();
    const std::string before = describe(project);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = path("bad.cfg");
        std::string text;
        if (c.text) {
            text = withVersion(c.text);
        } else if (std::string(c.name) == "missing nozzle flow") {
            text = minimalProject;
            text.erase(text.find("nozzleFlow"), text.find("propellant") - text.find("nozzleFlow"));
        } else if (std::string(c.name) == "missing heat transfer") {
            text = std::string(minimalProject) + "chamberCooling : { chamberCoolingSections = ( ); };\n";
        } else {
            file = path("none.cfg");
        }
        if (!text.empty()) inputtest::ProjectFileTest::put("bad.cfg", text);
        clearLog();
        try {
            project.read(file.c_str());
            ADD_FAILURE() << "read";
        } catch (const Exception& e) {
            EXPECT_EQ(e.getType(), c.code);
            EXPECT_NE(std::string(e.what()).find(c.inMessage), std::string::npos) << e.what();
        }
        EXPECT_NE(logged().find(c.logLine(file)), std::string::npos) << logged();
        EXPECT_STREQ(project.getPath(), file.c_str());
        EXPECT_EQ(describe(project), before);
        if (!text.empty()) {
            EXPECT_EQ(slurp(file), text);
        }
    }
}

// Files that are read: older or unstated versions become 1.3, and a file
// whose text only lacks a final line end is repaired and rewritten.
TEST_F(ProjectFileTest, AcceptedFilesAndRepairs)
{
    struct Case {
        const char* name;
        std::string text;
        std::string rewritten; // the file afterwards
        bool repaired;
    };
    const std::string comment = std::string(minimalProject) + "// saved by hand";
    std::string crlf;
    for (char ch : comment) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    const std::vector<Case> cases = {
        {"older version", withVersion("1.2"), withVersion("1.2"), false},
        {"version as an integer", withVersion("1"), withVersion("1"), false},
        {"version as a string", withVersion("\"1.3\""), withVersion("\"1.3\""), false},
        {"no version", std::string(minimalProject).substr(std::string(minimalProject).find('\n') + 1),
         std::string(minimalProject).substr(std::string(minimalProject).find('\n') + 1), false},
        {"comment without line end", comment, comment + "\n", true},
        {"carriage returns and a comment without line end", crlf, comment + "\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearLog();
        const std::string file = put("project.cfg", c.text);
        ConfigFile project;
        ASSERT_NO_THROW(project.read(file.c_str())) << logged();
        EXPECT_DOUBLE_EQ(project.getVersion(), 1.3);
        EXPECT_EQ(project.getPropellant().getFuel(0).getName(), "RP-1");
        EXPECT_EQ(slurp(file), c.rewritten);
        EXPECT_EQ(warned().find("Could not load configuration file " + file + ". Trying to repair it...\n") !=
                      std::string::npos,
                  c.repaired)
            << warned();
        project.write(nullptr, true);
        EXPECT_NE(slurp(file).find("version = 1.3;\n"), std::string::npos);
    }
    EXPECT_EQ(logged(), "");
}

TEST_F(ProjectFileTest, WritingFailsWithoutTouchingAnything)
{
    ConfigFile project;
    clearLog();
    try {
        project.write(nullptr, true);
        ADD_FAILURE() << "written without a path";
    } catch (const Exception& e) {
        EXPECT_EQ(e.getType(), 0u);
    }
    EXPECT_EQ(project.getPath(), nullptr);

    const std::string missingDir = path("no such folder/project.cfg");
    try {
        project.write(missingDir.c_str(), true);
        ADD_FAILURE() << "written into a missing folder";
    } catch (const Exception& e) {
        EXPECT_EQ(e.getType(), 0u);
        EXPECT_NE(std::string(e.what()).find(missingDir), std::string::npos) << e.what();
    }
    EXPECT_NE(logged().find("Could not write configuration file " + missingDir), std::string::npos);

    // A number that a file cannot hold refuses the write; the old file stays.
    const std::string file = put("project.cfg", minimalProject);
    ConfigFile loaded(file.c_str());
    loaded.read();
    loaded.getNozzleFlowOptions().getNozzleExitConditions().setAreaRatio(std::nan(""), true);
    EXPECT_THROW(loaded.write(nullptr, true), Exception);
    EXPECT_EQ(slurp(file), minimalProject);
    EXPECT_EQ(files(), std::vector<std::string>{"project.cfg"});
}

TEST_F(ProjectFileTest, NewProjectTakesThePathOfItsFirstWrite)
{
    ConfigFile project;
    const std::string file = path("new.cfg");
    project.write(file.c_str(), false);
    EXPECT_STREQ(project.getPath(), file.c_str());
    project.setName("renamed");
    project.write(nullptr, false);
    ConfigFile back(file.c_str());
    back.read();
    EXPECT_STREQ(back.getName(), "renamed");
    const std::string text = slurp(file);
    for (const char* key : {"version", "generalOptions", "combustionChamberConditions", "nozzleFlow", "nozzleStations",
                            "propellant", "engineSize", "propelantFeedSystem"})
        EXPECT_TRUE(inputtest::hasKey(text, key)) << key << " in\n" << text;
    EXPECT_FALSE(inputtest::hasKey(text, "chamberCooling")) << text;
}

// The example projects: what each one asks the analysis to compute.
TEST_F(ProjectFileTest, ExampleProjectsRead)
{
    struct Case {
        const char* file;
        const char* oxidizer;
        double oxidizerT;
        const char* fuel;
        double fuelT;
        double pressure; // Pa
        double ratio;    // O/F
        double areaRatio;
    };
    const std::vector<Case> cases = {
        {"lox-lh2.cfg", "O2(L)", 90.17, "H2(L)", 20.27, 70e5, 6.0, 40.0},
        {"lox-rp1.cfg", "O2(L)", 90.17, "RP-1", 298.15, 70e5, 2.6, 40.0},
        {"n2o4-mmh.cfg", "N2O4(L)", 298.15, "CH6N2(L)", 298.15, 10e5, 2.0, 100.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ConfigFile project((std::string(ZORVAN_SOURCE_DIR) + "/examples/" + c.file).c_str());
        project.read();
        EXPECT_NO_THROW(project.validate());
        EXPECT_FALSE(project.getGeneralOptions().isIons());
        EXPECT_NEAR(project.getCombustionChamberConditions().getPressure(true), c.pressure, 1e-6);
        const Propellant& p = project.getPropellant();
        EXPECT_EQ(p.getRatioType(), Ratio::OF);
        EXPECT_DOUBLE_EQ(p.getRatio(), c.ratio);
        ASSERT_EQ(p.getOxidizerListSize(), 1u);
        ASSERT_EQ(p.getFuelListSize(), 1u);
        EXPECT_EQ(p.getOxidizer(0).getName(), c.oxidizer);
        EXPECT_DOUBLE_EQ(p.getOxidizer(0).getT(true), c.oxidizerT);
        EXPECT_DOUBLE_EQ(p.getOxidizer(0).getMf(), 1.0);
        EXPECT_EQ(p.getFuel(0).getName(), c.fuel);
        EXPECT_DOUBLE_EQ(p.getFuel(0).getT(true), c.fuelT);
        const NozzleFlowOptions& n = project.getNozzleFlowOptions();
        EXPECT_TRUE(n.isCalculateNozzleFlow());
        EXPECT_FALSE(n.isNozzleInletConditionsSet()); // infinite-area chamber
        EXPECT_FALSE(n.isFreezingConditionsSet());    // shifting equilibrium
        ASSERT_TRUE(n.getNozzleExitConditions().isAreaRatio());
        EXPECT_DOUBLE_EQ(n.getNozzleExitConditions().getAreaRatio(), c.areaRatio);
        EXPECT_TRUE(n.getNozzleExitConditions().isSuperSonicAreaRatio());
        EXPECT_TRUE(n.getAmbientConditions().isRangePressureSet());
        EXPECT_TRUE(project.getEngineSize().isThrustSet());
        EXPECT_FALSE(project.isChamberCooling());
        EXPECT_FALSE(project.getPropellantFeedSystem().isPressurizedFeedSystemSet());
        EXPECT_FALSE(project.getPropellantFeedSystem().isTurbopumpFeedSystemSet());
    }
    EXPECT_EQ(warned(), "");
}

} // namespace
