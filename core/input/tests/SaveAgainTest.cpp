// A save writes only what the reader takes back, and a project loaded and
// saved twice is the same file: whatever texts the user types, whatever the
// file held that the records do not, however it was mistyped.

#include "DescribeProject.h"
#include "ProjectFiles.h"

#include "input/ConfigFile.h"
#include "input/DefaultsWrite.h"
#include "input/Exception.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace thermo::input;
using namespace inputtest;

std::string example(const std::string& name) { return std::string(ZORVAN_SOURCE_DIR) + "/examples/" + name; }

std::size_t count(const std::string& text, const std::string& piece)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

CoolingSection& sectionOf(ConfigFile& project, const std::string& id)
{
    ChamberCooling& cooling = project.getChamberCooling();
    for (std::size_t i = 0; i < cooling.getSectionListSize(); ++i)
        if (cooling.getSection(i).isIdSet() && cooling.getSection(i).getId() == id) return cooling.getSection(i);
    throw std::runtime_error("no section " + id);
}

// Every text setting the user gives, with every byte 0x00 to 0x7F between
// two letters and a pasted line break: the save refuses it and leaves the
// file as it was, or the file reads back to the same project.
TEST_F(ProjectFileTest, EveryTextIsRefusedOrReadsBackAsSaved)
{
    struct Setter {
        const char* name;
        std::function<void(ConfigFile&, const std::string&)> set;
    };
    const std::vector<Setter> setters = {
        {"name", [](ConfigFile& p, const std::string& x) { p.setName(x); }},
        {"info", [](ConfigFile& p, const std::string& x) { p.setInfo(x); }},
        {"branch name",
         [](ConfigFile& p, const std::string& x) {
             p.getPropellantFeedSystem().getTurbopumpFeedSystem().getOxidizerBranch(0).setName(x);
         }},
        {"branch connectTo",
         [](ConfigFile& p, const std::string& x) {
             p.getPropellantFeedSystem().getTurbopumpFeedSystem().getOxidizerBranch(0).setConnectTo(x);
         }},
        {"section id", [](ConfigFile& p, const std::string& x) { sectionOf(p, "nozzle").setId(x); }},
        // Another section's coolant comes from this one: the save refuses
        // to break the link, as the reader would.
        {"linked section id", [](ConfigFile& p, const std::string& x) { sectionOf(p, "main").setId(x); }},
        {"wall material",
         [](ConfigFile& p, const std::string& x) { p.getChamberCooling().getSection(1).setWallMaterialName(x); }},
    };
    std::vector<std::string> texts;
    for (int byte = 0; byte < 0x80; ++byte) texts.push_back(std::string("a") + static_cast<char>(byte) + "b");
    texts.push_back("first line\r\nsecond line");
    const std::string file = path("saved.cfg");
    for (const Setter& setter : setters) {
        for (const std::string& text : texts) {
            SCOPED_TRACE(std::string(setter.name) + ", byte " + std::to_string(static_cast<unsigned char>(text[1])) +
                         " of " + std::to_string(text.size()));
            ConfigFile project(fixture("turbopump.cfg").c_str());
            project.read();
            setter.set(project, text);
            std::filesystem::remove(file);
            try {
                project.write(file.c_str(), true);
            } catch (const Exception& e) {
                EXPECT_EQ(e.getType(), 7u) << e.what();
                EXPECT_EQ(std::string(e.what()).rfind("Could not write configuration file " + file + ": setting \"", 0),
                          0u)
                    << e.what();
                EXPECT_FALSE(std::filesystem::exists(file));
                continue;
            }
            ConfigFile back;
            try {
                back.read(file.c_str());
            } catch (const Exception& e) {
                ADD_FAILURE() << "saved, but does not read back: " << e.what();
                continue;
            }
            EXPECT_EQ(describe(back), describe(project));
        }
    }
}

