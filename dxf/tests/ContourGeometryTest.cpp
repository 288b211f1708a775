#include "cad/ContourDrawing.h"
#include "cad/ContourGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using cad::Shape;

// The chamber of the hand values: convergent half-angle 30, Rc 50, Rt 20,
// R1 30, R2 40, Lc 150 (mm).
constexpr double Lc = 150, Ln = 100, Rt = 20, Rc = 50, Re = 60, thc = 30, R2 = 40, R1 = 30;

TEST(ContourGeometry, ChamberPointsAgreeWithHandValues)
{
    cad::ChamberPoints p = cad::chamberPoints(Lc, Rt, Rc, thc, R2, R1, false);
    EXPECT_NEAR(p.xA, 135.0, 1e-6);
    EXPECT_NEAR(p.yA, 24.019238, 1e-6);
    EXPECT_NEAR(p.xB, 99.282032, 1e-6);
    EXPECT_NEAR(p.yB, 44.641016, 1e-6);
    EXPECT_NEAR(p.xK, 79.282032, 1e-6);

    cad::ChamberPoints s = cad::chamberPoints(Lc, Rt, Rc, thc, R2, R1, true);
    EXPECT_NEAR(s.xA, 141.961524, 1e-6);
    EXPECT_EQ(s.yA, Rt);
    EXPECT_NEAR(s.xK, 90.0, 1e-6);
    EXPECT_NEAR(s.xB, p.xB, 1e-12);  // kept for the angle dimension
    EXPECT_NEAR(s.yB, p.yB, 1e-12);
}

TEST(ContourGeometry, ParabolaControlPointsAgreeWithHandValues)
{
    cad::ContourPoint N = cad::nozzleStart(150, 20, 8, 30);
    EXPECT_NEAR(N.x, 154.0, 1e-6);
    EXPECT_NEAR(N.y, 21.071797, 1e-6);
    cad::ContourPoint Q = cad::parabolaControlPoint(N, 250, 60, 30, 8);
    EXPECT_NEAR(Q.x, 212.231991, 1e-6);
    EXPECT_NEAR(Q.y, 54.692053, 1e-6);

    cad::ContourPoint throat = cad::nozzleStart(150, 20, 0, 30);
    EXPECT_EQ(throat.x, 150.0);
    EXPECT_EQ(throat.y, 20.0);
}

std::vector<Shape::Kind> kinds(const std::vector<Shape>& shapes)
{
    std::vector<Shape::Kind> out;
    for (const Shape& s : shapes) out.push_back(s.kind);
    return out;
}

TEST(ContourDrawing, FullChamberIsLineArcLineArcEachWithItsMirror)
{
    std::vector<Shape> shapes;
    cad::drawChamber(shapes, {false, false, true, false}, Lc, Ln, Rt, Rc, Re, thc, R2, R1);
    using K = Shape::Kind;
    EXPECT_EQ(kinds(shapes), (std::vector<K>{K::LINE, K::LINE, K::ARC, K::ARC, K::LINE, K::LINE, K::ARC, K::ARC}));
    // Blend arc and its mirror.
    EXPECT_NEAR(shapes[2].v[0], 79.282032, 1e-6);
    EXPECT_EQ(shapes[2].v[1], Rc - R2);
    EXPECT_EQ(shapes[2].v[3], 60.0);
    EXPECT_EQ(shapes[2].v[4], 90.0);
    EXPECT_EQ(shapes[3].v[1], R2 - Rc);
    EXPECT_EQ(shapes[3].v[3], 270.0);
    EXPECT_EQ(shapes[3].v[4], 300.0);
    // Cone from B to A, mirrored below the axis.
    EXPECT_NEAR(shapes[4].v[2], 135.0, 1e-9);
    EXPECT_NEAR(shapes[5].v[3], -24.019238, 1e-6);
    // Throat arc and its mirror.
    EXPECT_EQ(shapes[6].v[1], Rt + R1);
    EXPECT_EQ(shapes[6].v[3], 240.0);
    EXPECT_EQ(shapes[6].v[4], 270.0);
    EXPECT_EQ(shapes[7].v[1], -Rt - R1);
    EXPECT_EQ(shapes[7].v[3], 90.0);
    EXPECT_EQ(shapes[7].v[4], 120.0);
}

