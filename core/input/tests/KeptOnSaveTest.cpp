// What a save keeps of the file it read beyond the records: the comments
// an engineer wrote, and settings this program does not know (written by a
// newer version, or by hand); what it cannot keep is named before it is lost.

#include "DescribeProject.h"
#include "ProjectFiles.h"

#include "input/ConfigFile.h"

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace thermo::input;
using namespace inputtest;

std::size_t count(const std::string& text, const std::string& piece)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

// The values of a flattened file that the other lacks.
std::string missing(const std::string& lines, const std::string& from)
{
    std::istringstream in(lines);
    std::string line, out;
    while (std::getline(in, line))
        if (line.find(" = ") != std::string::npos && from.find(line + "\n") == std::string::npos) out += line + "\n";
    return out;
}

// A project annotated the way engineers annotate theirs: a head, comments on
// lines of their own before settings and list elements, after values on
// their line, at the end of a group and of the file, with "//", "#" and
// block comments, and blank lines among them.
const char* const annotated = R"cfg(// LOX/RP-1 gas-generator study

// second head line
version = 1.3; // the format
/* The chamber,
   as tested */
combustionChamberConditions : { pressure : { value = 7.0; unit = "MPa"; }; # from the test stand
  // end of the chamber
};
nozzleFlow : { nozzleExitConditions : { areaRatio = 40.0; }; };
propellant : { components : {

  // mixture ratio from the trade
  ratio : { value = 2.6; unit = "O/F"; };
  oxidizer = (
    // the oxidizer
    { name = "O2(L)"; massFraction = 1.0; } // subcooled
  );
  fuel = ( { name = "RP-1"; massFraction = 1.0; } ); }; };
// the end
)cfg";

// Every comment is saved once, beside its setting: with every value, and
// with the defaults left out (a comment of a value left out goes before the
// end of its group). The save reads back to the same project, and saving it
// again gives the same text: nothing is doubled.
TEST_F(ProjectFileTest, ASaveKeepsEveryCommentBesideItsSetting)
{
    struct Case {
        const char* comment;
        const char* before; // what starts the line after it; null: it ends a line that holds `line`
        const char* line;
    };
    const std::vector<Case> cases = {
        {"// LOX/RP-1 gas-generator study\n\n// second head line", "version = 1.3;", nullptr},
        {"// the format", nullptr, "version = 1.3;"},
        {"/* The chamber,\n   as tested */", "combustionChamberConditions :", nullptr},
        {"# from the test stand", nullptr, "};"},
        {"// end of the chamber", "};", nullptr},
        {"// mixture ratio from the trade", "ratio :", nullptr},
        {"// the oxidizer", "{", nullptr},
        {"// subcooled", nullptr, "}"},
        {"// the end", "", nullptr},
    };
    const std::string file = put("study.cfg", annotated);
    ConfigFile project;
    project.read(file.c_str());
    EXPECT_TRUE(project.dropsOnSave(true).empty());
    project.write(nullptr, true);
    const std::string saved = slurp(file);
    EXPECT_EQ(saved.substr(0, 34), "// LOX/RP-1 gas-generator study\n\n/") << saved;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comment);
        ASSERT_EQ(count(saved, c.comment), 1u) << saved;
        const std::size_t at = saved.find(c.comment);
        const std::size_t lineStart = saved.rfind('\n', at) + 1;
        const std::size_t lineEnd = saved.find('\n', at + std::string(c.comment).size());
        if (c.before) {
            EXPECT_EQ(saved.find_first_not_of(' ', lineStart), at) << "not on a line of its own";
            const std::size_t next = saved.find_first_not_of(' ', lineEnd + 1);
            EXPECT_EQ(saved.substr(std::min(next, saved.size()), std::string(c.before).size()), c.before) << saved;
        } else {
            const std::string line = saved.substr(lineStart, lineEnd - lineStart);
            EXPECT_NE(line.find(c.line), std::string::npos) << line;
            EXPECT_LT(line.find(c.line), line.find(c.comment)) << line;
            EXPECT_EQ(line.substr(line.size() - std::string(c.comment).size()), c.comment) << line;
        }
    }
    ConfigFile back;
    back.read(file.c_str());
    EXPECT_EQ(describe(back), describe(project));
    back.write(path("again.cfg").c_str(), true);
    EXPECT_EQ(slurp(path("again.cfg")), saved);

    project.write(path("short.cfg").c_str(), false);
    const std::string brief = slurp(path("short.cfg"));
    for (const Case& c : cases) EXPECT_EQ(count(brief, c.comment), 1u) << c.comment << "\n" << brief;
    ConfigFile shortBack;
    shortBack.read(path("short.cfg").c_str());
    EXPECT_EQ(describe(shortBack), describe(project));
}

