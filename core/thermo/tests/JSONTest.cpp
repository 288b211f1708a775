// The species database as JSON.
#include "DataFiles.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "ThermoTesting.h"
#include "io/File.h"
#include "runtime/Exception.h"
#include "thermo/Database.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

using namespace testing_support;
using thermo::Database;

std::string dirnameOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

bool havePython() { return std::system("python3 -c 'import json' > /dev/null 2>&1") == 0; }

// Parses the file with Python's JSON reader, refusing repeated keys, and
// checks the number of species and the keys of every species; the exit
// status of the check.
int checkWithPython(const std::string& path, unsigned species)
{
    const std::string script = dirnameOf(path) + "/check.py";
    std::ofstream(script) << "import json, sys\n"
                             "def unique(pairs):\n"
                             "    keys = [k for k, _ in pairs]\n"
                             "    if len(keys) != len(set(keys)): raise ValueError('repeated key')\n"
                             "    return dict(pairs)\n"
                             "with open(sys.argv[1], encoding='utf-8') as f:\n"
                             "    data = json.load(f, object_pairs_hook=unique)\n"
                             "keys = {'name', 'descr', 'ref', 'elements', 'condensed', 'M', 'dHf298_15', "
                             "'dH298_15_0', 'intervals'}\n"
                             "assert len(data['species']) == int(sys.argv[2]), len(data['species'])\n"
                             "for s in data['species']:\n"
                             "    assert set(s) == keys, s['name']\n"
                             "    for i in s['intervals']: assert len(i['coefficients']) == 9, s['name']\n";
    const std::string command =
        "python3 '" + script + "' '" + path + "' " + std::to_string(species) + " && python3 -m json.tool '" + path +
        "' > /dev/null";
    return std::system(command.c_str());
}

TEST(JSONDump, TheShippedDatabaseIsValidJSON)
{
    if (!havePython()) GTEST_SKIP() << "python3 is not available";
    TempDir dir;
    Database::loadDatabase(STANDARD_THERMO, true);
    if (io::File::exists(STANDARD_PROPERTIES)) Database::loadPropertiesDatabase(STANDARD_PROPERTIES);
    Database::loadTransportPropertiesDatabase(STANDARD_TRANSPORT);
    Database& db = *Database::getInstance();
    const std::string path = dir.file("species.json");
    db.saveNASA9AsJSON(path.c_str(), -1);
    EXPECT_EQ(checkWithPython(path, db.size()), 0);
}

TEST(JSONDump, ObjectsOfSingleTemperatureSpeciesQuotesAndTheElectron)
{
    if (!havePython()) GTEST_SKIP() << "python3 is not available";
    TempDir dir;
    const Interval warm{200, 1000, {1e4, -200, 5, -6e-3, 1e-5, -8e-9, 2e-12}, {-170, -4}};
    const std::string text = record("e-                Electron gas \"free\" \\ tab\tend", "E   1.00", 0,
                                    0.000548579903, 0, {warm}) +
                             record("CO2               a gas", "C   1.00O   2.00", 0, 44.0095, -393510, {warm}) +
                             "END PRODUCTS\n" +
                             testing_support::singleTemperatureRecord("XL(L)             liquid", "H   2.00O   1.00",
                                                                      1, 18.01528, -250000, 90);
    auto db = testing_support::load(text);
    const std::string path = dir.file("few.json");
    db->saveNASA9AsJSON(path.c_str(), -1);
    EXPECT_EQ(checkWithPython(path, 3), 0);
    const std::string json = readFile(path);
    EXPECT_NE(json.find("\"name\":\"e-\", \"descr\":\"Electron gas \\\"free\\\" \\\\ tab\\u0009end\""),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\"M\":0.000548600000, "), std::string::npos);
    EXPECT_NE(json.find("    {\"name\":\"C\", \"number\":1.000},\n    {\"name\":\"O\", \"number\":2.000}\n  ],"),
              std::string::npos);
    EXPECT_NE(json.find("\"coefficients\":[1.000000000E+04, -2.000000000E+02, 5.000000000E+00, "
                        "-6.000000000E-03, 1.000000000E-05, -8.000000000E-09, 2.000000000E-12, "
                        "-1.700000000E+02, -4.000000000E+00]}"),
              std::string::npos);
    EXPECT_NE(json.find("\"dHf298_15\":-250000.00000, \"dH298_15_0\":0.00000,\n  \"intervals\":[]\n }"),
              std::string::npos)
        << json;

    // An empty selection is an empty array.
    db->saveNASA9AsJSON(path.c_str(), 7);
    EXPECT_EQ(checkWithPython(path, 0), 0);
    testing_support::LogCapture log;
    EXPECT_EQ(testing_support::code<runtime::Exception>([&] { db->saveNASA9AsJSON("/no/such/dir/x.json", -1); }), 0u);
    EXPECT_NE(log.errors().find("Database: could not save thermodynamic database /no/such/dir/x.json\n"),
              std::string::npos);
}

} // namespace