TEST(ContourDrawing, SimplifiedChamberHasThreeLinesAndTwoChamberLengths)
{
    std::vector<Shape> shapes;
    cad::drawChamber(shapes, {true, true, true, true}, Lc, Ln, Rt, Rc, Re, thc, R2, R1);
    std::vector<Shape> lines, radii, linear;
    const Shape* angle = nullptr;
    for (const Shape& s : shapes) {
        if (s.kind == Shape::LINE) lines.push_back(s);
        if (s.kind == Shape::ARC) ADD_FAILURE() << "an arc in a simplified drawing";
        if (s.kind == Shape::DIM_RADIUS) radii.push_back(s);
        if (s.kind == Shape::DIM_LINEAR) linear.push_back(s);
        if (s.kind == Shape::DIM_ANGULAR2) angle = &s;
    }
    ASSERT_EQ(lines.size(), 3u);
    const double expected[3][4] = {{0, 50, 90, 50}, {90, 50, 141.961524, 20}, {141.961524, 20, 150, 20}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(lines[i].v[j], expected[i][j], 1e-6) << i << "," << j;
    EXPECT_TRUE(radii.empty());
    // Two diameters, the cylinder, the chamber length in two parts, the total.
    ASSERT_EQ(linear.size(), 6u);
    EXPECT_NEAR(linear[3].v[2], 141.961524, 1e-6);
    EXPECT_NEAR(linear[4].v[0], 141.961524, 1e-6);
    EXPECT_EQ(linear[4].v[6], Lc + Rt);
    // Half contour: origins on the axis, sizes as radii.
    EXPECT_EQ(linear[0].v[1], 0.0);
    EXPECT_EQ(linear[0].text, "R50.0000");
    ASSERT_NE(angle, nullptr);
    EXPECT_NEAR(angle->v[8], 99.282032 - Rc, 1e-6);  // B of the unsimplified contour
    EXPECT_NEAR(angle->v[9], 0.75 * 44.641016, 1e-6);
    EXPECT_EQ(angle->v[2], 90.0);  // the cone's other end is K
}

TEST(ContourDrawing, FullContourDimensionsAreDiameters)
{
    std::vector<Shape> shapes;
    cad::drawChamber(shapes, {false, true, true, false}, Lc, Ln, Rt, Rc, Re, thc, R2, R1);
    std::vector<std::string> texts;
    for (const Shape& s : shapes)
        if (s.isDimension() && !s.text.empty()) texts.push_back(s.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"D100.0000", "D40.0000", "R40.0000", "R30.0000"}));
    // The length dimensions run below the larger of Rc and Re.
    for (const Shape& s : shapes)
        if (s.kind == Shape::DIM_LINEAR && s.v[8] == 0.0) {
            EXPECT_LT(s.v[5], -Re);
        }
}

// The throat diameter is dimensioned in the throat plane, between the two
// throat points (the axis in a half contour): its extension lines have no
// length and cross neither the chamber nor the nozzle.
TEST(ContourDrawing, ThroatDimensionStandsAtTheThroat)
{
    for (const bool half : {false, true})
        for (const bool metric : {true, false}) {
            std::vector<Shape> shapes;
            cad::drawChamber(shapes, {half, true, metric, false}, Lc, Ln, Rt, Rc, Re, thc, R2, R1);
            const std::string text = half ? "R20.0000" : "D40.0000";
            const Shape* throat = nullptr;
            for (const Shape& s : shapes)
                if (s.kind == Shape::DIM_LINEAR && s.text == text) throat = &s;
            ASSERT_NE(throat, nullptr) << text;
            SCOPED_TRACE(text + (metric ? " mm" : " in"));
            EXPECT_EQ(throat->v[0], Lc);          // first origin
            EXPECT_EQ(throat->v[2], Lc);          // second origin
            EXPECT_EQ(throat->v[4], Lc);          // dimension line
            EXPECT_EQ(throat->v[1], half ? 0.0 : -Rt);
            EXPECT_EQ(throat->v[3], Rt);
            // The text beside the line, inside the throat.
            EXPECT_LT(throat->v[6], Lc);
            EXPECT_GT(throat->v[6], Lc - cad::toDXFUnit(5, metric));
            EXPECT_LE(std::abs(throat->v[7]), Rt);
        }
}

TEST(ContourDrawing, ZeroBlendRadiiLeaveOutArcsAndTheirDimensions)
{
    std::vector<Shape> shapes;
    cad::drawChamber(shapes, {true, true, true, false}, Lc, Ln, Rt, Rc, Re, thc, 0, 0);
    int arcs = 0, radii = 0;
    const Shape* cone = nullptr;
    for (const Shape& s : shapes) {
        arcs += s.kind == Shape::ARC;
        radii += s.kind == Shape::DIM_RADIUS;
        if (s.kind == Shape::LINE && s.v[0] > 0) cone = &s;
    }
    EXPECT_EQ(arcs, 0);
    EXPECT_EQ(radii, 0);
    ASSERT_NE(cone, nullptr);
    EXPECT_EQ(cone->v[2], Lc);  // the unrounded throat corner
    EXPECT_EQ(cone->v[3], Rt);
}

TEST(ContourDrawing, NozzleWithoutThroatArcStartsAtTheThroat)
{
    std::vector<Shape> shapes;
    cad::drawConicalNozzle(shapes, {true, true, true, false}, Lc, Ln, Rt, Re, 0, 15);
    ASSERT_FALSE(shapes.empty());
    EXPECT_EQ(shapes[0].kind, Shape::LINE);
    EXPECT_EQ(shapes[0].v[0], Lc);
    EXPECT_EQ(shapes[0].v[1], Rt);
    EXPECT_EQ(shapes[0].v[2], Lc + Ln);
    EXPECT_EQ(shapes[0].v[3], Re);
    for (const Shape& s : shapes) EXPECT_NE(s.kind, Shape::DIM_RADIUS);
}

