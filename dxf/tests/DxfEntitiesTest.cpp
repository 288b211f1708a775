/*
 * Checks the DXF group pairs that DxfFileWriter produces for drawing entities against lists
 * written out by hand. The golden tests hand a drawing callback to entities, which runs it inside
 * an open ENTITIES section, closes the file, reads it back as pairs of code and value and cuts out
 * the section. Colours, layers and linetypes are tested the same way. The tests for refused calls,
 * dimension styles and block owners drive the writer directly, because they need other sections or
 * the whole file. The order is create, sectionBegin, drawing calls, sectionEnd, close, and then
 * reading.
 */
#include "cad/dxf/DxfFileWriter.h"

#include "DxfTestSupport.h"

#include <functional>

namespace {

using cad::dxf::DxfFileWriter;
using cad::dxf::tag_DXFENTVERTEX;
using cad::dxf::tag_REALPOINT;
using testing_support::Pair;
using testing_support::Pairs;

// The pairs that `draw` writes into the ENTITIES section, handles masked.
Pairs entities(const std::function<void(DxfFileWriter&)>& draw)
{
    std::string path = testing_support::tempPath("entities.dxf");
    // The expected lists count on the defaults of a new writer: layer "0", colour 256 and linetype
    // ByLayer.
    DxfFileWriter w;
    EXPECT_TRUE(w.create(path.c_str(), nullptr));
    EXPECT_TRUE(w.sectionBegin(DxfFileWriter::ENTITIES));
    draw(w);
    EXPECT_TRUE(w.sectionEnd());
    EXPECT_TRUE(w.close());
    // Reading has to wait for close, since the target gets its content at that point. Masking puts
    // "H" in place of handle values, so the expected lists do not depend on how many handles were
    // given out before.
    Pairs pairs = testing_support::withoutHandles(testing_support::readPairs(path));
    Pairs section = testing_support::slice(pairs, {"  2", "ENTITIES"}, {"  0", "ENDSEC"});
    // The slice starts with the section's name pair and stops before ENDSEC, so stepping over one
    // pair leaves just what draw wrote. This relies on the section being in the file.
    return Pairs(section.begin() + 1, section.end());
}

// The common head of a graphic entity on layer "0".
Pairs head(const char* entity, const char* color = "256", const char* linetype = "ByLayer")
{
    // Layer, colour and linetype sit at index 3, 4 and 5, positions that the colour and layer test
    // reads directly. A pair added ahead of them shifts those indices too. Text and insert have no
    // 370 pair and therefore spell out their own heads.
    return {{"  0", entity}, {"  5", "H"}, {"100", "AcDbEntity"}, {"  8", "0"}, {" 62", color},
            {"  6", linetype}, {"370", "-1"}};
}

// Takes the left side by value, so a named list such as textHead stays unchanged and can be
// extended again in another row.
Pairs operator+(Pairs a, const Pairs& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One table row: entities runs draw, and the result must equal expected in full, order included.
// The name serves the failure message.
struct GoldenCase {
    const char* name;
    std::function<void(DxfFileWriter&)> draw;
    Pairs expected;
};

// Values are compared as text, so 1 must appear as "1.000000". An extra or missing optional pair
// fails a row just as a wrong number does.
TEST(DxfEntities, GoldenPairSequences)
{
    const Pairs textHead = {{"  0", "TEXT"}, {"  5", "H"}, {"100", "AcDbEntity"}, {"  8", "0"}, {" 62", "256"},
                            {"  6", "ByLayer"}};
    // In several rows a zero or null argument means no pair at all. Thickness 0 gives an arc
    // without group 39, while 2 puts that pair ahead of the centre. The shorter text call, ending
    // in 0 and null, has no 41, 7, 72, 11, 21 or 73. In the aligned text, 0x0201 splits into low
    // byte 1 for group 72 and high byte 2 for group 73.
    std::vector<GoldenCase> cases = {
        {"line", [](DxfFileWriter& w) { w.line(1, 2, 3, 4); },
         head("LINE") + Pairs{{"100", "AcDbLine"}, {" 10", "1.000000"}, {" 20", "2.000000"}, {" 30", "0.000000"},
                              {" 11", "3.000000"}, {" 21", "4.000000"}, {" 31", "0.000000"}}},
        {"circle", [](DxfFileWriter& w) { w.circle(1, 2, 3); },
         head("CIRCLE") + Pairs{{"100", "AcDbCircle"}, {" 10", "1.000000"}, {" 20", "2.000000"}, {" 40", "3.000000"}}},
        {"arc", [](DxfFileWriter& w) { w.arc(1, 2, 3, 240, 270, 0); },
         head("ARC") + Pairs{{"100", "AcDbCircle"}, {" 10", "1.000000"}, {" 20", "2.000000"}, {" 40", "3.000000"},
                             {"100", "AcDbArc"}, {" 50", "240.000000"}, {" 51", "270.000000"}}},
        {"arc with thickness", [](DxfFileWriter& w) { w.arc(0, 0, 1, 0, 90, 2); },
         head("ARC") + Pairs{{"100", "AcDbCircle"}, {" 39", "2.000000"}, {" 10", "0.000000"}, {" 20", "0.000000"},
                             {" 40", "1.000000"}, {"100", "AcDbArc"}, {" 50", "0.000000"}, {" 51", "90.000000"}}},
        {"ellipse", [](DxfFileWriter& w) { w.ellipse(0, 0, 2, 0, 0.5, 0, 1); },
         head("ELLIPSE") + Pairs{{"100", "AcDbEllipse"}, {" 10", "0.000000"}, {" 20", "0.000000"},
                                 {" 11", "2.000000"}, {" 21", "0.000000"}, {" 40", "0.500000"},
                                 {" 41", "0.000000"}, {" 42", "1.000000"}}},
        {"solid of three points",
         [](DxfFileWriter& w) {
             // A SOLID is written with four corners, so the third point is used twice: (0, 1, 0)
             // appears under 12, 22, 32 and again under 13, 23, 33.
             tag_REALPOINT p[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
             w.solid(3, p);
         },
         head("SOLID") + Pairs{{"100", "AcDbTrace"}, {" 10", "0.000000"}, {" 20", "0.000000"}, {" 30", "0.000000"},
                               {" 11", "1.000000"}, {" 21", "0.000000"}, {" 31", "0.000000"},
                               {" 12", "0.000000"}, {" 22", "1.000000"}, {" 32", "0.000000"},
                               {" 13", "0.000000"}, {" 23", "1.000000"}, {" 33", "0.000000"}}},
        {"point", [](DxfFileWriter& w) { w.point(1, 2, 0); },
         head("POINT") + Pairs{{"100", "AcDbPoint"}, {" 10", "1.000000"}, {" 20", "2.000000"}}},
        {"text without alignment", [](DxfFileWriter& w) { w.text("T", 1, 2, 5, 0.0, 0, nullptr); },
         textHead + Pairs{{"100", "AcDbText"}, {" 10", "1.000000"}, {" 20", "2.000000"}, {" 40", "5.000000"},
                          {"  1", "T"}, {" 50", "0.000000"}, {"100", "AcDbText"}}},
        {"aligned text",
         [](DxfFileWriter& w) { w.text("T", 1, 2, 3, 4, 2.5, 0x0201, 90, 0.75, "Standard"); },
         textHead + Pairs{{"100", "AcDbText"}, {" 10", "1.000000"}, {" 20", "2.000000"}, {" 40", "2.500000"},
                          {"  1", "T"}, {" 50", "90.000000"}, {" 41", "0.750000"}, {"  7", "Standard"},
                          {" 72", "1"}, {" 11", "3.000000"}, {" 21", "4.000000"}, {"100", "AcDbText"},
                          {" 73", "2"}}},
        {"insert", [](DxfFileWriter& w) { w.blockInsert("B", 0, 0, 1, 1, 0); },
         Pairs{{"  0", "INSERT"}, {"  5", "H"}, {"100", "AcDbEntity"}, {"  8", "0"}, {" 62", "256"},
               {"  6", "ByLayer"}, {"100", "AcDbBlockReference"}, {"  2", "B"}, {" 10", "0.000000"},
               {" 20", "0.000000"}, {" 41", "1.000000"}, {" 42", "1.000000"}, {" 43", "1.000000"}}},
        {"light polyline",
         [](DxfFileWriter& w) {
             tag_DXFENTVERTEX v[2] = {{0, 0, 0}, {1, 2, 0}};
             // The count goes to group 90 and the last argument to group 70, both ahead of the
             // points. The points follow as bare 10 and 20 pairs, not as VERTEX entities with
             // handles of their own as in polyLine.
             w.lwPolyLine(v, 2, 1);
         },
         head("LWPOLYLINE") + Pairs{{"100", "AcDbPolyline"}, {" 70", "1"}, {" 43", "0.000000"}, {" 90", "2"},
                                    {" 10", "0.000000"}, {" 20", "0.000000"}, {" 10", "1.000000"},
                                    {" 20", "2.000000"}}},
        {"polyline",
         [](DxfFileWriter& w) {
             tag_DXFENTVERTEX v[2] = {{0, 0, 0}, {1, 2, 0}};
             // With flag 0 neither the polyline nor its vertices have a 30 pair, and the zero
             // arguments after it leave no pairs. The polyline's own point is the fixed text
             // "0.0", not the six-decimal form used for the vertices. SEQEND closes the vertex
             // list.
             w.polyLine(v, 2, 0, 0, 0, 0, 0, 0, 0, 0, nullptr);
         },
         head("POLYLINE") +
             Pairs{{"100", "AcDb2dPolyline"}, {" 70", "0"}, {" 66", "1"}, {" 10", "0.0"}, {" 20", "0.0"},
                   {"  0", "VERTEX"}, {"  5", "H"}, {"100", "AcDbEntity"}, {"  8", "0"}, {"100", "AcDbVertex"},
                   {"100", "AcDb2dVertex"}, {" 10", "0.000000"}, {" 20", "0.000000"},
                   {"  0", "VERTEX"}, {"  5", "H"}, {"100", "AcDbEntity"}, {"  8", "0"}, {"100", "AcDbVertex"},
                   {"100", "AcDb2dVertex"}, {" 10", "1.000000"}, {" 20", "2.000000"},
                   {"  0", "SEQEND"}, {"  5", "H"}, {"100", "AcDbEntity"}, {"  8", "0"}}},
        {"3D polyline with densities and extrusion",
         [](DxfFileWriter& w) {
             tag_DXFENTVERTEX v[1] = {{1, 2, 3}};
             tag_REALPOINT z{0, 0, 1};
             // Flag 8 adds the 30 pairs, so the vertex keeps its 3.0. The values after it go out
             // in call order: 0.5 under 40, 2 and 3 under 71 and 72, then 4.0 and 5.0 under 73 and
             // 74 as whole numbers. The 0 after 0.5 leaves no pair. The vector z gives 210 to 230.
             w.polyLine(v, 1, 0, 8, 0.5, 0, 2, 3, 4.0, 5.0, &z);
         },
         head("POLYLINE") +
             Pairs{{"100", "AcDb2dPolyline"}, {" 70", "8"}, {" 66", "1"}, {" 10", "0.0"}, {" 20", "0.0"},
                   {" 30", "0.0"}, {" 40", "0.500000"}, {" 71", "2"}, {" 72", "3"}, {" 73", "4"}, {" 74", "5"},
                   {"210", "0.000000"}, {"220", "0.000000"}, {"230", "1.000000"},
                   {"  0", "VERTEX"}, {"  5", "H"}, {"100", "AcDbEntity"}, {"  8", "0"}, {"100", "AcDbVertex"},
                   {"100", "AcDb2dVertex"}, {" 10", "1.000000"}, {" 20", "2.000000"}, {" 30", "3.000000"},
                   {"  0", "SEQEND"}, {"  5", "H"}, {"100", "AcDbEntity"}, {"  8", "0"}}},
    };
    for (const GoldenCase& c : cases) {
        Pairs written = entities(c.draw);
        // EXPECT lets the remaining rows run after a mismatch, and the message shows the pairs
        // that were really written.
        EXPECT_EQ(written, c.expected) << c.name << "\n" << testing_support::describe(written);
    }
}

// Dimensions have neither a linetype nor a 370 pair, so head does not fit. The colour is still at
// index 4, which later tests use when they look four pairs past the DIMENSION pair.
Pairs dimensionHead(const char* color = "256")
{
    return {{"  0", "DIMENSION"}, {"  5", "H"}, {"100", "AcDbEntity"}, {"  8", "0"}, {" 62", color},
            {"100", "AcDbDimension"}};
}

TEST(DxfEntities, GoldenDimensionSequences)
{
    // The linear row captures this by reference and passes its address on, so it must live as long
    // as the table of cases.
    const double ninety = 90.0;
    // Some points are computed. The diameter with centre (0, 0), point (2, 0) and ratio 0.5 puts
    // its text at 0.5 * 2 = 1 and the opposite point at -2. The radius with centre (10, 20),
    // length 4 and angle 90 ends at (10, 24), and the offsets -3.5 and 12 count from there, giving
    // (6.5, 36). The number of coordinates picks the dimAngular overload: ten give type 5, twelve
    // give type 2. Null text leaves out group 1.
    std::vector<GoldenCase> cases = {
        {"linear",
         [&](DxfFileWriter& w) { w.dimLinear(0, -50, 0, 50, -10, 50, -12, 0, 90, "D100.0000", &ninety, "*D1"); },
         dimensionHead() +
             Pairs{{"  2", "*D1"}, {" 70", "32"}, {"  1", "D100.0000"}, {" 10", "-10.000000"}, {" 20", "50.000000"},
                   {" 11", "-12.000000"}, {" 21", "0.000000"}, {" 53", "90.000000"},
                   {"100", "AcDbAlignedDimension"}, {" 13", "0.000000"}, {" 23", "-50.000000"},
                   {" 14", "0.000000"}, {" 24", "50.000000"}, {" 50", "90.000000"},
                   {"100", "AcDbRotatedDimension"}}},
        {"diameter from its centre",
         [](DxfFileWriter& w) { w.dimDiameter(0, 0, 2, 0, 0.5, nullptr); },
         dimensionHead() + Pairs{{" 70", "3"}, {" 10", "2.000000"}, {" 20", "0.000000"}, {" 11", "1.000000"},
                                    {" 21", "0.000000"}, {"100", "AcDbDiametricDimension"},
                                    {" 15", "-2.000000"}, {" 25", "0.000000"}}},
        {"radius from its centre",
         [](DxfFileWriter& w) { w.dimRadius2(10, 20, 4, 90, -3.5, 12, "R4.0000"); },
         dimensionHead() + Pairs{{" 70", "4"}, {"  1", "R4.0000"}, {" 10", "10.000000"}, {" 20", "20.000000"},
                                    {" 11", "6.500000"}, {" 21", "36.000000"}, {"100", "AcDbRadialDimension"},
                                    {" 15", "10.000000"}, {" 25", "24.000000"}}},
        {"three-point angle",
         [](DxfFileWriter& w) { w.dimAngular(0, 0, 1, 0, 0, 1, 5, 5, 6, 6, nullptr); },
         dimensionHead() + Pairs{{" 70", "5"}, {" 10", "5.000000"}, {" 20", "5.000000"}, {" 11", "6.000000"},
                                    {" 21", "6.000000"}, {"100", "AcDb3PointAngularDimension"},
                                    {" 15", "0.000000"}, {" 25", "0.000000"}, {" 13", "1.000000"},
                                    {" 23", "0.000000"}, {" 14", "0.000000"}, {" 24", "1.000000"}}},
        {"two-line angle",
         [](DxfFileWriter& w) { w.dimAngular(1, 1, 2, 2, 3, 0, 4, 0, 5, 1, 6, 1, nullptr); },
         dimensionHead() + Pairs{{" 70", "2"}, {" 10", "3.000000"}, {" 20", "0.000000"}, {" 11", "6.000000"},
                                    {" 21", "1.000000"}, {"100", "AcDb2LineAngularDimension"},
                                    {" 13", "1.000000"}, {" 23", "1.000000"}, {" 14", "2.000000"},
                                    {" 24", "2.000000"}, {" 15", "4.000000"}, {" 25", "0.000000"},
                                    {" 16", "5.000000"}, {" 26", "1.000000"}}},
    };
    for (const GoldenCase& c : cases) {
        Pairs written = entities(c.draw);
        EXPECT_EQ(written, c.expected) << c.name << "\n" << testing_support::describe(written);
    }
}

// A refused call returns false and writes nothing, but it must not spoil the drawing: the later
// sectionEnd and close still have to succeed.
TEST(DxfEntities, RefusedOutsideEntitiesAndBlocks)
{
    std::string path = testing_support::tempPath("refused.dxf");
    DxfFileWriter w;
    ASSERT_TRUE(w.create(path.c_str(), nullptr));
    tag_REALPOINT p[5] = {};
    // The value 0 stands for the time before a section is open, so begin and end are skipped for
    // it. HEADER and TABLES show that an open section of another kind is not enough.
    for (unsigned long section : {0ul, static_cast<unsigned long>(DxfFileWriter::HEADER),
                                  static_cast<unsigned long>(DxfFileWriter::TABLES)}) {
        if (section) {
            ASSERT_TRUE(w.sectionBegin(section));
        }
        EXPECT_FALSE(w.line(0, 0, 1, 1));
        EXPECT_FALSE(w.circle(0, 0, 1));
        EXPECT_FALSE(w.text("x", 0, 0, 1, 0.0, 0, nullptr));
        EXPECT_FALSE(w.dimRadius2(0, 0, 1, 0, 0, 0, nullptr));
        EXPECT_FALSE(w.blockInsert("B", 0, 0, 1, 1, 0));
        if (section) {
            ASSERT_TRUE(w.sectionEnd());
        }
    }
    ASSERT_TRUE(w.sectionBegin(DxfFileWriter::ENTITIES));
    // ENTITIES is open from here on, so these refusals come from the arguments: 5 or 2 points for
    // a solid, where 3 is accepted, a missing text or block name, and null vertex arrays.
    EXPECT_FALSE(w.solid(5, p));
    EXPECT_FALSE(w.solid(2, p));
    EXPECT_FALSE(w.text(nullptr, 0, 0, 1, 0.0, 0, nullptr));
    EXPECT_FALSE(w.blockInsert(nullptr, 0, 0, 1, 1, 0));
    EXPECT_FALSE(w.polyLine(nullptr, 3, 0, 0, 0, 0, 0, 0, 0, 0, nullptr));
    EXPECT_FALSE(w.lwPolyLine(nullptr, -1, 0));
    ASSERT_TRUE(w.sectionEnd());
    ASSERT_TRUE(w.close());
    Pairs pairs = testing_support::readPairs(path);
    // The entity heads expected in the golden lists all hold a layer pair in group 8, so a file
    // without one holds no entity, not even a half-written one.
    for (const Pair& pair : pairs) EXPECT_NE(pair.first, "  8") << "an entity was written";
}

TEST(DxfEntities, ColoursLayersAndLinetypes)
{
    // Lines and dimensions treat the current colour differently. A line turns 0 and 300 into 256
    // and keeps 3, while a dimension writes the number as set, so 300 stays 300. No dimension
    // style is registered here; the next test shows one taking over.
    struct Case {
        int color;
        const char* entity;
        const char* dimension;
    } cases[] = {{256, "256", "256"}, {0, "256", "0"}, {300, "256", "300"}, {3, "3", "3"}};
    for (const Case& c : cases) {
        Pairs written = entities([&](DxfFileWriter& w) {
            w.setCurrentColor(c.color);
            w.line(0, 0, 1, 1);
            w.dimRadius2(0, 0, 1, 0, 0, 0, nullptr);
        });
        EXPECT_EQ(written[4], (Pair{" 62", c.entity})) << c.color;
        auto dim = std::find(written.begin(), written.end(), Pair{"  0", "DIMENSION"});
        ASSERT_NE(dim, written.end());
        // The colour follows the start pair, handle, class marker and layer. The ASSERT before it
        // keeps this from reading past the end when no dimension was written.
        EXPECT_EQ(*(dim + 4), (Pair{" 62", c.dimension})) << c.color;
    }
    // A null layer name is refused, and a real name is still accepted afterwards. The line is
    // written with ByLayer although CENTER2 was set before it was drawn.
    Pairs onLayer = entities([](DxfFileWriter& w) {
        w.setCurrentLinetype("CENTER2");
        EXPECT_FALSE(w.setCurrentLayer(nullptr, nullptr));
        EXPECT_TRUE(w.setCurrentLayer("Dimensions", nullptr));
        w.line(0, 0, 1, 1);
    });
    EXPECT_EQ(onLayer[3], (Pair{"  8", "Dimensions"}));
    EXPECT_EQ(onLayer[5], (Pair{"  6", "ByLayer"}));
}

// The style must be added while the DIMSTYLE table is open and then chosen by name before the
// dimension is drawn.
TEST(DxfEntities, ARegisteredDimensionStyleGivesDimensionsItsColour)
{
    std::string path = testing_support::tempPath("dimcolour.dxf");
    DxfFileWriter w;
    ASSERT_TRUE(w.create(path.c_str(), nullptr));
    ASSERT_TRUE(w.sectionBegin(DxfFileWriter::TABLES));
    ASSERT_TRUE(w.tableTypeBegin(DxfFileWriter::DIMSTYLE));
    cad::dxf::tag_DXFDIMSTYLE style;
    style.name = "Standard";
    style.dimensionLineColor = 5;
    ASSERT_TRUE(w.addDimStyle(&style));
    ASSERT_TRUE(w.tableTypeEnd());
    ASSERT_TRUE(w.sectionEnd());
    ASSERT_TRUE(w.sectionBegin(DxfFileWriter::ENTITIES));
    ASSERT_TRUE(w.setCurrentDimStyle("Standard"));
    // This comes after the style is chosen, and the style still wins: style colour 5 and current
    // colour 3 give 5 in group 62.
    w.setCurrentColor(3);
    w.dimLinear(0, 0, 1, 0, 0, 1, 0.5, 1, 0, nullptr, nullptr);
    ASSERT_TRUE(w.sectionEnd());
    ASSERT_TRUE(w.close());
    Pairs pairs = testing_support::readPairs(path);
    auto dim = std::find(pairs.begin(), pairs.end(), Pair{"  0", "DIMENSION"});
    ASSERT_NE(dim, pairs.end());
    // The handles are not masked here, but the offset is the same, because masking changes values
    // and removes no pairs.
    EXPECT_EQ(*(dim + 4), (Pair{" 62", "5"}));
}

TEST(DxfEntities, OwnerOfEntitiesInABlock)
{
    std::string path = testing_support::tempPath("owner.dxf");
    DxfFileWriter w;
    ASSERT_TRUE(w.create(path.c_str(), nullptr));
    ASSERT_TRUE(w.sectionBegin(DxfFileWriter::BLOCKS));
    ASSERT_TRUE(w.blockBegin("B", nullptr, 0, 0, 0));
    // The owner is written in upper-case hexadecimal without a prefix, directly after the entity's
    // handle. That puts it at index 2, where the golden lists, drawn without an owner, have the
    // class marker.
    w.setCurrentOwner(0x1A2);
    EXPECT_TRUE(w.point(1, 1, 0));
    ASSERT_TRUE(w.blockEnd());
    ASSERT_TRUE(w.sectionEnd());
    ASSERT_TRUE(w.close());
    Pairs pairs = testing_support::readPairs(path);
    auto point = std::find(pairs.begin(), pairs.end(), Pair{"  0", "POINT"});
    ASSERT_NE(point, pairs.end());
    EXPECT_EQ(*(point + 2), (Pair{"330", "1A2"}));
}

} // namespace