// Loading and saving twice gives the same file: a list element of settings
// the program does not know, in every kind of list, is saved once and as
// given; a 64-bit literal is its number; an @include is named before the
// save writes its settings in its place. A file the reader cannot take
// whole is refused at the line where the fault opens.
TEST_F(ProjectFileTest, LoadingAndSavingTwiceGivesTheSameFile)
{
    const std::string unknown = "{ study = \"x\"; }";
    struct Case {
        const char* name;
        std::string base, from, to;
        const char* refusal;  // in the failure; null: the file reads
        const char* saved;    // the first save holds it once
        const char* drop;     // what the first save names before it writes
    };
    // Names of 251 bytes sharing 250: each is saved as given, its comment beside it.
    const std::string longSaved = std::string(250, 'p') + "1 = 1; // first";
    auto first = [&](const char* list) { return std::string(list) + " ( " + unknown + ","; };
    auto only = [&](const char* list) { return std::string(list) + " ( " + unknown; };
    const std::vector<Case> cases = {
        {"an oxidizer", "lox-rp1.cfg", "oxidizer = (", first("oxidizer ="), nullptr, "study = \"x\";", nullptr},
        {"a fuel", "lox-rp1.cfg", "fuel = (", first("fuel ="), nullptr, "study = \"x\";", nullptr},
        {"a mixture species", "h2o2-sc.cfg", "species = (", first("species ="), nullptr, "study = \"x\";", nullptr},
        {"a coolant", "lox-lh2-regen.cfg", "coolant = (", first("coolant ="), nullptr, "study = \"x\";", nullptr},
        {"a cooling section", "lox-lh2-regen.cfg", "chamberCoolingSections = (", first("chamberCoolingSections ="),
         nullptr, "study = \"x\";", nullptr},
        {"a film slot", "lox-lh2-regen.cfg", "filmSlots = (", first("filmSlots ="), nullptr, "study = \"x\";",
         nullptr},
        {"a nozzle station, which must hold its conditions", "lox-rp1.cfg", "nozzleStations = (",
         only("nozzleStations ="), "setting \"nozzleFlow.nozzleStations.[0].stationConditions\" is missing", nullptr,
         nullptr},
        {"a branch", "lox-rp1-gg.cfg", "branches = (", only("branches ="), nullptr, "study = \"x\";", nullptr},
        {"a gas generator", "lox-rp1-gg.cfg", "gasGenerators = (", first("gasGenerators ="), nullptr,
         "study = \"x\";", nullptr},
        {"a turbine", "lox-rp1-gg.cfg", "turbines = (", first("turbines ="), nullptr, "study = \"x\";", nullptr},
        {"a 64-bit channel count", "lox-lh2-regen.cfg", "n = 360;", "n = 360L;", nullptr, "n = 360;", nullptr},
        {"a 64-bit chamber count", "lox-rp1.cfg", "chambersNo = 1;", "chambersNo = 2L;", nullptr, "chambersNo = 2;",
         nullptr},
        {"an @include", "lox-rp1.cfg",
         "generalOptions :\n{\n  multiphase = true;\n  ions = false;\n  flowSeparation = false;\n};\n",
         "@include \"options.cfg\"\n", nullptr,
         "flowSeparation = true;", "@include \"options.cfg\" (line 7): the settings it brings in are written in its place"},
        {"long names sharing their start", "lox-rp1.cfg", "version = 1.3;",
         "version = 1.3;\n" + std::string(250, 'p') + "1 = 1; // first\n" + std::string(250, 'p') + "2 = { " +
             std::string(250, 'p') + "3 = \"x\"; };",
         nullptr, longSaved.c_str(), nullptr},
        {"an unclosed comment", "lox-rp1.cfg", "generalOptions :", "/* options\ngeneralOptions :",
         "line 7: a comment opens with /* here and no */ ends it", nullptr, nullptr},
        {"an unclosed comment in an included file", "lox-rp1.cfg", "generalOptions :",
         "@include \"open.cfg\"\ngeneralOptions :",
         "included file @/open.cfg: line 2: a comment opens with /* here and no */ ends it", nullptr, nullptr},
        {"a quote missing", "lox-rp1.cfg", "name = \"LOX/RP-1 70 bar\";", "name = \"LOX/RP-1 70 bar;",
         "line 5: a text in quotes starts here and runs on past the end of the line; is its closing quote missing?",
         nullptr, nullptr},
    };
    put("options.cfg", "generalOptions : { multiphase = true; ions = false; flowSeparation = true; };\n");
    put("open.cfg", "// options\n/* of the study\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = slurp(example(c.base));
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        const std::string file = put("project.cfg", text);
        ConfigFile project;
        if (c.refusal) {
            std::string refusal = c.refusal;
            const std::size_t mark = refusal.find('@');
            if (mark != std::string::npos) refusal.replace(mark, 1, std::filesystem::path(file).parent_path().string());
            try {
                project.read(file.c_str());
                ADD_FAILURE() << "read";
            } catch (const Exception& e) {
                const std::string what = e.what();
                EXPECT_EQ(what.substr(what.find(file) + file.size()), ": " + refusal);
            }
            continue;
        }
        project.read(file.c_str());
        if (c.drop) {
            EXPECT_EQ(project.dropsOnSave(true), std::vector<std::string>{c.drop});
        } else {
            EXPECT_TRUE(project.dropsOnSave(true).empty());
        }
        project.write(path("once.cfg").c_str(), true);
        const std::string once = slurp(path("once.cfg"));
        EXPECT_EQ(count(once, c.saved), 1u) << once;
        EXPECT_TRUE(project.dropsOnSave(true).empty());
        ConfigFile again;
        again.read(path("once.cfg").c_str());
        EXPECT_EQ(describe(again), describe(project));
        again.write(path("twice.cfg").c_str(), true);
        EXPECT_EQ(slurp(path("twice.cfg")), once);
    }
}

