/*
 * Draws whole chambers to temporary DXF files, reads them back as pairs of group code and value,
 * and checks what stands where. Most tests go through conical(), which creates, draws, deletes and
 * rereads; the others drive the drawing object themselves to test failure, refusal and repeated
 * calls. Slices of the pair list keep their start pair as element 0, and many checks use fixed
 * offsets from it, so a pair added to the written output shifts the expected indices.
 */
#include "cad/Chamber2Dxf.h"

#include "DxfTestSupport.h"

#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <type_traits>

namespace {

using testing_support::Pair;
using testing_support::Pairs;
using testing_support::readPairs;
using testing_support::tempPath;

// Copying would leave two objects finishing the same file.
static_assert(!std::is_copy_constructible<cad::Chamber2Dxf>::value, "a drawing owns its file");
static_assert(!std::is_copy_assignable<cad::Chamber2Dxf>::value, "a drawing owns its file");

// Millimetres and degrees. Expected literals below are worked out from these values, such as
// 250.000000 (Lc + Ln) and 154.000000 (Lc + Rn sin 30), so a change here means working them out
// again.
constexpr double Lc = 150, Ln = 100, Rt = 20, Rc = 50, Re = 60, thc = 30, R2 = 40, R1 = 30, Rn = 8;

// The tests fill this by position, as in {true, false, false, true, false}. Reordering the members
// would still compile and would silently change what is drawn.
struct Flags {
    bool half = false, block = false, dims = false, metric = true, simplified = false;
};

// Draws the hand-value chamber with a conical nozzle; returns the pairs.
Pairs conical(const Flags& f, const char* title = "Test engine", double rc = Rc)
{
    std::string path = tempPath("chamber.dxf");
    cad::Chamber2Dxf* drawing =
        cad::createChamber2Dxf(path.c_str(), title, Lc + Ln, Re, f.half, f.block, f.dims, f.metric, f.simplified);
    EXPECT_NE(drawing, nullptr);
    EXPECT_TRUE(drawing->draw(Lc, Ln, Rt, rc, Re, thc, R2, R1, Rn, 15));
    // Delete before reading: the file is read only once the drawing has let go of it.
    cad::deleteChamber2Dxf(drawing);
    return readPairs(path);
}

// The names of the sections in file order.
std::vector<std::string> sections(const Pairs& pairs)
{
    std::vector<std::string> names;
    // A section starts with a SECTION pair and its name is in the pair after it; stopping one
    // short of the end keeps that read in range.
    for (std::size_t i = 0; i + 1 < pairs.size(); ++i)
        if (pairs[i] == Pair{"  0", "SECTION"}) names.push_back(pairs[i + 1].second);
    return names;
}

// The result starts with the name pair and stops before ENDSEC, so element 0 is the name and the
// content starts at 1.
Pairs section(const Pairs& pairs, const char* name)
{
    return testing_support::slice(pairs, {"  2", name}, {"  0", "ENDSEC"});
}

// Entity names of a section or block, in order, without the VERTEX and
// SEQEND of polylines.
std::vector<std::string> entityNames(const Pairs& pairs)
{
    std::vector<std::string> names;
    for (const Pair& p : pairs)
        if (p.first == "  0" && p.second != "VERTEX" && p.second != "SEQEND") names.push_back(p.second);
    return names;
}

// The plainest drawing: upper contour only, no dimensions, and therefore a single layer and just
// two block definitions, both empty.
TEST(ChamberDrawing, HalfContourWithoutDimensions)
{
    Pairs pairs = conical({true, false, false, true, false});
    EXPECT_EQ(pairs[0].first, "999");
    EXPECT_EQ(pairs[2], (Pair{"999", "Test engine"}));
    EXPECT_EQ(sections(pairs), (std::vector<std::string>{"HEADER", "TABLES", "BLOCKS", "ENTITIES", "OBJECTS"}));
    EXPECT_EQ(pairs.back(), (Pair{"  0", "EOF"}));
    Pairs tables = section(pairs, "TABLES");
    EXPECT_EQ(testing_support::count(tables, {"  0", "LAYER"}), 1u);
    Pairs blocks = section(pairs, "BLOCKS");
    EXPECT_EQ(entityNames(blocks), (std::vector<std::string>{"BLOCK", "ENDBLK", "BLOCK", "ENDBLK"}));
    Pairs entities = section(pairs, "ENTITIES");
    // Cylinder, blend arc, convergent cone and the two throat arcs, then the nozzle cone and the
    // centre line. A half contour has no mirrored shapes.
    EXPECT_EQ(entityNames(entities),
              (std::vector<std::string>{"LINE", "ARC", "LINE", "ARC", "ARC", "LINE", "LINE"}));
    // The centre line: colour 3, CENTER2, along the axis to the exit.
    auto last = std::find(entities.rbegin(), entities.rend(), Pair{"  0", "LINE"});
    // The search runs backwards, and base() of a reverse iterator points one past the element
    // found, so stepping back by one lands on the LINE pair itself.
    Pairs centre(last.base() - 1, entities.end());
    EXPECT_EQ(centre[5], (Pair{" 62", "3"}));
    EXPECT_EQ(centre[6], (Pair{"  6", "CENTER2"}));
    EXPECT_EQ(centre[12], (Pair{" 11", "250.000000"}));
}

// Runs the dimensioned drawing as half and as full contour, since the title position depends on it
// while the number of dimensions does not.
TEST(ChamberDrawing, DimensionsLayerTitleAndGeometryBlocks)
{
    for (bool half : {true, false}) {
        Pairs pairs = conical({half, false, true, true, false});
        Pairs tables = section(pairs, "TABLES");
        Pairs dimensionsLayer = testing_support::slice(tables, {"  2", "Dimensions"}, {"  0", "ENDTAB"});
        ASSERT_GE(dimensionsLayer.size(), 3u);
        EXPECT_EQ(dimensionsLayer[2], (Pair{" 62", "5"}));
        Pairs entities = section(pairs, "ENTITIES");
        Pairs title = testing_support::slice(entities, {"  0", "TEXT"}, {"100", "AcDbText"}, 0);
        Pairs text = testing_support::slice(entities, {"100", "AcDbText"}, {"  1", "Test engine"});
        ASSERT_GE(text.size(), 3u);
        // The full contour reaches down to -60 (Re) and the half contour only to the axis, so the
        // title stands 60 lower in the full drawing: -110 against -50.
        EXPECT_EQ(text[2], (Pair{" 20", half ? "-50.000000" : "-110.000000"}));
        EXPECT_EQ(title[4], (Pair{"  8", "Dimensions"}));
        // Every dimension names a block that the file defines, with a record.
        std::set<std::string> blocks, records;
        Pairs blockSection = section(pairs, "BLOCKS");
        for (std::size_t i = 0; i + 1 < blockSection.size(); ++i)
            if (blockSection[i].first == "  3") blocks.insert(blockSection[i].second);
        // The name of a block record is four pairs after its start.
        for (std::size_t i = 0; i + 1 < tables.size(); ++i)
            if (tables[i] == Pair{"  0", "BLOCK_RECORD"}) records.insert(tables[i + 4].second);
        int dimensions = 0;
        for (std::size_t i = 0; i + 1 < entities.size(); ++i)
            if (entities[i] == Pair{"  0", "DIMENSION"}) {
                ++dimensions;
                // Pair 7 of a DIMENSION is the name of its geometry block. The code is asserted
                // first, so a shifted layout fails here and not as a puzzling missing block.
                Pair name = entities[i + 7];
                ASSERT_EQ(name.first, "  2");
                EXPECT_TRUE(blocks.count(name.second)) << name.second;
            }
        EXPECT_EQ(dimensions, 11);
        // Comparing the sets both ways also catches a block without a record and a record without
        // a block.
        EXPECT_EQ(blocks, records);
    }
}

// Input stays in millimetres when metric is false; lengths are divided by 25.4 on the way out,
// while the header announces inches.
TEST(ChamberDrawing, InchDrawing)
{
    // 50.8 mm is chosen for Rc because it gives a round 2 inches in the check below.
    Pairs pairs = conical({true, false, false, false, false}, "Test engine", 25.4 * 2);
    Pairs header = section(pairs, "HEADER");
    auto value = [&](const char* name) {
        auto it = std::find(header.begin(), header.end(), Pair{"  9", name});
        return it == header.end() ? std::string("missing") : (it + 1)->second;
    };
    EXPECT_EQ(value("$MEASUREMENT"), "0");
    EXPECT_EQ(value("$INSUNITS"), "1");
    // 2.5 mm / 25.4 = 0.098425 inches.
    EXPECT_EQ(value("$DIMTXT"), "0.098425");
    Pairs entities = section(pairs, "ENTITIES");
    // Rc of 50.8 mm is drawn at 2 inches.
    EXPECT_EQ(entities[11], (Pair{" 20", "2.000000"}));
    // Linetype patterns stay in millimetres; the view is in inches.
    Pairs tables = section(pairs, "TABLES");
    Pairs center = testing_support::slice(tables, {"  2", "CENTER2"}, {"  0", "LTYPE"});
    EXPECT_EQ(center[5], (Pair{" 40", "28.575000"}));
    Pairs vport = testing_support::slice(tables, {"  2", "*Active"}, {"  0", "ENDTAB"});
    auto height = std::find_if(vport.begin(), vport.end(), [](const Pair& p) { return p.first == " 40"; });
    ASSERT_NE(height, vport.end());
    // Re again: 60 mm / 25.4 = 2.362205 inches.
    EXPECT_EQ(height->second, "2.362205");
    auto snap = std::find_if(vport.begin(), vport.end(), [](const Pair& p) { return p.first == " 72"; });
    ASSERT_NE(snap, vport.end());
    EXPECT_EQ(snap->second, "100");
}

// With the block flag the contour, the dimensions and the title all move into one block, and the
// ENTITIES section keeps only the INSERT that places it at the origin with scale 1.
TEST(ChamberDrawing, AsBlock)
{
    Pairs pairs = conical({false, true, true, true, false});
    EXPECT_EQ(sections(pairs), (std::vector<std::string>{"HEADER", "TABLES", "BLOCKS", "ENTITIES", "OBJECTS"}));
    Pairs blocks = section(pairs, "BLOCKS");
    Pairs chamber = testing_support::slice(blocks, {"  2", "CHAMBER_COUNTOR"}, {"  0", "ENDBLK"});
    std::vector<std::string> names = entityNames(chamber);
    EXPECT_EQ(std::count(names.begin(), names.end(), "DIMENSION"), 11);
    EXPECT_EQ(std::count(names.begin(), names.end(), "TEXT"), 1);
    Pairs entities = section(pairs, "ENTITIES");
    EXPECT_EQ(entityNames(entities), (std::vector<std::string>{"INSERT"}));
    auto name = std::find(entities.begin(), entities.end(), Pair{"  2", "CHAMBER_COUNTOR"});
    ASSERT_NE(name, entities.end());
    EXPECT_EQ(*(name + 1), (Pair{" 10", "0.000000"}));
    EXPECT_EQ(*(name + 3), (Pair{" 41", "1.000000"}));
    // Dimensions inside the block take their colour by layer.
    auto dim = std::find(chamber.begin(), chamber.end(), Pair{"  0", "DIMENSION"});
    ASSERT_NE(dim, chamber.end());
    EXPECT_EQ(*(dim + 5), (Pair{" 62", "256"}));
}

// A null title gives neither a comment nor a TEXT entity, though the dimensions are still drawn.
TEST(ChamberDrawing, WithoutTitle)
{
    Pairs pairs = conical({false, false, true, true, false}, nullptr);
    EXPECT_EQ(pairs[2].first, "  0");  // two comments only
    EXPECT_EQ(testing_support::count(section(pairs, "ENTITIES"), {"  0", "TEXT"}), 0u);
    // A title with a line break is left out of the comments at the head of the file but still
    // drawn as TEXT, with the break turned into a blank by dxfTextValue.
    Pairs multiLine = conical({false, false, true, true, false}, "first\nsecond");
    EXPECT_EQ(multiLine[2].first, "  0");
    EXPECT_EQ(testing_support::count(multiLine, {"  1", "first second"}), 1u);
}

// Deleting an undrawn drawing still leaves a complete file: all five sections and EOF, but no
// entities. The block flag is on, yet no chamber block appears, as only a draw makes one.
TEST(ChamberDrawing, DeletedWithoutDrawingEndsTheFile)
{
    std::string path = tempPath("undrawn.dxf");
    cad::Chamber2Dxf* drawing = cad::createChamber2Dxf(path.c_str(), "x", 250, 60, false, true, true, true, false);
    ASSERT_NE(drawing, nullptr);
    cad::deleteChamber2Dxf(drawing);
    // Deleting null is allowed and does nothing that the test would notice.
    cad::deleteChamber2Dxf(nullptr);
    Pairs pairs = readPairs(path);
    EXPECT_EQ(sections(pairs), (std::vector<std::string>{"HEADER", "TABLES", "BLOCKS", "ENTITIES", "OBJECTS"}));
    EXPECT_EQ(entityNames(section(pairs, "ENTITIES")), std::vector<std::string>{});
    EXPECT_EQ(testing_support::count(pairs, {"  2", "CHAMBER_COUNTOR"}), 0u);
    EXPECT_EQ(pairs.back(), (Pair{"  0", "EOF"}));
}

// The directory does not exist. Creation still returns an object, so callers learn of the failure
// from isOpen() or from the result of draw(), and they must still delete the object.
TEST(ChamberDrawing, AFileThatCannotBeWrittenIsReported)
{
    std::string path = testing::TempDir() + "no_such_directory_draftex/chamber.dxf";
    cad::Chamber2Dxf* drawing = cad::createChamber2Dxf(path.c_str(), "x", 250, 60, false, false, true, true, false);
    ASSERT_NE(drawing, nullptr);
    EXPECT_FALSE(drawing->isOpen());
    EXPECT_FALSE(drawing->draw(Lc, Ln, Rt, Rc, Re, thc, R2, R1, Rn, 15));
    cad::deleteChamber2Dxf(drawing);
    EXPECT_FALSE(testing_support::fileExists(path));
}

// A refused draw must leave an earlier file at the same path as it was. This differs from deleting
// without any draw, which writes an empty drawing.
TEST(ChamberDrawing, GeometryThatCannotBeDrawnIsRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Valid points ending at the exit (250, 60), so that the point cases fail only through their
    // count, a null array or the NaN in bad.
    const double x[2] = {200, 250}, y[2] = {40, 60};
    const double bad[2] = {200, nan};
    // Each case spoils the good geometry in one respect. With R2 = 400 the blend would end at 50 -
    // 400 (1 - cos 30) = -3.6, below the axis; with R1 = 300 the throat arc would rise to 20 + 300
    // (1 - cos 30) = 60.2, above Rc. The lambdas may capture locals by reference because they run
    // inside this test.
    struct Case {
        const char* name;
        std::function<bool(cad::Chamber2Dxf&)> draw;
    } cases[] = {
        {"convergent angle 0", [](cad::Chamber2Dxf& d) { return d.draw(Lc, Ln, Rt, Rc, Re, 0, R2, R1, Rn, 15); }},
        {"convergent angle 90", [](cad::Chamber2Dxf& d) { return d.draw(Lc, Ln, Rt, Rc, Re, 90, R2, R1, Rn, 15); }},
        {"blend too large", [](cad::Chamber2Dxf& d) { return d.draw(Lc, Ln, Rt, Rc, Re, thc, 400, R1, Rn, 15); }},
        {"throat arc too large", [](cad::Chamber2Dxf& d) { return d.draw(Lc, Ln, Rt, Rc, Re, thc, R2, 300, Rn, 15); }},
        {"chamber too short", [](cad::Chamber2Dxf& d) { return d.draw(20, Ln, Rt, Rc, Re, thc, R2, R1, Rn, 15); }},
        {"chamber narrower than throat", [](cad::Chamber2Dxf& d) { return d.draw(Lc, Ln, Rt, 10, Re, thc, 0, 0, Rn, 15); }},
        {"negative Rn", [](cad::Chamber2Dxf& d) { return d.draw(Lc, Ln, Rt, Rc, Re, thc, R2, R1, -1, 15); }},
        {"not a number", [nan](cad::Chamber2Dxf& d) { return d.draw(Lc, nan, Rt, Rc, Re, thc, R2, R1, Rn, 15); }},
        {"cone angle 0", [](cad::Chamber2Dxf& d) { return d.draw(Lc, Ln, Rt, Rc, Re, thc, R2, R1, Rn, 0); }},
        {"equal parabola angles",
         [](cad::Chamber2Dxf& d) { return d.draw(Lc, Ln, Rt, Rc, Re, thc, R2, R1, Rn, 20, 20); }},
        {"parabola tangents meeting beyond the exit",
         [](cad::Chamber2Dxf& d) { return d.draw(Lc, Ln, Rt, Rc, 30, thc, R2, R1, Rn, 30, 8); }},
        {"no points", [&](cad::Chamber2Dxf& d) { return d.draw(Lc, Ln, Rt, Rc, Re, thc, R2, R1, 0, 0, 0, x, y); }},
        {"null points",
         [](cad::Chamber2Dxf& d) { return d.draw(Lc, Ln, Rt, Rc, Re, thc, R2, R1, 0, 0, 2, nullptr, nullptr); }},
        {"a point not a number",
         [&](cad::Chamber2Dxf& d) { return d.draw(Lc, Ln, Rt, Rc, Re, thc, R2, R1, 0, 0, 2, x, bad); }},
    };
    for (const Case& c : cases) {
        std::string path = tempPath("refused.dxf");
        {
            // The inner block closes the stream, so the old content is on disk before the drawing
            // is created on the same path.
            std::ofstream old(path, std::ios::binary);
            old << "previous drawing";
        }
        cad::Chamber2Dxf* drawing =
            cad::createChamber2Dxf(path.c_str(), "x", 250, 60, false, false, true, true, false);
        ASSERT_NE(drawing, nullptr);
        EXPECT_FALSE(c.draw(*drawing)) << c.name;
        // A refusal is final: the same object does not become drawable again.
        EXPECT_FALSE(c.draw(*drawing)) << c.name << ": a second draw has nothing to write to";
        cad::deleteChamber2Dxf(drawing);
        // Checked after deletion, so it also covers what the destructor does to a refused drawing.
        EXPECT_EQ(testing_support::readFile(path), "previous drawing") << c.name;
    }
}

// The first draw finishes the file, so a second one is refused and adds nothing.
TEST(ChamberDrawing, DrawsOnlyOnce)
{
    std::string path = tempPath("once.dxf");
    cad::Chamber2Dxf drawing(path.c_str(), "x", 250, 60, false, false, false, true, false);
    EXPECT_TRUE(drawing.draw(Lc, Ln, Rt, Rc, Re, thc, R2, R1, Rn, 15));
    EXPECT_FALSE(drawing.draw(Lc, Ln, Rt, Rc, Re, thc, R2, R1, Rn, 15));
    // The drawing is still alive here, which shows that draw() itself completes the file without
    // waiting for the destructor.
    EXPECT_EQ(testing_support::count(readPairs(path), {"  0", "EOF"}), 1u);
}

// The extra angle after 30 selects the parabola: the wall leaves the throat arc at 30 degrees and
// reaches the exit at 8.
TEST(ChamberDrawing, ParabolaIsAQuadraticSpline)
{
    std::string path = tempPath("parabola.dxf");
    cad::Chamber2Dxf drawing(path.c_str(), nullptr, 250, 60, true, false, false, true, false);
    ASSERT_TRUE(drawing.draw(Lc, Ln, Rt, Rc, Re, thc, R2, R1, Rn, 30, 8));
    // Handles are replaced by "H", so the comparison does not depend on how they are numbered.
    Pairs pairs = testing_support::withoutHandles(readPairs(path));
    Pairs found = testing_support::slice(pairs, {"  0", "SPLINE"}, {"  0", "LINE"});
    // Three control points of degree 2 need 3 + 2 + 1 = 6 knots; three zeros and three ones make
    // the curve start and end on the outer points. The first is the end of the throat arc, 150 + 8
    // sin 30 = 154 and 20 + 8 (1 - cos 30) = 21.071797. The middle one is where the 30 degree
    // tangent there meets the 8 degree tangent through the exit (250, 60).
    Pairs expected = {{"  0", "SPLINE"},   {"  5", "H"},          {"330", "H"},          {"100", "AcDbEntity"},
                      {"  8", "0"},        {"100", "AcDbSpline"}, {" 70", "8"},          {" 71", "2"},
                      {" 72", "6"},        {" 73", "3"},          {" 40", "0.000000"},   {" 40", "0.000000"},
                      {" 40", "0.000000"}, {" 40", "1.000000"},   {" 40", "1.000000"},   {" 40", "1.000000"},
                      {" 10", "154.000000"}, {" 20", "21.071797"}, {" 30", "0.000000"},
                      {" 10", "212.231991"}, {" 20", "54.692053"}, {" 30", "0.000000"},
                      {" 10", "250.000000"}, {" 20", "60.000000"}, {" 30", "0.000000"}};
    EXPECT_EQ(found, expected) << testing_support::describe(found);
}

} // namespace