// A setting no record takes, at any depth and of any kind, is saved where it
// stood and reads back as it was given: every setting of the file is in the
// save with its value. The reader still tells of it, and a second save is
// the same text.
TEST_F(ProjectFileTest, ASaveKeepsTheSettingsNoRecordTakes)
{
    struct Case {
        const char* name;
        std::string from, to;
        const char* warning;
    };
    const std::vector<Case> cases = {
        {"a text at the top", "version = 1.3;", "version = 1.3;\ndesigner = \"A. \\\"Sasha\\\" Ivanova\";",
         "Unknown setting \"designer\""},
        {"a number in a record", "areaRatio = 40.0;", "areaRatio = 40.0; areaRatoi = 50.0;",
         "Unknown setting \"nozzleFlow.nozzleExitConditions.areaRatoi\""},
        {"a key of a list element", "massFraction = 1.0; } );\n  fuel",
         "massFraction = 1.0; supplier = \"Linde\"; lot = 17L; } );\n  fuel",
         "Unknown setting \"propellant.components.oxidizer.[0].supplier\""},
        {"a group holding a list, an array and a comment", "nozzleFlow :",
         "studies : { points = [ 1.5, 2.5 ]; runs = ( { id = 1; done = true; }, ( ) ); // two runs\n"
         "  pressures : { value = 5.0; unit = \"MPa\"; }; };\nnozzleFlow :",
         "Unknown setting \"studies\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = put("project.cfg", replaced(minimalProject, c.from, c.to));
        const std::string given = flattened(file);
        ConfigFile project;
        project.read(file.c_str());
        EXPECT_NE(warned().find(c.warning), std::string::npos) << warned();
        EXPECT_TRUE(project.dropsOnSave(true).empty());
        clearLog();
        project.write(path("saved.cfg").c_str(), true);
        EXPECT_EQ(warned(), "");
        EXPECT_EQ(missing(given, flattened(path("saved.cfg"))), "") << slurp(path("saved.cfg"));
        ConfigFile back;
        back.read(path("saved.cfg").c_str());
        EXPECT_NE(warned().find(c.warning), std::string::npos) << warned();
        EXPECT_EQ(describe(back), describe(project));
        back.write(path("again.cfg").c_str(), true);
        EXPECT_EQ(slurp(path("again.cfg")), slurp(path("saved.cfg")));
    }
}

// What a save cannot keep is named before it is written, with its setting
// and line, and the save logs each one: a setting no record takes whose
// group the project no longer has, and an "@include" (the settings it
// brought in are written in its place). Once saved, it is
// not named again. The comments of a group that went stay in the file.
TEST_F(ProjectFileTest, WhatASaveCannotKeepIsNamedBeforeItIsDropped)
{
    struct Case {
        const char* name;
        std::string base;
        std::string from, to;
        std::function<void(ConfigFile&)> change;
        std::string drop;
        const char* gone;   // no longer in the saved file
        const char* stays;  // still in it
    };
    const std::string feed = slurp(fixture("turbopump.cfg"));
    const std::vector<Case> cases = {
        {"an unknown setting of a group the user removed", feed, "chamberCooling :\n{\n",
         "chamberCooling :\n{\n  // cooling studied apart\n  coolingStudy = \"run 4\";\n",
         [](ConfigFile& p) { p.deleteChamberCooling(); },
         "setting \"chamberCooling.coolingStudy\" (line 181): the project no longer has the group it stood in",
         "coolingStudy", "// cooling studied apart"},
        {"an @include", minimalProject, "version = 1.3;", "version = 1.3;\n@include \"options.cfg\"",
         [](ConfigFile&) {}, "@include \"options.cfg\" (line 2): the settings it brings in are written in its place",
         "@include", "ions = true;"},
    };
    put("options.cfg", "generalOptions : { ions = true; };\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = put("project.cfg", replaced(c.base, c.from, c.to));
        ConfigFile project;
        project.read(file.c_str());
        c.change(project);
        EXPECT_EQ(project.dropsOnSave(true), std::vector<std::string>{c.drop});
        EXPECT_NE(slurp(file).find(c.gone), std::string::npos); // asking wrote nothing
        clearLog();
        project.write(nullptr, true);
        EXPECT_EQ(warned(), "Saving " + file + " drops " + c.drop + "\n");
        const std::string saved = slurp(file);
        EXPECT_EQ(saved.find(c.gone), std::string::npos) << saved;
        EXPECT_NE(saved.find(c.stays), std::string::npos) << saved;
        EXPECT_TRUE(project.dropsOnSave(true).empty());
        ConfigFile back;
        back.read(file.c_str());
        EXPECT_EQ(describe(back), describe(project));
    }
}

} // namespace