TEST(ContourDrawing, ParabolaEndsAtTheExit)
{
    std::vector<Shape> shapes;
    cad::drawParabolicNozzle(shapes, {false, false, true, false}, Lc, Ln, Rt, Re, 8, 30, 8);
    ASSERT_EQ(shapes.size(), 4u);  // throat arc, spline, each mirrored
    EXPECT_EQ(shapes[0].kind, Shape::ARC);
    EXPECT_EQ(shapes[1].v[3], 60.0);  // mirror from 90 - a
    EXPECT_EQ(shapes[2].kind, Shape::SPLINE);
    EXPECT_EQ(shapes[2].x.back(), 250.0);
    EXPECT_EQ(shapes[2].y.back(), 60.0);
    EXPECT_EQ(shapes[3].y.back(), -60.0);
}

TEST(ContourDrawing, PointListIsAPolylineFromN)
{
    std::vector<Shape> shapes;
    const double x[3] = {160, 200, 250}, y[3] = {25, 45, 60};
    cad::drawArrayNozzle(shapes, {true, true, true, false}, Lc, Ln, Rt, Re, 0, 0, 3, x, y);
    ASSERT_FALSE(shapes.empty());
    EXPECT_EQ(shapes[0].kind, Shape::POLYLINE);
    EXPECT_EQ(shapes[0].x, (std::vector<double>{150, 160, 200, 250}));
    EXPECT_EQ(shapes[0].y, (std::vector<double>{20, 25, 45, 60}));
    ASSERT_EQ(shapes.size(), 3u);  // the exit radius and angle (no arc, no wall angle)
    EXPECT_EQ(shapes[1].kind, Shape::DIM_LINEAR);
    EXPECT_EQ(shapes[1].text, "R60.0000");
    EXPECT_EQ(shapes[2].kind, Shape::DIM_ANGULAR3);
}

// Wall points given from the throat along the arc Rn: the arc is drawn as
// an arc up to the wall angle, the points on it are not drawn again as a
// chord, and the dimensions are a drawn bell's.
TEST(ContourDrawing, PointListAfterTheThroatArc)
{
    const double Rn = 8, a = 30;
    const cad::ContourPoint N = cad::nozzleStart(Lc, Rt, Rn, a);
    // Points on the arc at 10 and 20 degrees, its end, then the wall.
    std::vector<double> x{Lc}, y{Rt};
    for (double t : {10.0, 20.0, 30.0}) {
        const cad::ContourPoint p = cad::nozzleStart(Lc, Rt, Rn, t);
        x.push_back(p.x);
        y.push_back(p.y);
    }
    x.insert(x.end(), {200, 250});
    y.insert(y.end(), {45, 60});
    std::vector<Shape> shapes;
    cad::drawArrayNozzle(shapes, {true, true, true, false}, Lc, Ln, Rt, Re, Rn, a, int(x.size()), x.data(),
                         y.data());
    std::vector<Shape> bell;
    cad::drawParabolicNozzle(bell, {true, true, true, false}, Lc, Ln, Rt, Re, Rn, a, 10);
    ASSERT_EQ(shapes.size(), bell.size());
    EXPECT_EQ(shapes[0].kind, Shape::ARC);
    EXPECT_EQ(shapes[0].v[2], Rn);
    EXPECT_EQ(shapes[0].v[4], 270.0 + a);
    EXPECT_EQ(shapes[1].kind, Shape::POLYLINE);
    EXPECT_EQ(shapes[1].x, (std::vector<double>{N.x, 200, 250}));
    for (std::size_t i = 2; i < shapes.size(); ++i) {
        EXPECT_EQ(shapes[i].kind, bell[i].kind) << i;
        EXPECT_EQ(shapes[i].text, bell[i].text) << i;
    }
}

// The nozzle library's wall starts at the throat, where the arc Rn (none
// here) ends: that point is drawn once, not twice.
TEST(ContourDrawing, PointListFromTheThroatHasNoDoubleVertex)
{
    for (const bool half : {false, true}) {
        std::vector<Shape> shapes;
        const double x[4] = {Lc, 160, 200, 250}, y[4] = {Rt, 25, 45, 60};
        cad::drawArrayNozzle(shapes, {half, false, true, false}, Lc, Ln, Rt, Re, 0, 0, 4, x, y);
        ASSERT_EQ(shapes.size(), half ? 1u : 2u);
        for (const Shape& s : shapes) {
            EXPECT_EQ(s.x, (std::vector<double>{150, 160, 200, 250}));
            EXPECT_EQ(std::abs(s.y.front()), Rt);
            EXPECT_EQ(s.y.size(), 4u);
        }
    }
}

TEST(ContourDrawing, InchLayoutDistances)
{
    std::vector<Shape> shapes;
    const double k = 1.0 / 25.4;
    cad::drawConicalNozzle(shapes, {true, true, false, false}, Lc * k, Ln * k, Rt * k, Re * k, 0, 15);
    const Shape& exit = shapes[1];
    EXPECT_NEAR(exit.v[4], (Lc + Ln + 20.0) * k, 1e-12);
    EXPECT_NEAR(exit.v[6], (Lc + Ln + 18.0) * k, 1e-12);
}

} // namespace
