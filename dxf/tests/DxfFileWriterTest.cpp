/*
 * Checks the rules DxfFileWriter keeps for a whole drawing, by writing small files and reading
 * them back as pairs of group code and value. A drawing runs from create through sections, with
 * tables or blocks inside them, to close; calls that break this order are expected to return false
 * and leave no trace. Other tests pin the text form of numbers and strings, the table records, the
 * handle seed and the closing OBJECTS section. The output appears at close or in the destructor,
 * so it is read after that. With a null title two comment pairs come first, which is why several
 * tests start at index 2.
 */
#include "cad/dxf/DxfFileWriter.h"

#include "DxfTestSupport.h"

#include <clocale>
#include <cmath>
#include <limits>

namespace {

using cad::dxf::DxfFileWriter;
using testing_support::Pairs;
using testing_support::readPairs;
using testing_support::tempPath;
using testing_support::withoutHandles;

// The pairs the writer adds after the comments: what the test wrote, then the
// OBJECTS section and EOF.
Pairs body(const Pairs& pairs)
{
    // Comments are dropped wherever they stand, not just at the top. The name pair of OBJECTS
    // comes after its SECTION pair, so by the time the loop recognises the section one pair too
    // many has been copied and is taken off again.
    Pairs out;
    for (const auto& p : pairs) {
        if (p.first == "999") continue;
        if (p == testing_support::Pair{"  2", "OBJECTS"}) {
            out.pop_back();  // its "0 SECTION"
            break;
        }
        out.push_back(p);
    }
    return out;
}

TEST(DxfFileWriter, CommentLinesFollowTheTitle)
{
    // A title containing a line feed or a carriage return is treated like no title at all: two
    // comments instead of three, the same as for null.
    struct Case {
        const char* title;
        std::size_t comments;
    } cases[] = {{"Engine A", 3}, {nullptr, 2}, {"two\nlines", 2}, {"carriage\rreturn", 2}};
    for (const Case& c : cases) {
        std::string path = tempPath("comments.dxf");
        {
            DxfFileWriter w;
            ASSERT_TRUE(w.create(path.c_str(), c.title));
            ASSERT_TRUE(w.close());
        }
        Pairs pairs = readPairs(path);
        ASSERT_GE(pairs.size(), c.comments);
        EXPECT_EQ(testing_support::count(pairs, {"999", "Created from Zorvan - Tool for Zorvan Suite"}), 1u);
        // Counts the unbroken run of comments at the top of the file, so a comment further down
        // would not make up for a missing one.
        std::size_t comments = 0;
        while (comments < pairs.size() && pairs[comments].first == "999") ++comments;
        EXPECT_EQ(comments, c.comments) << (c.title ? c.title : "null");
        // The title is the last of the three comments, at index 2.
        if (c.comments == 3) {
            EXPECT_EQ(pairs[2].second, c.title);
        }
        EXPECT_EQ(pairs.back(), (testing_support::Pair{"  0", "EOF"}));
    }
}

TEST(DxfFileWriter, AFileThatCannotBeCreatedIsReported)
{
    // The writer is expected not to create missing directories, so create fails here. The failure
    // stays with the writer: isGood and close report false too, and a caller that checks close
    // alone still learns of it.
    std::string path = testing::TempDir() + "no_such_directory_draftex/drawing.dxf";
    DxfFileWriter w;
    EXPECT_FALSE(w.create(path.c_str(), "x"));
    EXPECT_FALSE(w.isGood());
    EXPECT_FALSE(w.close());
    EXPECT_FALSE(testing_support::fileExists(path));
    EXPECT_FALSE(w.create(nullptr, nullptr));
    EXPECT_FALSE(w.create("", nullptr));
}

TEST(DxfFileWriter, ASecondCreateWhileAFileIsOpenIsRefused)
{
    std::string first = tempPath("first.dxf"), second = tempPath("second.dxf");
    DxfFileWriter w;
    ASSERT_TRUE(w.create(first.c_str(), nullptr));
    // The refusal must not disturb the drawing already open. Close still succeeds and writes the
    // first path, and nothing appears at the second.
    EXPECT_FALSE(w.create(second.c_str(), nullptr));
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(testing_support::fileExists(first));
    EXPECT_FALSE(testing_support::fileExists(second));
}

TEST(DxfFileWriter, NothingReachesTheTargetBeforeClose)
{
    std::string path = tempPath("atomic.dxf");
    {
        // The stream's own block closes it, so the old content is on disk before the writer
        // starts.
        std::ofstream old(path, std::ios::binary);
        old << "previous drawing";
    }
    {
        DxfFileWriter w;
        ASSERT_TRUE(w.create(path.c_str(), nullptr));
        EXPECT_EQ(testing_support::readFile(path), "previous drawing");
        // Without this call the destructor at the end of the block would close the drawing and
        // replace the old content.
        w.discard();
    }
    EXPECT_EQ(testing_support::readFile(path), "previous drawing");
}

// Pairs are accepted here with no section open. Codes are padded to three columns, so 5 becomes "
// 5", and doubles get six decimals.
TEST(DxfFileWriter, GroupPairFormat)
{
    std::string path = tempPath("pairs.dxf");
    DxfFileWriter w;
    ASSERT_TRUE(w.create(path.c_str(), nullptr));
    EXPECT_TRUE(w.writeParameter(40, 0.1));
    EXPECT_TRUE(w.writeParameter(62, -1));
    EXPECT_TRUE(w.writeParameter(999, "comment"));
    EXPECT_TRUE(w.writeParameter(5, "1A"));
    EXPECT_TRUE(w.writeParameter(10, 2.5));
    // Negative zero loses its sign: plain formatting would give "-0.000000", but "0.000000" is
    // expected.
    EXPECT_TRUE(w.writeParameter(20, -0.0));
    // The carriage return and the line feed each become a space, hence the two spaces in the
    // expected value. A real line break would put the following codes and values out of step,
    // since a pair takes two lines.
    EXPECT_TRUE(w.writeParameter(1, "line\r\nfeed"));
    ASSERT_TRUE(w.close());
    Pairs expected = {{" 40", "0.100000"}, {" 62", "-1"},       {"999", "comment"}, {"  5", "1A"},
                      {" 10", "2.500000"}, {" 20", "0.000000"}, {"  1", "line  feed"}};
    Pairs pairs = readPairs(path);
    // Skips the two comments written for a null title and stops at the expected length, because
    // OBJECTS and EOF follow.
    Pairs written(pairs.begin() + 2, pairs.begin() + 2 + expected.size());
    EXPECT_EQ(written, expected) << testing_support::describe(written);
}

TEST(DxfFileWriter, NumbersIgnoreTheProcessLocale)
{
    // A null result means the locale is missing and nothing was changed, so skipping needs no
    // cleanup. The German locale has a decimal comma, which would end up in the file if the writer
    // formatted numbers by the process locale.
    const char* german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    if (!german) GTEST_SKIP() << "no German locale installed";
    std::string path = tempPath("locale.dxf");
    DxfFileWriter w;
    ASSERT_TRUE(w.create(path.c_str(), nullptr));
    w.writeParameter(40, 1234.5);
    ASSERT_TRUE(w.close());
    // The locale belongs to the whole process, so it is set back for the tests that run later.
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(readPairs(path)[2].second, "1234.500000");
}

TEST(DxfFileWriter, TextsAreOneLineAndEscapeCharactersBeyondAscii)
{
    std::string path = tempPath("texts.dxf");
    std::string longName(1000, 'L');
    DxfFileWriter w;
    ASSERT_TRUE(w.create(path.c_str(), nullptr));
    // UTF-8 is decoded and characters beyond ASCII are written as an escape with four hexadecimal
    // digits. The bytes C3 BC give 3 * 64 + 60 = 252, which is 00FC, and E2 88 85 give 2205.
    w.writeParameter(1, "D\xc3\xbc" "se \xe2\x88\x85");  // "Düse ∅"
    // The byte FF cannot occur in UTF-8. One question mark takes its place and the text after it
    // is kept.
    w.writeParameter(1, "bad \xff byte");
    w.sectionBegin(DxfFileWriter::TABLES);
    w.tableTypeBegin(DxfFileWriter::LAYER);
    // A name of 1000 characters has to come out whole; the count further down looks for the full
    // string.
    EXPECT_TRUE(w.addLayer(longName.c_str(), 7, "Continuous"));
    w.tableTypeEnd();
    w.sectionEnd();
    ASSERT_TRUE(w.close());
    Pairs pairs = readPairs(path);
    EXPECT_EQ(pairs[2].second, "D\\U+00FCse \\U+2205");
    EXPECT_EQ(pairs[3].second, "bad ? byte");
    EXPECT_EQ(testing_support::count(pairs, {"  2", longName}), 1u);
}

TEST(DxfFileWriter, ANumberThatIsNotFiniteFailsTheDrawing)
{
    std::string path = tempPath("nan.dxf");
    DxfFileWriter w;
    ASSERT_TRUE(w.create(path.c_str(), nullptr));
    // One such number spoils the whole drawing, not just its pair: isGood turns false, close fails
    // and no file appears. A caller that ignores the result of single writes still finds out at
    // close.
    EXPECT_FALSE(w.writeParameter(10, std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(w.isGood());
    EXPECT_FALSE(w.close());
    EXPECT_FALSE(testing_support::fileExists(path));
}

// The refused calls leave the drawing good, so close succeeds and the expected list holds just the
// two sections and the one table that really opened.
TEST(DxfFileWriter, SectionsOpenOnceAndOneAtATime)
{
    std::string path = tempPath("sections.dxf");
    DxfFileWriter w;
    ASSERT_TRUE(w.create(path.c_str(), nullptr));
    EXPECT_TRUE(w.sectionBegin(DxfFileWriter::HEADER));
    EXPECT_FALSE(w.sectionBegin(DxfFileWriter::HEADER));
    EXPECT_FALSE(w.sectionBegin(DxfFileWriter::TABLES));
    // The result is true although no table opens: the tableTypeEnd that follows has nothing to
    // end, and HEADER comes out empty.
    EXPECT_TRUE(w.tableTypeBegin(DxfFileWriter::LAYER));  // outside TABLES: ignored
    EXPECT_FALSE(w.tableTypeEnd());
    EXPECT_TRUE(w.sectionEnd());
    EXPECT_FALSE(w.sectionEnd());
    // A section that has ended cannot be opened again in the same drawing. The same holds for the
    // UCS table further down.
    EXPECT_FALSE(w.sectionBegin(DxfFileWriter::HEADER));
    // No section is open at this point, so the values 2 and 32 are refused for themselves, as 512
    // is later for a table type.
    EXPECT_FALSE(w.sectionBegin(2));
    EXPECT_FALSE(w.sectionBegin(32));
    EXPECT_TRUE(w.sectionBegin(DxfFileWriter::TABLES));
    EXPECT_FALSE(w.tableTypeBegin(512));
    EXPECT_TRUE(w.tableTypeBegin(DxfFileWriter::UCS));
    // Tables do not nest: UCS has to end before another table can begin, and also before the
    // section can end.
    EXPECT_FALSE(w.tableTypeBegin(DxfFileWriter::VIEW));
    EXPECT_FALSE(w.sectionEnd());  // a table is open
    EXPECT_TRUE(w.tableTypeEnd());
    EXPECT_FALSE(w.tableTypeBegin(DxfFileWriter::UCS));
    EXPECT_TRUE(w.sectionEnd());
    ASSERT_TRUE(w.close());
    Pairs expected = {{"  0", "SECTION"}, {"  2", "HEADER"},          {"  0", "ENDSEC"},
                      {"  0", "SECTION"}, {"  2", "TABLES"},          {"  0", "TABLE"},
                      {"  2", "UCS"},     {"  5", "H"},               {"100", "AcDbSymbolTable"},
                      {"  0", "ENDTAB"},  {"  0", "ENDSEC"}};
    Pairs written = withoutHandles(body(readPairs(path)));
    EXPECT_EQ(written, expected) << testing_support::describe(written);
}

// Inside BLOCKS an entity needs an open block, and the section cannot end until that block has.
// The refused calls in between leave the open block usable.
TEST(DxfFileWriter, EndingBlocksWithABlockOpenIsRefusedAndEntitiesFollow)
{
    std::string path = tempPath("blocks.dxf");
    DxfFileWriter w;
    ASSERT_TRUE(w.create(path.c_str(), nullptr));
    EXPECT_FALSE(w.blockBegin("B", nullptr, 0, 0, 0));  // no BLOCKS section
    ASSERT_TRUE(w.sectionBegin(DxfFileWriter::BLOCKS));
    EXPECT_FALSE(w.blockEnd());
    EXPECT_TRUE(w.blockBegin("B", nullptr, 1.5, 2.0, 1));
    EXPECT_FALSE(w.blockBegin("C", nullptr, 0, 0, 0));
    EXPECT_FALSE(w.sectionEnd());
    EXPECT_TRUE(w.line(0, 0, 1, 1));
    EXPECT_TRUE(w.blockEnd());
    EXPECT_FALSE(w.line(0, 0, 1, 1));  // BLOCKS, but no block open
    EXPECT_TRUE(w.sectionEnd());
    EXPECT_TRUE(w.sectionBegin(DxfFileWriter::ENTITIES));
    EXPECT_TRUE(w.sectionEnd());
    ASSERT_TRUE(w.close());
    Pairs written = withoutHandles(body(readPairs(path)));
    // The slice runs from the first BLOCK to the first LINE, so a second block started by the
    // refused call for C would show up in it. The block's name is expected twice, under groups 2
    // and 3.
    Pairs block = testing_support::slice(written, {"  0", "BLOCK"}, {"  0", "LINE"});
    Pairs expected = {{"  0", "BLOCK"},        {"  5", "H"},   {"100", "AcDbEntity"}, {"  8", "0"},
                      {"100", "AcDbBlockBegin"}, {"  2", "B"}, {" 70", "1"},          {" 10", "1.500000"},
                      {" 20", "2.000000"},     {"  3", "B"}};
    EXPECT_EQ(block, expected) << testing_support::describe(block);
    // This slice reaches to the end of the section, so the line refused after blockEnd would show
    // up here had it been written.
    Pairs end = testing_support::slice(written, {"  0", "ENDBLK"}, {"  0", "ENDSEC"});
    Pairs expectedEnd = {{"  0", "ENDBLK"}, {"  5", "H"}, {"100", "AcDbEntity"}, {"  8", "0"}, {"100", "AcDbBlockEnd"}};
    EXPECT_EQ(end, expectedEnd) << testing_support::describe(end);
}

TEST(DxfFileWriter, TableRecords)
{
    std::string path = tempPath("records.dxf");
    DxfFileWriter w;
    ASSERT_TRUE(w.create(path.c_str(), nullptr));
    ASSERT_TRUE(w.sectionBegin(DxfFileWriter::TABLES));

    EXPECT_FALSE(w.addLayer("L", 1, "Continuous"));  // no LAYER table open
    ASSERT_TRUE(w.tableTypeBegin(DxfFileWriter::LAYER));
    // A missing layer name is accepted and comes out as layer "0".
    EXPECT_TRUE(w.addLayer(nullptr, 1, "Continuous"));
    EXPECT_FALSE(w.addLinetype(nullptr));
    ASSERT_TRUE(w.tableTypeEnd());

    ASSERT_TRUE(w.tableTypeBegin(DxfFileWriter::LTYPE));
    cad::dxf::tag_DXFLTYPE dashed;
    dashed.name = "DASHED2";
    dashed.description = "half dashes";
    dashed.elementCount = 2;
    // The total is the sum of the element sizes without their signs: 6.35 + 3.175 = 9.525.
    dashed.totalPatternLength = 9.525;
    dashed.elements[0] = 6.35;
    dashed.elements[1] = -3.175;
    EXPECT_TRUE(w.addLinetype(&dashed));
    // Copying the valid record leaves the count as the sole reason for refusal, with 31 too high
    // and -1 too low. The LTYPE slice below runs to ENDTAB and holds one record, so neither
    // attempt may write anything.
    cad::dxf::tag_DXFLTYPE tooMany = dashed;
    tooMany.elementCount = 31;
    EXPECT_FALSE(w.addLinetype(&tooMany));
    tooMany.elementCount = -1;
    EXPECT_FALSE(w.addLinetype(&tooMany));
    ASSERT_TRUE(w.tableTypeEnd());

    ASSERT_TRUE(w.tableTypeBegin(DxfFileWriter::STYLE));
    // Groups 70, 71, 40, 42 and 50 are expected as zero though nothing here sets them, so the
    // record depends on the defaults of the type.
    cad::dxf::tag_DXFSTYLE style;
    style.name = "Standard";
    style.primaryFontFilename = "txt";
    style.widthFactor = 0.75;
    EXPECT_TRUE(w.addTextStyle(&style));
    ASSERT_TRUE(w.tableTypeEnd());

    ASSERT_TRUE(w.tableTypeBegin(DxfFileWriter::DIMSTYLE));
    EXPECT_FALSE(w.setCurrentDimStyle("Standard"));  // not registered yet
    cad::dxf::tag_DXFDIMSTYLE dim;
    dim.name = "Standard";
    dim.dimensionLineColor = 5;
    dim.extensionLineColor = 5;
    dim.extensionLineExtension = 1.25;
    dim.extensionLineOffset = 0.625;
    dim.arrowBlockName1 = dim.arrowBlockName2 = "ClosedFilled";
    dim.arrowSize = 2.5;
    dim.textColor = 5;
    dim.textHeight = 2.5;
    dim.textVerticalPlacement = 1;
    dim.textGap = 0.625;
    EXPECT_TRUE(w.addDimStyle(&dim));
    // A style can be chosen as soon as it is added, while its table is still open. A name that was
    // not added is refused.
    EXPECT_TRUE(w.setCurrentDimStyle("Standard"));
    EXPECT_FALSE(w.setCurrentDimStyle("Other"));
    ASSERT_TRUE(w.tableTypeEnd());
    // Opened without records, because the check further down needs just the handle of the table
    // itself.
    ASSERT_TRUE(w.tableTypeBegin(DxfFileWriter::APPID));
    ASSERT_TRUE(w.tableTypeEnd());
    ASSERT_TRUE(w.sectionEnd());
    ASSERT_TRUE(w.close());

    // The raw pairs are kept beside the masked ones: records are compared with masked handles,
    // while the fixed table handles can be seen in the raw pairs alone.
    Pairs all = readPairs(path);
    Pairs written = withoutHandles(body(all));
    // A record starts with its type in group 0, whereas a table has its name in group 2, so this
    // slice begins at the record and leaves out the table head.
    Pairs layer = testing_support::slice(written, {"  0", "LAYER"}, {"  0", "ENDTAB"});
    Pairs expectedLayer = {{"  0", "LAYER"},      {"  5", "H"},  {"100", "AcDbSymbolTableRecord"},
                           {"100", "AcDbLayerTableRecord"}, {"  2", "0"}, {" 70", "0"},
                           {" 62", "1"},          {"  6", "Continuous"}, {"390", "F"}};
    EXPECT_EQ(layer, expectedLayer) << testing_support::describe(layer);

    Pairs ltype = testing_support::slice(written, {"  0", "LTYPE"}, {"  0", "ENDTAB"});
    // The two elements become two 49 pairs, each followed by a 74 pair, with their count in group
    // 73 ahead of them.
    Pairs expectedLtype = {{"  0", "LTYPE"},       {"  5", "H"},        {"100", "AcDbSymbolTableRecord"},
                           {"100", "AcDbLinetypeTableRecord"}, {"  2", "DASHED2"}, {" 70", "0"},
                           {"  3", "half dashes"}, {" 72", "65"},       {" 73", "2"},
                           {" 40", "9.525000"},    {" 49", "6.350000"}, {" 74", "0"},
                           {" 49", "-3.175000"},   {" 74", "0"}};
    EXPECT_EQ(ltype, expectedLtype) << testing_support::describe(ltype);

    Pairs styleRecord = testing_support::slice(written, {"  0", "STYLE"}, {"  0", "ENDTAB"});
    Pairs expectedStyle = {{"  0", "STYLE"},     {"  5", "H"},  {"100", "AcDbSymbolTableRecord"},
                           {"100", "AcDbTextStyleTableRecord"}, {"  2", "Standard"}, {"  3", "txt"},
                           {" 70", "0"},         {" 71", "0"},  {" 40", "0.000000"},
                           {" 41", "0.750000"},  {" 42", "0.000000"}, {" 50", "0.000000"}};
    EXPECT_EQ(styleRecord, expectedStyle) << testing_support::describe(styleRecord);

    Pairs dimHead = testing_support::slice(written, {"  2", "DIMSTYLE"}, {"  0", "DIMSTYLE"});
    Pairs expectedDimHead = {{"  2", "DIMSTYLE"}, {"  5", "H"}, {"100", "AcDbSymbolTable"}};
    EXPECT_EQ(dimHead, expectedDimHead) << testing_support::describe(dimHead);
    // A count of exactly one also shows that no other object in the file was given this handle.
    EXPECT_EQ(testing_support::count(all, {"  5", "A"}), 1u);  // the DIMSTYLE table's own handle
    EXPECT_EQ(testing_support::count(all, {"  5", "9"}), 1u);  // the APPID table's
    Pairs dimRecord = testing_support::slice(written, {"  0", "DIMSTYLE"}, {"  0", "ENDTAB"});
    // A dimension style has its handle under group 105 instead of 5, and the masking covers that
    // as well. The three colours set to 5 come out under 176, 177 and 178, and the two arrow names
    // under 6 and 7.
    Pairs expectedDim = {{"  0", "DIMSTYLE"},   {"105", "H"},           {"100", "AcDbSymbolTableRecord"},
                         {"100", "AcDbDimStyleTableRecord"}, {" 70", "0"}, {"  2", "Standard"},
                         {"176", "5"},          {" 46", "0.000000"},    {"177", "5"},
                         {" 44", "1.250000"},   {" 42", "0.625000"},    {"  6", "ClosedFilled"},
                         {"  7", "ClosedFilled"}, {" 41", "2.500000"},  {"340", "0"},
                         {"178", "5"},          {"140", "2.500000"},    {" 77", "1"},
                         {"147", "0.625000"}};
    EXPECT_EQ(dimRecord, expectedDim) << testing_support::describe(dimRecord);
}

TEST(DxfFileWriter, StandardLinetypes)
{
    std::string path = tempPath("ltypes.dxf");
    DxfFileWriter w;
    ASSERT_TRUE(w.create(path.c_str(), nullptr));
    ASSERT_TRUE(w.sectionBegin(DxfFileWriter::TABLES));
    // This call opens and ends the LTYPE table on its own. Nothing opens one before it, and the
    // sectionEnd right after would be refused if a table were still open.
    EXPECT_TRUE(w.writeStandardLTypes());
    ASSERT_TRUE(w.sectionEnd());
    ASSERT_TRUE(w.close());
    Pairs pairs = readPairs(path);
    EXPECT_EQ(testing_support::count(pairs, {"  0", "LTYPE"}), 19u);
    Pairs center = testing_support::slice(withoutHandles(pairs), {"  2", "CENTER2"}, {"  0", "LTYPE"});
    // The length in group 40 is again the sum of the sizes: 19.05 + 3 * 3.175 = 28.575.
    Pairs expected = {{"  2", "CENTER2"},   {" 70", "0"},
                      {"  3", "Center (.5x) ___ _ ___ _ ___ _ ___ _ ___ _ ___"},
                      {" 72", "65"},        {" 73", "4"},        {" 40", "28.575000"},
                      {" 49", "19.050000"}, {" 74", "0"},        {" 49", "-3.175000"},
                      {" 74", "0"},         {" 49", "3.175000"}, {" 74", "0"},
                      {" 49", "-3.175000"}, {" 74", "0"}};
    EXPECT_EQ(center, expected) << testing_support::describe(center);
}

TEST(DxfFileWriter, HeaderVariablesAndAHandleSeedAboveEveryHandle)
{
    // Hand out handles beyond the seed the header asks for, as a long session
    // exporting many drawings does.
    DxfFileWriter counter;
    // Writers share one handle counter, so drawing handles from this one pushes those of the next
    // writer beyond FFFF. The condition does the work, and the body stays empty.
    while (counter.getNextObjectId() < 0x10010) {
    }
    std::string path = tempPath("header.dxf");
    DxfFileWriter w;
    ASSERT_TRUE(w.create(path.c_str(), nullptr));
    EXPECT_FALSE(w.writeHeaderVariable("$ACADVER", 1, "AC1014"));  // no HEADER section
    ASSERT_TRUE(w.sectionBegin(DxfFileWriter::HEADER));
    EXPECT_TRUE(w.writeHeaderVariable("$ACADVER", 1, "AC1014"));
    // The requested FFFF is too low by now, so the file has to hold a higher seed. The header also
    // comes before the line, whose handle the seed must exceed as well.
    EXPECT_TRUE(w.writeHeaderVariable("$HANDSEED", 5, "FFFF"));
    EXPECT_TRUE(w.writeHeaderVariable("$INSUNITS", 70, 4));
    EXPECT_TRUE(w.writeHeaderVariable("$DIMTXT", 40, 2.5));
    ASSERT_TRUE(w.sectionEnd());
    ASSERT_TRUE(w.sectionBegin(DxfFileWriter::ENTITIES));
    ASSERT_TRUE(w.line(0, 0, 1, 0));
    ASSERT_TRUE(w.sectionEnd());
    ASSERT_TRUE(w.close());
    Pairs pairs = readPairs(path);
    Pairs header = testing_support::slice(pairs, {"  9", "$ACADVER"}, {"  0", "ENDSEC"});
    // Four variables give a name pair and a value pair each. The ASSERT protects the fixed indices
    // used below.
    ASSERT_EQ(header.size(), 8u);
    EXPECT_EQ(header[1], (testing_support::Pair{"  1", "AC1014"}));
    EXPECT_EQ(header[2], (testing_support::Pair{"  9", "$HANDSEED"}));
    // Just the code is compared, because the value depends on how many handles were given out
    // before.
    EXPECT_EQ(header[3].first, "  5");
    EXPECT_EQ(header[5], (testing_support::Pair{" 70", "4"}));
    EXPECT_EQ(header[7], (testing_support::Pair{" 40", "2.500000"}));
    unsigned long seed = std::stoul(header[3].second, nullptr, 16);
    unsigned long highest = 0;
    // The seed is itself a group 5 pair, at index 7: two comments, SECTION, HEADER, two pairs for
    // $ACADVER and the $HANDSEED name come before it. Starting at 10 leaves it out; otherwise it
    // would count as a handle and could not be greater than the highest one.
    for (std::size_t i = 10; i < pairs.size(); ++i)
        if (pairs[i].first == "  5") {
            unsigned long handle = std::stoul(pairs[i].second, nullptr, 16);
            if (handle > highest) highest = handle;
        }
    // Confirms that the setup worked: with handles beyond FFFF, a seed copied unchanged from the
    // request would fail the next check.
    EXPECT_GT(highest, 0xFFFFul);
    EXPECT_GT(seed, highest);
}

TEST(DxfFileWriter, CloseTwiceAndDestructorAfterClose)
{
    std::string path = tempPath("close.dxf");
    {
        DxfFileWriter w;
        ASSERT_TRUE(w.create(path.c_str(), nullptr));
        EXPECT_TRUE(w.close());
        // The second close has nothing left to finish. The destructor runs right after it, and the
        // single EOF and OBJECTS pairs below show that neither of them wrote the ending again.
        EXPECT_FALSE(w.close());
    }
    Pairs pairs = readPairs(path);
    EXPECT_EQ(testing_support::count(pairs, {"  0", "EOF"}), 1u);
    EXPECT_EQ(testing_support::count(pairs, {"  2", "OBJECTS"}), 1u);
}

TEST(DxfFileWriter, TheObjectsSectionDefinesEveryHandleItRefersTo)
{
    std::string path = tempPath("objects.dxf");
    {
        DxfFileWriter w;
        ASSERT_TRUE(w.create(path.c_str(), nullptr));
    }  // closed by the destructor
    Pairs pairs = readPairs(path);
    std::vector<std::string> defined, referred;
    bool inObjects = false;
    // Definitions and references are gathered first and compared afterwards, because an object may
    // be referred to before the pair that defines its handle.
    for (const auto& p : pairs) {
        if (p.second == "OBJECTS") inObjects = true;
        if (!inObjects) continue;
        if (p.first == "  5") defined.push_back(p.second);
        if (p.first == "330" || p.first == "340" || p.first == "350") referred.push_back(p.second);
    }
    // Without references the loop below would check nothing and the test would pass for no reason.
    ASSERT_FALSE(referred.empty());
    for (const std::string& handle : referred)
        EXPECT_NE(std::find(defined.begin(), defined.end(), handle), defined.end()) << handle;
    // EOF as the last pair shows that the destructor finished the drawing completely.
    EXPECT_EQ(pairs.back(), (testing_support::Pair{"  0", "EOF"}));
}

} // namespace
