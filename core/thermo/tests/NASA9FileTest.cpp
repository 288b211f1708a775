// Reading and writing records of NASA's 9-coefficient layout.
#include "LogCapture.h"
#include "ThermoTesting.h"
#include "TempDir.h"
#include "thermo/Constants.h"
#include "thermo/Database.h"
#include "thermo/nasa9/NASA9Species.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

using testing_support::Interval;
using testing_support::load;
using testing_support::LogCapture;
using testing_support::record;
using testing_support::singleTemperatureRecord;
using thermo::Database;
using thermo::Species;

// WARM meets HOT at 1000 K, so the two make one continuous species. Tests below search the written
// record for this interval's 200 and -200 as formatted text, so changing those values breaks the
// searches as well as the comparisons.
const Interval WARM{200, 1000, {1e4, -200, 5, -6e-3, 1e-5, -8e-9, 2e-12}, {-170, -4}};
// The last a coefficient and the first b coefficient are repeated as literals, 6e-16 and 6400,
// where the header test checks the second interval.
const Interval HOT{1000, 6000, {2e5, -1200, 5.1, -2e-4, 7e-8, -1e-11, 6e-16}, {6400, -8}};
// The formula field is 40 columns wide: five entries of eight, with a two-column symbol and a
// six-column count. The trailing blanks fill the three unused entries and keep the columns after
// them in place.
const char* const WATER = "H   2.00O   1.00                        ";

// Gives a complete two-interval gas record ending in a newline, so records can be joined by plain
// concatenation. The argument is the whole first line, with the name in the first 18 columns and
// the description after it; the formula stays that of water whatever the name says.
std::string gas(const std::string& first) { return record(first, WATER, 0, 18.01528, -241826, {WARM, HOT}); }

// The stored name is not always the one in the name field: words of the description can extend it,
// so that states sharing a formula stay distinct.
TEST(NASA9File, NamesTakeTheSuffixesTheirDescriptionsImply)
{
    // The liquid flag serves twice: it is the expected answer and it also chooses the phase number
    // written to the record.
    struct Case {
        const char* first;
        const char* name;
        bool liquid;
    };
    // The rows cover a keyword at the start and one after another word, a capital that comes out
    // in lower case, a crystal form taken from mid-sentence, and a line shorter than the name
    // field.
    const Case cases[] = {
        {"O2                Excited state", "O2 excited", false},
        {"O2                singlet delta", "O2 singlet", false},
        {"O2                a triplet", "O2 triplet", false},
        {"C                 crystal structure A1 form", "C A1", false},
        {"N2H4(L)           Hydrazine", "N2H4(L)", true},
        {"H2O               liquid at the start", "H2O", false},
        {"H2O               a liquid later", "H2O", false}, // a gas is never liquid
        {"XY", "XY", false},
    };
    for (const Case& c : cases) {
        // Rows not expected to be liquid are written as phase 0, which is why "a liquid later"
        // must leave H2O a gas in spite of its description.
        auto db = load(record(c.first, WATER, c.liquid ? 1 : 0, 18.01528, 0, {WARM}));
        ASSERT_EQ(db->size(), 1u) << c.first;
        EXPECT_EQ((*db)[0]->getName(), c.name) << c.first;
        EXPECT_EQ((*db)[0]->isLiquid(), c.liquid) << c.first;
    }
    // A condensed phase is liquid when "liquid" stands after the first
    // character of its description, not at its start.
    EXPECT_TRUE(load(record("W(cr)             a liquid later", WATER, 1, 18, 0, {WARM}))->find("W(cr)")->isLiquid());
    // This differs from the check above only in where the word stands, so the position alone
    // decides the result.
    EXPECT_FALSE(load(record("W(cr)             liquid at first", WATER, 1, 18, 0, {WARM}))->find("W(cr)")->isLiquid());
}