// Every key of every example, mistyped by one letter (changed, dropped,
// doubled, or swapped with its neighbour), where the records of the project
// read still know the name: the project is refused, by the reader or by the
// check every analysis makes first, or it is the same project, so no
// analysis answers another question with success.
TEST_F(ProjectFileTest, AKeyMistypedByOneLetterIsRefusedOrChangesNothing)
{
    const std::regex key(R"((^|\n)([ ]*)([A-Za-z][A-Za-z0-9_]*)([ ]*[=:]))");
    int runs = 0;
    std::vector<std::string> changed;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(ZORVAN_SOURCE_DIR) + "/examples")) {
        if (entry.path().extension() != ".cfg") continue;
        const std::string name = entry.path().filename().string();
        const std::string original = slurp(entry.path().string());
        ConfigFile right;
        right.read(entry.path().string().c_str());
        const std::string answer = describe(right);
        for (std::sregex_iterator m(original.begin(), original.end(), key), end; m != end; ++m) {
            const std::string word = (*m)[3];
            const std::size_t at = static_cast<std::size_t>((*m).position(3));
            const std::size_t mid = word.size() / 2;
            std::vector<std::string> typos = {
                word.substr(0, mid) + (word[mid] == 'x' ? 'y' : 'x') + word.substr(mid + 1), // changed
                word.size() > 1 ? word.substr(0, word.size() - 1) : word + "s",              // dropped
                word + word.back(),                                                            // doubled
            };
            if (word.size() > 2) typos.push_back(word.substr(0, mid - 1) + word[mid] + word[mid - 1] + word.substr(mid + 1));
            for (const std::string& typo : typos) {
                if (typo == word) continue;
                std::string text = original;
                text.replace(at, word.size(), typo);
                const std::string file = put("typo.cfg", text);
                ++runs;
                ConfigFile project;
                try {
                    project.read(file.c_str());
                    project.validate(); // as every analysis does first
                } catch (const Exception&) {
                    continue; // refused
                }
                if (describe(project) == answer) continue;
                // A slip in the name of a record, of a list of them or of one
                // of two alternatives (a feed system, the turbines, a channel
                // count given instead of widths) leaves the project without
                // the setting, and with no name of it to compare the slip with.
                std::string known = project.toText(true);
                {
                    DefaultsWrite defaults;
                    known += project.toText(true);
                }
                if (!std::regex_search(known, std::regex("(^|\\n) *" + word + " [=:]"))) continue;
                changed.push_back(name + " line " +
                                      std::to_string(std::count(original.begin(), original.begin() + at, '\n') + 1) +
                                      ": " + word + " -> " + typo);
            }
        }
    }
    EXPECT_GT(runs, 2000);
    std::string list;
    for (const std::string& c : changed) list += c + "\n";
    EXPECT_TRUE(changed.empty()) << changed.size() << " of " << runs << " typos read as another project:\n" << list;
}

} // namespace
