#include "LogCapture.h"
#include "ThermoTesting.h"
#include "TempDir.h"
#include "thermo/Database.h"
#include "thermo/Exception.h"
#include "thermo/nasa9/NASA9Species.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <sys/resource.h>

namespace {

using testing_support::Interval;
using testing_support::LogCapture;
using testing_support::TempDir;
using thermo::Database;
using thermo::Species;
using thermo::nasa9::NASA9Species;

const Interval WARM{200, 1000, {0, 0, 3.5, 0, 0, 0, 0}, {-1000, 2}};

std::string gas(const std::string& name)
{
    return testing_support::record(name + "                  test", "H   2.00", 0, 2.01588, 0, {WARM});
}

void write(const std::string& path, const std::string& text)
{
    std::ofstream out(path);
    out << text;
}

std::string read(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Exposes the source table.
struct Sources : Database {
    using Database::addSource;
    using Database::getSource;
};

// The source table of any database, the shared instance included (which is
// not a Sources, so it must not be cast to one).
const char* sourceOf(const Database& db, int id)
{
    const char* (Database::*get)(int) const = &Sources::getSource;
    return (db.*get)(id);
}

// A database directory with a standard file, a transport file and a user
// directory holding resources/usr_thermo.inp.
struct Files {
    TempDir dir;
    std::string standard = dir.file("thermo.inp");
    std::string transport = dir.file("trans.inp");
    std::string user = dir.path() + "/user";
    std::string usrThermo = user + "/resources/usr_thermo.inp";

    Files()
    {
        write(standard, gas("A") + gas("B") + gas("C"));
        write(transport, "transport property coefficients\n"
                         "A                                 V1C1\n"
                         " V  200.0   1000.0   0.5            0.0            0.0            1.0\n"
                         " C  200.0   1000.0   0.5            0.0            0.0            2.0\n"
                         "end\n");
        std::filesystem::create_directories(user + "/resources");
        write(usrThermo, gas("B") + gas("U"));
    }

    // The start-up order: standard file, user file, transport file.
    Database& load()
    {
        Database::loadDatabase(standard.c_str(), true);
        Database::setUsrLocation(user.c_str());
        Database::loadDatabase(usrThermo.c_str(), false);
        Database::loadTransportPropertiesDatabase(transport.c_str());
        return *Database::getInstance();
    }
};

NASA9Species* newSpecies(const std::string& firstLine)
{
    NASA9Species* s = NASA9Species::create(firstLine, true, true);
    thermo::ChemicalFormula f;
    thermo::ChemicalElement h("H", 2);
    f.add(&h);
    s->setFormula(&f);
    s->setM(2.01588); // as the species editor sets it from the formula
    s->getInterval(0)->setT1(298.15);
    return s;
}

TEST(Database, SourcesAreNumberedOncePerFile)
{
    TempDir dir;
    Sources db;
    const std::string a = dir.file("a.inp"), b = dir.file("b.inp");
    EXPECT_EQ(db.addSource(a.c_str(), 0), 0);
    EXPECT_EQ(db.addSource(b.c_str(), 1), 1);
    EXPECT_EQ(db.addSource(a.c_str(), 1), 0);
    EXPECT_FALSE(db.isNASA9Modified(0)); // now of the properties kind
    // Other spellings of one file are the same source.
    const std::string other = dir.path() + "/./sub/../a.inp";
    std::filesystem::create_directories(dir.path() + "/sub");
    EXPECT_EQ(db.addSource(other.c_str(), 1), 0);
    EXPECT_STREQ(db.getSource(0), a.c_str());
    EXPECT_EQ(db.getSource(2), nullptr);
}

TEST(Database, IdsAreUniqueAndKeepGrowing)
{
    Files files;
    Database& db = files.load();
    int highest = 0;
    for (unsigned i = 0; i < db.size(); ++i) highest = std::max(highest, db[i]->getType());
    int next = Database::getNextSpeciesId();
    EXPECT_GT(next, highest);
    std::unique_ptr<Database> other(Database::preloadDatabase(files.standard.c_str()));
    EXPECT_GT((*other)[0]->getType(), next);
    db.reload();
    EXPECT_GT(db[0]->getType(), (*other)[2]->getType());
}

TEST(Database, NewSpeciesGoToTheUserFiles)
{
    struct Case {
        const char* location;
        const char* thermo;
    };
    const Case cases[] = {
        {"", "resources/usr_thermo.inp"},
        {"D:/data", "D:/data/resources/usr_thermo.inp"},
        {"D:/data/", "D:/data/resources/usr_thermo.inp"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        write(dir.file("t.inp"), gas("A"));
        Database::loadDatabase(dir.file("t.inp").c_str(), true);
        Database::setUsrLocation(c.location);
        Database& db = *Database::getInstance();
        Species* s = newSpecies("N  new");
        db.addNewSpecies(s);
        EXPECT_STREQ(sourceOf(db, s->getSourceId()), c.thermo);
        std::string properties = std::string(c.thermo);
        properties.replace(properties.find("usr_thermo"), 10, "usr_properties");
        EXPECT_STREQ(sourceOf(db, s->getTableSourceId()), properties.c_str());
        EXPECT_TRUE(db.isUserDefinedSpecies(s));
        EXPECT_FALSE(db.isUserDefinedSpecies(db.find("A")));
        EXPECT_TRUE(db.isNASA9Modified(s->getSourceId()));
        EXPECT_FALSE(db.isNASA9Modified(db.find("A")->getSourceId()));
        EXPECT_GT(s->getType(), 0);
        EXPECT_EQ(db.find("N"), s);
    }
}

TEST(Database, AddingReplacesByNameAndRemovingHandsTheSpeciesBack)
{
    TempDir dir;
    write(dir.file("t.inp"), gas("A") + gas("B"));
    Database::loadDatabase(dir.file("t.inp").c_str(), true);
    Database& db = *Database::getInstance();
    const int idA = db.find("A")->getType();

    // An edited species replaces the one of its name in its place.
    Species* edited = newSpecies("A  edited");
    db.addNewSpecies(edited);
    EXPECT_EQ(db.size(), 2u);
    EXPECT_EQ(db[0], edited);
    EXPECT_EQ(edited->getType(), idA);

    // A species that already has an id and a source is left alone.
    unsigned before = db.size();
    db.addNewSpecies(edited);
    EXPECT_EQ(db.size(), before);

    // Another id under the same name is refused.
    std::unique_ptr<Species> stranger(newSpecies("B  stranger"));
    stranger->setType(Database::getNextSpeciesId());
    EXPECT_EQ(testing_support::code([&] { db.addNewSpecies(stranger.get()); }), 4u);
    EXPECT_NE(db.find("B"), stranger.get());

    EXPECT_EQ(db.remove("nothing", false), nullptr);
    std::unique_ptr<Species> taken(db.remove("A", false));
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(db.find("A"), nullptr);
    EXPECT_EQ(taken->getType(), -1);
    EXPECT_EQ(taken->getSourceId(), -1);
    db.addNewSpecies(taken.get());
    Species* back = taken.release();
    EXPECT_GT(back->getType(), idA);
    EXPECT_EQ(db.remove("A", true), nullptr);
    EXPECT_EQ(db.find("A"), nullptr);
    EXPECT_EQ(db.size(), 1u);
}

TEST(Database, BackupNameIsMadeFromTheFileName)
{
    struct Case {
        const char* path;
        const char* backup;
    };
    const Case cases[] = {
        {"D:/x/thermo.inp", "D:/x/thermo~.inp"},
        {"./resources/thermo.inp", "./resources/thermo~.inp"},
        {"usr_thermo.inp", "usr_thermo~.inp"},
        {"/a.b/c.d/file.tar.gz", "/a.b/c.d/file~.tar.gz"},
        {"/x/.hidden", "/x/~.hidden"},
        {"x/a..b", "x/a.~.b"},
        {"/a.b/noextension", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Database::getBackupPath(c.path), c.backup) << c.path;
}

TEST(Database, SavingKeepsTheOldFileAsBackupAndAFailedSaveKeepsItInPlace)
{
    Files files;
    Database& db = files.load();
    const std::string original = read(files.usrThermo);
    db.findForUpdate("U")->setDHf298_15(-1000);

    // Only the modified user file is written back.
    const std::string standardBefore = read(files.standard);
    Database::saveDatabase(-1, false);
    EXPECT_EQ(read(files.usrThermo), original);
    Database::saveDatabase(-1, true);
    EXPECT_EQ(read(files.user + "/resources/usr_thermo~.inp"), original);
    EXPECT_NE(read(files.usrThermo), original);
    EXPECT_EQ(read(files.standard), standardBefore);
    EXPECT_FALSE(std::filesystem::exists(files.dir.file("thermo~.inp")));
    EXPECT_FALSE(db.isNASA9Modified(db.find("U")->getSourceId()));

    // A save that cannot be completed (the file size limit stops the write)
    // leaves the file as it was and the changes marked unsaved.
    const std::string saved = read(files.usrThermo);
    db.findForUpdate("U")->setDHf298_15(-2000);
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 200;
    setrlimit(RLIMIT_FSIZE, &small);
    LogCapture log;
    unsigned code = 999;
    try {
        Database::saveDatabase(-1, true);
    } catch (const thermo::Exception& e) {
        code = e.getType();
        // The file and why.
        EXPECT_EQ(std::string(e.what()).rfind("Could not save thermodynamic database " + files.usrThermo + ": ", 0), 0u)
            << e.what();
    }
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(read(files.usrThermo), saved);
    EXPECT_TRUE(db.isNASA9Modified(db.find("U")->getSourceId()));
    EXPECT_NE(log.errors().find("Database: could not save thermodynamic database"), std::string::npos);
    for (const auto& entry : std::filesystem::directory_iterator(files.user + "/resources")) {
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
    }

    // Saving the whole database elsewhere.
    const std::string copy = files.dir.file("copy.inp");
    Database::saveDatabase(copy.c_str(), 0);
    std::unique_ptr<Database> other(Database::preloadDatabase(copy.c_str()));
    EXPECT_EQ(other->size(), db.size());
    try {
        Database::saveDatabase((files.dir.path() + "/missing/dir/x.inp").c_str(), 0);
        FAIL();
    } catch (const thermo::Exception& e) {
        EXPECT_EQ(e.getType(), 0u);
        EXPECT_NE(std::string(e.what()).find("Could not save thermodynamic database "), std::string::npos);
    }
}

// A user species' name and description holding any byte of 0x00 to 0x7F,
// or a pasted line break, between two letters, as the species editor adds
// it and saves the user file: the save refuses it, naming the species and
// leaving the file as it was, or the file reads back with both as the
// database holds them. A line break in a description used to end the
// record's first line, and the whole file then held no readable record.
TEST(Database, EveryNameAndDescriptionReadsBackOrItsSaveIsRefused)
{
    struct Text {
        std::string what, name, description;
    };
    std::vector<Text> texts;
    for (int b = 0; b < 0x80; ++b) {
        const std::string byte(1, static_cast<char>(b));
        texts.push_back({"byte " + std::to_string(b) + " in the name", "N" + byte + "M", "a description"});
        texts.push_back({"byte " + std::to_string(b) + " in the description", "N", "a" + byte + "b"});
    }
    texts.push_back({"a pasted line break", "N", "first line\r\nsecond line"});
    texts.push_back({"a line break", "N", "first line\nsecond line"});
    texts.push_back({"blanks around a description", "N", " blanks around "});
    texts.push_back({"a description that names another form", "N", "the singlet state"});
    texts.push_back({"a name the reader takes for a comment", "!N", "a description"});
    int refused = 0;
    for (const Text& t : texts) {
        SCOPED_TRACE(t.what);
        Files files;
        Database& db = files.load();
        const std::string before = read(files.usrThermo);
        NASA9Species* s = newSpecies(t.name);
        s->setDescr(t.description);
        db.addNewSpecies(s);
        const std::string name = s->getName(), description = s->getDescr();
        std::string failure;
        try {
            Database::saveDatabase(-1, true);
        } catch (const thermo::Exception& e) {
            failure = e.what();
        }
        if (!failure.empty()) {
            ++refused;
            EXPECT_EQ(failure.rfind("Could not save thermodynamic database " + files.usrThermo + ": species \"", 0), 0u)
                << failure;
            EXPECT_EQ(read(files.usrThermo), before);
            EXPECT_TRUE(db.isNASA9Modified(s->getSourceId()));
            continue;
        }
        std::unique_ptr<Database> back(Database::preloadDatabase(files.usrThermo.c_str()));
        const Species* b = back->find(name);
        ASSERT_NE(b, nullptr) << read(files.usrThermo);
        EXPECT_EQ(b->getDescr(), description);
        EXPECT_EQ(back->size(), 3u);
    }
    // The control characters at least, in the name and in the description.
    EXPECT_GE(refused, 2 * 33);

    // NASA's own records all read back: the standard data saves whole.
    TempDir dir;
    Database::loadDatabase(ZORVAN_RESOURCES_DIR "/thermo.inp", true);
    const std::string copy = dir.file("thermo.inp");
    Database::saveDatabase(copy.c_str(), 0);
    std::unique_ptr<Database> back(Database::preloadDatabase(copy.c_str()));
    EXPECT_EQ(back->size(), Database::getInstance()->size());
}

// The backup copy is a save of its own: a link standing at the backup's
// name is not written through (the file it points to stays as it was), a
// read-only backup is left; either is said, and the save itself goes ahead.
TEST(Database, TheBackupCopyNeverWritesThroughALinkNorOverAReadOnlyFile)
{
    enum Kind { Regular, Link, ReadOnly };
    const struct {
        const char* name;
        Kind kind;
        bool backedUp;
    } cases[] = {
        {"an old backup", Regular, true},
        {"a link to another file", Link, false},
        {"a read-only file", ReadOnly, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Files files;
        Database& db = files.load();
        const std::string original = read(files.usrThermo);
        const std::string backup = files.user + "/resources/usr_thermo~.inp";
        const std::string notes = files.dir.file("notes.txt");
        write(notes, "the user's notes\n");
        if (c.kind == Link) std::filesystem::create_symlink(notes, backup);
        else write(backup, "old backup\n");
        if (c.kind == ReadOnly)
            std::filesystem::permissions(backup, std::filesystem::perms::owner_read);
        db.findForUpdate("U")->setDHf298_15(-1000);
        LogCapture log;
        Database::saveDatabase(-1, true);
        EXPECT_NE(read(files.usrThermo), original);
        EXPECT_EQ(read(notes), "the user's notes\n");
        if (c.kind == Link) {
            EXPECT_TRUE(std::filesystem::is_symlink(backup));
        }
        if (c.backedUp) {
            EXPECT_EQ(read(backup), original);
            EXPECT_EQ(log.warnings(), "");
        } else {
            if (c.kind == ReadOnly) {
                EXPECT_EQ(read(backup), "old backup\n");
            }
            EXPECT_NE(log.warnings().find("Database: no backup " + backup + " of " + files.usrThermo +
                                          " was made: "),
                      std::string::npos)
                << log.warnings();
        }
        if (c.kind == ReadOnly) std::filesystem::permissions(backup, std::filesystem::perms::owner_all);
    }
}

TEST(Database, SavingTheUserFilesNeverRewritesTheStandardOne)
{
    Files files;
    Database& db = files.load();
    const std::string standardBefore = read(files.standard);
    const std::string userBefore = read(files.usrThermo);
    // A standard species removed, a user one changed.
    ASSERT_FALSE(db.isUserDefinedSpecies(db.find("A")));
    db.remove("A", true);
    db.findForUpdate("U")->setDHf298_15(-1000);
    Database::saveUserDatabase();
    EXPECT_EQ(read(files.standard), standardBefore);
    EXPECT_FALSE(std::filesystem::exists(files.dir.file("thermo~.inp")));
    EXPECT_NE(read(files.usrThermo), userBefore);
    // The removal lives in the working copy only: a reload brings A back.
    db.reload();
    EXPECT_NE(db.find("A"), nullptr);
    EXPECT_EQ(db.find("U")->getDHf298_15(), -1000.0);
}

TEST(Database, ReloadReadsEverySourceAgainTransportIncluded)
{
    Files files;
    Database& db = files.load();
    ASSERT_EQ(db.size(), 4u); // A B C U, B from the user file
    EXPECT_TRUE(db.isUserDefinedSpecies(db.find("B")));
    ASSERT_TRUE(db.find("A")->isTransportPropertiesAvailable());
    const double viscosity = db.find("A")->getViscosity(300);
    const double conductivity = db.find("A")->getConductivity(300);

    // A new species with a name of its own, saved to the user file.
    db.addNewSpecies(newSpecies("\"AL PROPEP\"  imported aluminium"));
    db.addNewSpecies(newSpecies("O2                singlet delta"));
    db.findForUpdate("U")->setDHf298_15(123);
    Database::saveDatabase(-1, true);

    LogCapture log;
    db.reload();
    EXPECT_EQ(db.size(), 6u) << log.warnings() << log.errors();
    for (const char* name : {"A", "B", "C", "U", "AL PROPEP", "O2 singlet"}) EXPECT_NE(db.find(name), nullptr) << name;
    EXPECT_EQ(db.find("U")->getDHf298_15(), 123.0);
    EXPECT_TRUE(db.isUserDefinedSpecies(db.find("AL PROPEP")));
    ASSERT_TRUE(db.find("A")->isTransportPropertiesAvailable());
    EXPECT_EQ(db.find("A")->getViscosity(300), viscosity);
    EXPECT_EQ(db.find("A")->getConductivity(300), conductivity);
    EXPECT_NEAR(conductivity, std::exp(0.5 * std::log(300.0) + 2.0) * 1e-4, 1e-15);
    EXPECT_EQ(log.errors(), "");

    // A source gone from disk is reported and reloading goes on.
    std::filesystem::remove(files.usrThermo);
    LogCapture missing;
    db.reload();
    EXPECT_NE(missing.warnings().find("because it does not exist"), std::string::npos);
    EXPECT_EQ(db.size(), 3u);
    EXPECT_FALSE(db.isUserDefinedSpecies(db.find("B")));
}

TEST(Database, LoadFailuresAreLoggedAndReported)
{
    TempDir dir;
    auto codeOf = testing_support::code<runtime::Exception>;
    LogCapture log;
    const std::string missing = dir.file("missing.inp");
    EXPECT_EQ(codeOf([&] { Database::loadDatabase(missing.c_str(), true); }), 0u);
    // Said once, with why.
    EXPECT_EQ(LogCapture::count(log.errors(), "Database: could not load thermodynamic database " + missing), 1u)
        << log.errors();
    EXPECT_EQ(LogCapture::count(log.errors(), missing + ": no such file\n"), 1u) << log.errors();
    EXPECT_EQ(codeOf([&] { Database::loadTransportPropertiesDatabase(missing.c_str()); }), 0u);

    // A transport file that breaks off: what was read before stays.
    write(dir.file("t.inp"), gas("A") + gas("B"));
    Database::loadDatabase(dir.file("t.inp").c_str(), true);
    write(dir.file("trans.inp"), "A                                 V1C0\n"
                                 " V  200.0   1000.0   0.5            0.0            0.0            1.0\n"
                                 "B                                 V1C0\n"
                                 " V   -1.0   1000.0   0.5            0.0            0.0            1.0\n");
    EXPECT_EQ(codeOf([&] { Database::loadTransportPropertiesDatabase(dir.file("trans.inp").c_str()); }), 1u);
    EXPECT_TRUE(Database::getInstance()->find("A")->isTransportPropertiesAvailable());
    EXPECT_FALSE(Database::getInstance()->find("B")->isTransportPropertiesAvailable());
    EXPECT_NE(log.errors().find("Database: could not load transport properties database\n"), std::string::npos);
}

} // namespace

namespace {

// A user database that holds no record that can be read is reported as not
// loaded, instead of passing for an empty one; one without records at all
// (a new user's file) is no failure.
TEST(Database, AUserFileWithoutOneReadableRecordIsReported)
{
    struct Case {
        const char* name;
        std::string text;
        bool reported;
    };
    const std::vector<Case> cases = {
        {"text that is no data", "This is my shopping list:\nmilk\n  bread\n", true},
        {"bytes", std::string("\x7f" "ELF\x02\x01\x01\0\0\0\n\x03\0>\0\x01\n", 18), true},
        {"a record whose numbers are broken", "A                 test\n 1 g 1/01 H   2.00    0.00    0.00    0.00    "
                                              "0.00 0    2.0158800          0.000\n    200.000   1000.000x\n",
         true},
        {"no records", "thermo\n    200.000   1000.000   6000.000  20000.000   9/09/04\nEND PRODUCTS\nEND REACTANTS\n",
         false},
        {"one good record among broken ones", gas("A") + "BROKEN\n 1 g 1/01 Q   1.00\n", false},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Database::loadDatabase(ZORVAN_RESOURCES_DIR "/thermo.inp", true);
        const std::string user = dir.file("usr_thermo.inp");
        write(user, c.text);
        LogCapture log;
        const unsigned code = testing_support::code<runtime::Exception>([&] { Database::loadDatabase(user.c_str(), false); });
        EXPECT_EQ(code, c.reported ? 1u : 999u);
        EXPECT_EQ(log.errors().find("Database: " + user + " holds no readable species record\n") != std::string::npos,
                  c.reported)
            << log.errors();
        EXPECT_NE(Database::getInstance()->find("CO2"), nullptr); // the standard data stay
    }
}

} // namespace