TEST(NASA9File, HeaderFieldsFormulaExtensionAndExponentMarkers)
{
    // Five elements fill the formula field of the second line completely. The sixth and seventh
    // can only come from the extension added below.
    std::string text = record("ION+              six elements", "C   1.00H   1.00N   1.00O   1.00F   1.00", 0,
                              100.5, 12345.5, {WARM, HOT}, 9904.1);
    // Columns 82-121 of the second line continue the formula.
    std::size_t second = text.find('\n') + 1;
    // The end of the second line is searched from its own start, since the first newline belongs
    // to the header.
    std::size_t end = text.find('\n', second);
    // The leading blank fills column 81, so that CL starts in column 82. The three entries without
    // a symbol and with a count of 0.00 must not be taken for elements.
    text.insert(end, " CL  1.00E  -1.00    0.00    0.00    0.00");
    auto db = load(text);
    const Species* s = db->find("ION+");
    ASSERT_NE(s, nullptr);
    // Five entries from the normal field plus CL and E make seven; E is counted like any other
    // entry.
    EXPECT_EQ(s->size(), 7u);
    // The charge carries the sign of the E entry as written: -1.00 gives -1, whatever the plus
    // sign in the name suggests.
    EXPECT_EQ(s->getCharge(), -1.0);
    EXPECT_TRUE(s->isIon());
    EXPECT_EQ(s->getReferenceCode(), "g 1/00");
    EXPECT_EQ(s->getM(), 100.5);
    EXPECT_EQ(s->getDHf298_15(), 12345.5);
    EXPECT_EQ(s->getDH298_15_0(), 9904.1);
    // Index 1 is HOT. Its last a and first b coefficients show that the second interval was read
    // from its own lines and in the right columns.
    EXPECT_EQ(s->getInterval(1)->getA(6), 6e-16);
    EXPECT_EQ(s->getInterval(1)->getB(0), 6400.0);

    // Fortran exponents and Windows line ends read the same.
    std::string fortran = gas("H2O               water");
    // The swap touches every capital E in the text. The name, formula and description used here
    // hold none, so only exponents change.
    std::replace(fortran.begin(), fortran.end(), 'E', 'D');
    std::string crlf;
    for (char c : gas("H2O               water")) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    for (const std::string& variant : {fortran, crlf}) {
        auto other = load(variant);
        const Species* w = other->find("H2O");
        ASSERT_NE(w, nullptr);
        // Both variants must give the same doubles as the plain record, hence the exact comparison
        // for all seven coefficients of both intervals.
        for (unsigned k = 0; k < 2; ++k)
            for (int j = 0; j < 7; ++j) EXPECT_EQ(w->getInterval(k)->getA(j), (k ? HOT : WARM).a[j]);
        // The description ends its line, so a carriage return that was not stripped would show
        // here.
        EXPECT_EQ(w->getDescr(), "water");
    }
}

