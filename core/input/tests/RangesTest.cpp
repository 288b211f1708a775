// Every setting with a physical range refuses a value outside it when the
// project is read, naming the setting, its line and the range; the values at
// the ends of a range are read.
#include "ProjectFiles.h"

#include "input/ConfigFile.h"
#include "input/Exception.h"

#include <libconfig.h++>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace thermo::input;
using inputtest::fixture;
using inputtest::minimalProject;
using inputtest::ProjectFileTest;
using inputtest::replaced;
using libconfig::Setting;

using RangesTest = ProjectFileTest;

// The failure of reading `file` as the programs read a project; empty when
// it reads.
std::string readFailure(const std::string& file)
{
    ConfigFile project;
    try {
        project.read(file.c_str());
    } catch (const Exception& e) {
        return e.what();
    }
    return {};
}

TEST_F(RangesTest, EachRangeRefusesWhatLiesOutsideIt)
{
    // The nozzle flow's line of the minimal project, and a line of its own
    // after the propellant for the chamber geometry.
    auto nozzle = [](const std::string& given) {
        return replaced(minimalProject, "nozzleExitConditions : { areaRatio = 40.0; };",
                        "nozzleExitConditions : { areaRatio = 40.0; }; " + given);
    };
    auto chamber = [](const std::string& given) {
        return std::string(minimalProject) + "engineSize : { chamberGeometry : { " + given + " }; };\n";
    };
    const char* const efficiency = "must be greater than 0 and at most 1";
    const struct {
        const char* name;
        std::string project;
        const char* refusal; // after "setting "; null: read
    } cases[] = {
        // Efficiencies multiply the impulse: above 1 it grows beyond the
        // ideal, at 0 the tables show 0 m/s.
        {"a nozzle efficiency of 1.5", nozzle("efficiencies : { nozzle = 1.5; };"), efficiency},
        {"a nozzle efficiency of -0.5", nozzle("efficiencies : { nozzle = -0.5; };"), efficiency},
        {"a nozzle efficiency of 0", nozzle("efficiencies : { nozzle = 0.0; };"), efficiency},
        {"a nozzle efficiency of 1", nozzle("efficiencies : { nozzle = 1.0; };"), nullptr},
        {"a reaction efficiency of 0", nozzle("efficiencies : { reaction = 0.0; };"), efficiency},
        {"a cycle efficiency of 1.01", nozzle("efficiencies : { cycle = 1.01; };"), efficiency},
        {"a reaction efficiency of 0.975", nozzle("efficiencies : { reaction = 0.975; };"), nullptr},
        // The divergence loss of a bell nozzle is known from 60 to 100 per
        // cent of the 15-degree cone's length; a cone opens between 0 and 90
        // degrees.
        {"a bell nozzle of 250 per cent", nozzle("efficiencies : { nozzleLength = 250.0; };"),
         "must lie from 60 to 100 (per cent of the 15-degree cone)"},
        {"a bell nozzle of 59.9 per cent", nozzle("efficiencies : { nozzleLength = 59.9; };"),
         "must lie from 60 to 100 (per cent of the 15-degree cone)"},
        {"a bell nozzle of 60 per cent", nozzle("efficiencies : { nozzleLength = 60.0; };"), nullptr},
        {"a bell nozzle of 100 per cent", nozzle("efficiencies : { nozzleLength = 100.0; };"), nullptr},
        {"a cone of -30 degrees", nozzle("efficiencies : { nozzleHalfAngle = -30.0; };"),
         "must lie between 0 and 90 degrees"},
        {"a cone of 0 degrees", nozzle("efficiencies : { nozzleHalfAngle = 0.0; };"),
         "must lie between 0 and 90 degrees"},
        {"a cone of 90 degrees", nozzle("efficiencies : { nozzleHalfAngle = 90.0; };"),
         "must lie between 0 and 90 degrees"},
        {"a cone of 12.5 degrees", nozzle("efficiencies : { nozzleHalfAngle = 12.5; };"), nullptr},
        // Pressures of the nozzle's sections.
        {"a negative freezing pressure", nozzle("freezingConditions : { pressure : { value = -1.0; unit = \"Pa\"; }; };"),
         "must not be negative"},
        {"a negative station pressure",
         nozzle("nozzleStations = ( { stationConditions : { pressure : { value = -0.1; unit = \"MPa\"; }; }; } );"),
         "must not be negative"},
        {"a negative exit pressure",
         replaced(minimalProject, "areaRatio = 40.0;", "pressure : { value = -1.0; unit = \"atm\"; };"),
         "must not be negative"},
        // The contour design's values.
        {"a wall at 1.5 times the stagnation temperature", chamber("Tw_to_T0 = 1.5;"), efficiency},
        {"a wall at absolute zero", chamber("Tw_to_T0 = 0.0;"), efficiency},
        {"an adiabatic wall", chamber("Tw_to_T0 = 1.0;"), nullptr},
        {"a nozzle of no length", chamber("Le = 0.0;"), "must be greater than 0"},
        {"a parabola opening at 95 degrees", chamber("initialAngle = 95.0;"),
         "must lie between 0 and 90 degrees (or 0 while not given)"},
        {"a parabola ending at -8 degrees", chamber("exitAngle = -8.0;"),
         "must lie between 0 and 90 degrees (or 0 while not given)"},
        {"a parabola angle not given yet", chamber("initialAngle = 0.0;"), nullptr},
        {"a parabola of negative length", chamber("Le_to_Lc15 = -80.0;"),
         "must be greater than 0 (or 0 while not given)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = put("project.cfg", c.project);
        const std::string failure = readFailure(file);
        if (!c.refusal) {
            EXPECT_EQ(failure, "");
            continue;
        }
        // "Could not read configuration file F: setting "P" (line N) <range>"
        const std::regex form("Could not read configuration file " + file +
                              R"(: setting "[A-Za-z_0-9.\[\]]+" \(line \d+\) (.*))");
        std::smatch parts;
        ASSERT_TRUE(std::regex_match(failure, parts, form)) << failure;
        EXPECT_EQ(parts[1].str(), c.refusal) << failure;
    }
}

// The settings of the examples and the test projects that have no physical
// range of their own: the file's version and a section's place along the
// chamber, which may lie before the injector face. The jacket's rib angle
// has its range where the jacket is read.
bool unbounded(const std::string& path)
{
    static const std::regex free(R"(version|.*\.location(\.value)?|.*\.channelJacketDesign\.gamma(\.value)?)");
    return std::regex_match(path, free);
}

// The path of a setting as the reader names it, with each list element as
// "[]", so that each setting of a list is tried once.
std::string ruleOf(const std::string& path)
{
    return std::regex_replace(path, std::regex(R"(\[\d+\])"), "[]");
}

void numbers(const Setting& s, std::vector<std::string>& paths)
{
    for (int i = 0; i < s.getLength(); ++i) {
        const Setting& child = s[i];
        if (child.isAggregate()) {
            numbers(child, paths);
        } else if (child.isNumber()) {
            std::string path = child.getPath();
            if (!path.empty() && path[0] == '.') path.erase(0, 1);
            paths.push_back(path);
        }
    }
}

// Every number of the examples and of the test projects, set to -1e6 (in
// its own unit): no engine value is so, so each setting with a physical
// range refuses it, naming the setting (the quantity, for a value with a
// unit). A number without a range is one the list above names.
TEST_F(RangesTest, EveryNumberOfTheProjectsIsHeldToItsRange)
{
    std::vector<std::string> projects = {fixture("turbopump.cfg"), fixture("alternatives.cfg")};
    for (const auto& entry : std::filesystem::directory_iterator(std::string(ZORVAN_SOURCE_DIR) + "/examples"))
        if (entry.path().extension() == ".cfg") projects.push_back(entry.path().string());
    std::set<std::string> tried;
    for (const std::string& project : projects) {
        libconfig::Config config;
        config.readFile(project.c_str());
        std::vector<std::string> paths;
        numbers(config.getRoot(), paths);
        for (const std::string& at : paths) {
            if (unbounded(at) || !tried.insert(ruleOf(at)).second) continue;
            SCOPED_TRACE(project + ": " + at);
            libconfig::Config changed;
            changed.readFile(project.c_str());
            Setting& number = changed.lookup(at);
            if (number.getType() == Setting::TypeFloat)
                number = -1e6;
            else
                number = -1000000;
            const std::string file = path("project.cfg");
            changed.writeFile(file.c_str());
            const bool value = at.size() > 6 && at.compare(at.size() - 6, 6, ".value") == 0;
            const std::string owner = value ? at.substr(0, at.size() - 6) : at;
            const std::string failure = readFailure(file);
            EXPECT_NE(failure.find("setting \"" + owner + "\""), std::string::npos)
                << (failure.empty() ? "read" : failure);
        }
    }
    EXPECT_GT(tried.size(), 100u); // the walk reached the projects' settings
}

} // namespace