// The records write the cooling sections by location and leave out a section
// of no known kind, so the sections of a file in another order, or behind
// such a section, stand elsewhere in the save. Each given section is still
// the one its record took: the reader warns only of what no record takes,
// a setting no record takes and a comment are saved in their own section,
// and no section is saved twice.
TEST_F(ProjectFileTest, SectionsInAnotherOrderAreTheirRecordsOwn)
{
    const std::string base = slurp(fixture("turbopump.cfg"));
    const std::size_t first = base.find("    {\n      channelJacketDesign");
    const std::size_t second = base.find("    {\n      tubularJacketDesign");
    const std::size_t end = base.find("    }\n  );\n  filmSlots");
    ASSERT_TRUE(first != std::string::npos && second != std::string::npos && end != std::string::npos);
    // The main jacket, upstream of every other section, moved last.
    const std::string mainJacket = base.substr(first, second - first - 6) + "    }\n";
    const std::string moved =
        base.substr(0, first) + base.substr(second, end - second) + "    },\n" + mainJacket + base.substr(end + 6);
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> unknown; // the settings the reader warns of, given then saved
        std::vector<std::string> savedUnknown;
        std::string inOrder; // the same project, its sections by location: what the save reads back as
    };
    // A kind this program does not know (of a newer version), not a slip of one
    // it knows: kept as it stands.
    const std::string bad = replaced(base, "channelJacketDesign :", "coaxialShellDesign :");
    const std::vector<Case> cases = {
        {"the main jacket listed last, with a comment", replaced(moved, "id = \"main\";", "id = \"main\"; // copper"),
         {}, {}, base},
        {"a setting no record takes in the jacket listed last",
         replaced(moved, "id = \"main\";", "id = \"main\"; supplier = \"Linde\";"),
         {"chamberCooling.chamberCoolingSections.[3].channelJacketDesign.supplier"},
         {"chamberCooling.chamberCoolingSections.[0].channelJacketDesign.supplier"}, base},
        {"a section of no known kind first", bad, {"chamberCooling.chamberCoolingSections.[0]"},
         {"chamberCooling.chamberCoolingSections.[3]"}, bad},
    };
    const auto unknownIn = [](const std::string& log) {
        std::vector<std::string> paths;
        const std::string lead = "Unknown setting \"";
        for (std::size_t at = log.find(lead); at != std::string::npos; at = log.find(lead, at + 1)) {
            const std::size_t from = at + lead.size();
            paths.push_back(log.substr(from, log.find('"', from) - from));
        }
        return paths;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = put("project.cfg", c.text);
        clearLog();
        ConfigFile project;
        project.read(file.c_str());
        EXPECT_EQ(unknownIn(warned()), c.unknown) << warned();
        EXPECT_TRUE(project.dropsOnSave(true).empty());
        project.write(path("saved.cfg").c_str(), true);
        const std::string saved = slurp(path("saved.cfg"));
        if (c.text.find("// copper") != std::string::npos) {
            EXPECT_NE(saved.find("id = \"main\"; // copper\n"), std::string::npos) << saved;
        }
        for (const char* id : {"id = \"main\";", "id = \"nozzle\";", "supplier", "// copper"})
            EXPECT_EQ(saved.find(id), saved.rfind(id)) << id << " twice in\n" << saved;
        clearLog();
        ConfigFile back;
        back.read(path("saved.cfg").c_str());
        EXPECT_EQ(unknownIn(warned()), c.savedUnknown) << warned();
        ConfigFile inOrder;
        inOrder.read(put("in-order.cfg", c.inOrder).c_str());
        EXPECT_EQ(describe(back), describe(inOrder));
        back.write(path("again.cfg").c_str(), true);
        EXPECT_EQ(slurp(path("again.cfg")), saved);
    }
}