// Every bad record is followed by a good one. A reader that lost its place in the bad record would
// damage or skip the good one too.
TEST(NASA9File, RecordsThatCannotBeReadAreDroppedAndReadingGoesOn)
{
    const std::string next = gas("NEXT              read after the bad one");
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    std::string badT1 = gas("BAD               bounds");
    // The replacement is 11 characters wide like the original, so the later columns do not move
    // and the bound of 0 is the only thing wrong with the record.
    badT1.replace(badT1.find("    200.000"), 11, "      0.000");
    std::string badNumber = gas("BAD               garbage");
    // Again the width is kept, here the 16 columns of a coefficient, so that the failure comes
    // from the text and not from a shifted field.
    badNumber.replace(badNumber.find("-2.000000000E+02"), 16, "   not a number ");
    // A record whose header line gives M and Hf as written.
    auto header = [](const char* first, const char* M, const char* Hf) {
        // The first 52 columns of the second line are kept, then come M in 13 and Hf in 15
        // columns, 80 in all. M must arrive already padded to 13.
        std::string text = gas(first);
        const std::size_t line = text.find('\n') + 1;
        const std::size_t end = text.find('\n', line);
        // Hf is right-aligned: "-1000.000" has 9 characters and gets 6 blanks. The min keeps the
        // unsigned subtraction from wrapping round when the text is longer than 15.
        return text.substr(0, line + 52) + M + std::string(Hf).insert(0, 15 - std::min<std::size_t>(15, std::string(Hf).size()), ' ') +
               text.substr(end);
    };
    std::string cut = gas("BAD               cut short");
    // The search starts before the final newline and so finds the one that ends the last line but
    // one; everything after that is erased.
    cut.erase(cut.rfind('\n', cut.size() - 2) + 1); // last line gone
    const Case cases[] = {
        {"unknown element", record("QX                dummy", "QX  1.00                                ", 0, 17, 0,
                                   {WARM, HOT}),
         "Ignoring invalid species QX dummy"},
        {"no formula", record("BAD               none", "H   0.00                                ", 0, 1, 0, {WARM}),
         "Ignoring invalid species BAD"},
        {"T1 out of range", badT1, "Ignoring invalid species BAD bounds"},
        {"a field that is not a number", badNumber, "Ignoring invalid species BAD garbage"},
        {"blank line inside", cut + "\n", "Ignoring incomplete species BAD cut short"},
        // The molecular weight and heat of formation every property rests on.
        {"a molecular weight of nan", header("BAD               M nan", "          nan", "-1000.000"),
         "Ignoring invalid species BAD M nan (line 2)"},
        {"a molecular weight of 0", header("BAD               M zero", "    0.0000000", "-1000.000"),
         "Ignoring invalid species BAD M zero (line 2)"},
        {"a negative molecular weight", header("BAD               M negative", "   -2.0158800", "-1000.000"),
         "Ignoring invalid species BAD M negative (line 2)"},
        {"a heat of formation of nan", header("BAD               Hf nan", "    2.0158800", "            nan"),
         "Ignoring invalid species BAD Hf nan (line 2)"},
        {"an infinite heat of formation", header("BAD               Hf inf", "    2.0158800", "            inf"),
         "Ignoring invalid species BAD Hf inf (line 2)"},
        {"a heat of formation of 9.9e99", header("BAD               Hf huge", "    2.0158800", "        9.9e99"),
         "Ignoring invalid species BAD Hf huge (line 2)"},
        // Control bytes of a name or description are shown escaped, as the
        // project reader shows them: the terminal is not cleared, its title
        // not set, nothing before a carriage return hidden.
        {"escape sequences in the name", header("B\x1b[2J\x07\rHID  M\x7f\x01", "    0.0000000", "-1000.000"),
         "Ignoring invalid species B\\x1B[2J\\x07\\rHID M\\x7F\\x01 (line 2)"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each row keeps the warnings of one record out of the count made for
        // the next.
        LogCapture log;
        auto db = load(c.text + next);
        EXPECT_EQ(db->find("BAD"), nullptr) << c.what;
        EXPECT_EQ(db->find("QX"), nullptr) << c.what;
        EXPECT_NE(db->find("NEXT"), nullptr) << c.what << "\n" << log.warnings();
        // The size catches what the two lookups above cannot: the row with control bytes uses
        // neither of those names, and would be noticed only as a second species.
        EXPECT_EQ(db->size(), 1u) << c.what;
        EXPECT_NE(log.warnings().find(c.message), std::string::npos) << c.what << "\n" << log.warnings();
        // One bad record gives one warning. If its remaining lines were taken for new records,
        // they would raise more.
        EXPECT_EQ(LogCapture::count(log.warnings(), "Ignoring"), 1u) << c.what << "\n" << log.warnings();
        // Newline is not in this set, because the log uses it to end its own messages.
        EXPECT_EQ(log.warnings().find_first_of("\x1b\x07\r\x7f\x01"), std::string::npos) << c.what;
    }

    // A molar mass no species has (1e-300 g/mol, below the electron's, of
    // a hundred thousand) is said with the range a species has; the
    // electron's own is read.
    for (const std::string M : {"1e-300", "0.0004", "100000", "0.00054858"}) {
        LogCapture log;
        // M is padded on the left to the 13 columns the header helper expects; "0.0004" gets 7
        // blanks.
        auto db = load(header("BAD               M", std::string(13 - M.size(), ' ').append(M).c_str(), "-1000.000") +
                       next);
        // Of the four values only 0.00054858 lies between the limits of 0.0005 and 10000.
        const bool read = M == "0.00054858";
        EXPECT_EQ(db->find("BAD") != nullptr, read) << M;
        const std::string said = "Ignoring invalid species BAD M (line 2): its molar mass " + M +
                                 " g/mol must lie from 0.0005 (the electron) to 10000\n";
        // The whole log is compared, so the message must repeat the number as the file wrote it,
        // "1e-300" for instance, and nothing else may be logged.
        EXPECT_EQ(log.warnings(), read ? "" : said);
    }

    // NASA's placeholder UA (no element of the table) is passed over with a
    // note in the log file only; the same record under another name warns.
    {
        LogCapture log;
        auto db = load(record("UA                dummy", "UA  1.00                                ", 0, 17, 0,
                              {WARM, HOT}) +
                       next);
        EXPECT_EQ(db->find("UA"), nullptr);
        EXPECT_NE(db->find("NEXT"), nullptr);
        // A warning here would appear for a record that is expected in the data, so the text must
        // reach the info log alone.
        EXPECT_EQ(log.warnings(), "");
        EXPECT_NE(log.info().find("Ignoring invalid species UA dummy"), std::string::npos) << log.info();
    }

    // A record cut short by the end of the file does not enter the database.
    LogCapture log;
    // The good record comes first this time, so that the end of the input is what stops the short
    // one, not a blank line or another header.
    auto db = load(next + cut);
    EXPECT_EQ(db->size(), 1u);
    EXPECT_NE(log.warnings().find("Ignoring incomplete species BAD cut short"), std::string::npos);

    // An element counted 0 is left out with a warning; the species stays.
    LogCapture zero;
    auto zeroDb = load(record("HO                hydroxyl", "H   1.00O   1.00N   0.00                ", 0, 17.007, 0,
                              {WARM}));
    ASSERT_NE(zeroDb->find("HO"), nullptr);
    // H and O remain; the N entry is not kept with a count of zero.
    EXPECT_EQ(zeroDb->find("HO")->size(), 2u);
    EXPECT_NE(zero.warnings().find("Could not load unknown element N from the formula"), std::string::npos);
}

TEST(NASA9File, ContinuedRecordsJoinAndOtherRepeatsReplace)
{
    // The first two intervals meet at 500 K and can be joined. The third starts at 900 K and
    // leaves a gap after either of them, which is what separates joining from replacing below.
    const Interval a{200, 500, {0, 0, 3, 0, 0, 0, 0}, {0, 0}};
    const Interval b{500, 800, {0, 0, 4, 0, 0, 0, 0}, {0, 0}};
    const Interval c{900, 1000, {0, 0, 5, 0, 0, 0, 0}, {0, 0}};
    const char* iron = "FE  1.00                                ";
    LogCapture log;
    // The two Fe(a) records have different phase numbers, 1 and 2, yet join because the name is
    // the same and their ranges adjoin.
    auto db = load(record("Fe(a)             below", iron, 1, 55.845, 0, {a}) +
                   record("Fe(a)             above", iron, 2, 55.845, 0, {b}) +
                   record("Fe(c)             gamma", iron, 3, 55.845, 0, {c}));
    ASSERT_EQ(db->size(), 2u);
    const Species* alpha = db->find("Fe(a)");
    ASSERT_EQ(alpha->getIntervalSize(), 2u);
    EXPECT_EQ(alpha->getMaximalT(), 800.0);
    // The joined species keeps the phase number and the description of the record that came first;
    // the second adds only its interval.
    EXPECT_EQ(alpha->getCondensed(), 1);
    EXPECT_EQ(alpha->getDescr(), "below");
    // Joining is not reported as a replacement. The empty log also lets the same capture serve the
    // replacement check further down.
    EXPECT_EQ(log.info(), "");

    // Not adjoining: the later record replaces the earlier one in its place.
    auto twice = load(record("Fe(a)             first", iron, 1, 55.845, 0, {a}) +
                      record("Fe(c)             gamma", iron, 3, 55.845, 0, {c}) +
                      record("Fe(a)             again", iron, 1, 55.845, 0, {c}));
    ASSERT_EQ(twice->size(), 2u);
    EXPECT_EQ((*twice)[0]->getDescr(), "again");
    // One interval means that the earlier data are gone; a merge across the gap would have left
    // two.
    EXPECT_EQ((*twice)[0]->getIntervalSize(), 1u);
    EXPECT_NE(log.info().find("Replacing existing species Fe(a) with new one Fe(a) again"), std::string::npos);

    // A later file replaces a species and keeps its id and place; the
    // replaced species' transport data go with it.
    auto db2 = load(gas("H2O               first") + record("N2                ref", "N   2.00", 0, 28, 0, {WARM}));
    // The id is taken before the second load, since the object it comes from is about to be
    // replaced.
    int id = db2->find("H2O")->getType();
    std::istringstream transport("H2O                               V1C0\n"
                                 " V  200.0   1000.0   0.5            0.0            0.0            1.0\n");
    db2->loadTransportProperties(transport, 1);
    // Without this the final check would prove nothing, as a species that never had transport data
    // passes it too.
    ASSERT_TRUE(db2->find("H2O")->isTransportPropertiesAvailable());
    std::istringstream later(gas("H2O               second"));
    db2->loadNASA9(later, 2);
    EXPECT_EQ((*db2)[0]->getDescr(), "second");
    EXPECT_EQ((*db2)[0]->getType(), id);
    // The source id is the number given to the second load, so the species now counts as coming
    // from that file although its id and place are old.
    EXPECT_EQ((*db2)[0]->getSourceId(), 2);
    EXPECT_FALSE((*db2)[0]->isTransportPropertiesAvailable());
}

TEST(NASA9File, ReactantSectionAndSingleTemperatureRecords)
{
    // The "END PRODUCTS" line turns the records after it into reactants, and a new "thermo" line
    // turns that off again. The section, not the phase or the kind of record, decides.
    auto db = load(gas("A                 product") + "END PRODUCTS\n" +
                   singleTemperatureRecord("B(L)              reactant", WATER, 1, 18, -285830, 273.15) +
                   gas("C                 reactant with intervals") + "thermo\n" + gas("D                 product again"));
    EXPECT_FALSE(db->find("A")->isReactantOnly());
    EXPECT_TRUE(db->find("B(L)")->isReactantOnly());
    EXPECT_TRUE(db->find("B(L)")->isSingleTemperature());
    // 273.15 rather than the usual 298.15 shows that the temperature is read from the record and
    // not assumed.
    EXPECT_EQ(db->find("B(L)")->getT0(), 273.15);
    EXPECT_TRUE(db->find("C")->isReactantOnly());
    EXPECT_FALSE(db->find("D")->isReactantOnly());
}

// Writes the database and reads the file back.
std::unique_ptr<Database> saveAndLoad(Database& db, const testing_support::TempDir& dir)
{
    const std::string path = dir.file("out.inp");
    // With -1 no species is held back by its source, which the size comparison in the test below
    // relies on.
    db.saveNASA9(path.c_str(), -1);
    // Preloading gives a database of its own, owned by the caller, so the original and the copy
    // can be compared side by side.
    return std::unique_ptr<Database>(Database::preloadDatabase(path.c_str()));
}

// Content that does not fit the fixed columns must survive a save and a load without loss, and a
// further save must not alter it.
TEST(NASA9File, WrittenRecordsReadBackWhateverTheirContent)
{
    testing_support::TempDir dir;
    // Three of these take a suffix from their description, which must not be added a second time
    // on reading back. The fourth overruns both its name and its description.
    auto db = load(gas("O2                singlet delta") + gas("N                 Excited 2D") +
                   gas("C                 crystal structure A1 form") +
                   gas("LONGER_THAN_SIXTEEN_CHARACTERS    with a description longer than sixty-two characters, kept") +
                   gas("TINY              tiny molar mass and big numbers"));
    // Names with blanks of their own (imported species).
    std::unique_ptr<thermo::nasa9::NASA9Species> imported(
        thermo::nasa9::NASA9Species::create("\"AMMONIUM PERCHLORATE PROPEP\" imported", true, true));
    // The species editor sets a molecular weight from the formula.
    imported->setFormula(&db->find("O2 singlet")->getFormula());
    imported->setM(31.9988);
    imported->getInterval(0)->setT1(298.15);
    imported->setDHf298_15(-295600);
    std::unique_ptr<thermo::nasa9::NASA9Species> product(
        thermo::nasa9::NASA9Species::create("GAS1              single-temperature product", false, true));
    product->setFormula(&db->find("O2 singlet")->getFormula());
    product->setM(31.9988);
    // A product known at 500 K checks that the writer stores the temperature itself, also outside
    // the reactant section.
    product->getInterval(0)->setT1(500);
    // Extreme numbers keep their fields.
    Species* tiny = db->findForUpdate("TINY");
    // Seven decimals, as in an ordinary header, would turn this into 0.0005486, while the loop
    // below asks for the exact value.
    tiny->setM(0.00054858026);
    // With a three-digit exponent, 1.234567891E-120 takes all 16 columns of a coefficient and
    // leaves no blank before its neighbour.
    tiny->getInterval(0)->setA(0, 1.234567891e-120);
    tiny->getInterval(0)->setA(1, -9.87654321e150);
    thermo::ChemicalFormula big;
    // Neither count fits six columns with two decimals: 1234.50 needs seven, and 0.41959 would
    // come back as 0.42.
    thermo::ChemicalElement c("C", 1234.5), h("H", 0.41959), e("E", -1);
    big.add(&c);
    big.add(&h);
    big.add(&e);
    tiny->setFormula(&big);
    // The release hands the species to the database, which owns it from here on; both must be in
    // before the save.
    db->addNewSpecies(imported.release());
    db->addNewSpecies(product.release());

    auto back = saveAndLoad(*db, dir);
    ASSERT_EQ(back->size(), db->size());
    for (unsigned i = 0; i < db->size(); ++i) {
        const Species& a = *(*db)[i];
        // The lookup is by name, so a suffix lost or doubled on the way shows at once.
        const Species* b = back->find(a.getName());
        ASSERT_NE(b, nullptr) << a.getName();
        EXPECT_EQ(b->getDescr(), a.getDescr());
        EXPECT_EQ(b->isReactantOnly(), a.isReactantOnly()) << a.getName();
        EXPECT_EQ(b->isSingleTemperature(), a.isSingleTemperature()) << a.getName();
        EXPECT_EQ(b->getM(), a.getM()) << a.getName();
        EXPECT_EQ(b->getDHf298_15(), a.getDHf298_15()) << a.getName();
        ASSERT_EQ(b->size(), a.size()) << a.getName();
        for (unsigned k = 0; k < a.size(); ++k) EXPECT_EQ(b->get(k)->getNumber(), a.get(k)->getNumber());
        EXPECT_EQ(b->getInterval(0)->getT1(), a.getInterval(0)->getT1());
    }
    const Species* t = back->find("TINY");
    // The tolerance is about one part in 10^8, enough to notice a lost digit or a wrong exponent.
    EXPECT_NEAR(t->getInterval(0)->getA(0), 1.234567891e-120, 1e-128);
    EXPECT_NEAR(t->getInterval(0)->getA(1), -9.87654321e150, 1e142);
    // The next coefficient is an ordinary 5, which would be wrong if the wide numbers before it
    // had pushed the columns along.
    EXPECT_EQ(t->getInterval(0)->getA(2), WARM.a[2]);
    EXPECT_EQ(t->getCharge(), -1.0);

    // A second save of what was read gives the same text.
    const std::string first = dir.file("first.inp"), second = dir.file("second.inp");
    db->saveNASA9(first.c_str(), -1);
    back->saveNASA9(second.c_str(), -1);
    std::ifstream f1(first), f2(second);
    std::stringstream t1, t2;
    t1 << f1.rdbuf();
    t2 << f2.rdbuf();
    // Comparing the text also covers what the loop above does not look at, such as the order of
    // the species and the upper temperature bounds.
    EXPECT_EQ(t1.str(), t2.str());
}

} // namespace
