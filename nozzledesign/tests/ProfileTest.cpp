#include "design/Profile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double pi = 3.14159265358979323846;

// The parabola of the drawing example: N = (154, 21.071797), E = (250, 60),
// tangent angles 30 and 8 degrees; Q is where the tangents meet.
TEST(ProfileTest, BezierRunsThroughItsEndsWithTheirTangents)
{
    const double ta = std::tan(30 * pi / 180), te = std::tan(8 * pi / 180);
    const double xN = 154, yN = 20 + 8 * (1 - std::cos(30 * pi / 180));
    const double r = yN - xN * ta;
    const double xQ = (60 - 250 * te - r) / (ta - te), yQ = xQ * ta + r;
    EXPECT_NEAR(xQ, 212.231991, 1e-6);
    EXPECT_NEAR(yQ, 54.692053, 1e-6);

    const auto s = design::ProfileSegment::bezier(xN, yN, xQ, yQ, 250, 60);
    EXPECT_NEAR(s.radius(xN), yN, 1e-12);
    EXPECT_NEAR(s.radius(250), 60, 1e-12);
    EXPECT_NEAR(s.slope(xN), ta, 1e-12);
    EXPECT_NEAR(s.slope(250), te, 1e-12);
    // The midpoint of the curve parameter.
    double x, y;
    s.point(0.5, x, y);
    EXPECT_NEAR(s.radius(x), y, 1e-10);
}

TEST(ProfileTest, SampleNeverWritesPastPoints)
{
    design::Profile p;
    p.add(design::ProfileSegment::line(0, 2, 1, 2));
    p.add(design::ProfileSegment::arc(1, 0, 2, +1, 1, 2));
    p.add(design::ProfileSegment::line(2, std::sqrt(3.0), 3, 1));
    for (int points : {0, 1, 2, 3, 7, 200}) {
        for (double step : {0.0, 0.001, 0.25}) {
            std::vector<double> x(points + 3, -99), y(points + 3, -99);
            const int n = p.sample(points, x.data(), y.data(), step, 1.0, 0.0);
            ASSERT_LE(n, points);
            EXPECT_EQ(x[points + 1], -99);
            EXPECT_DOUBLE_EQ(x[0], 0);
            if (points > 0) {
                EXPECT_DOUBLE_EQ(x[n], 3);
            }
            for (int i = 1; i <= n; ++i) EXPECT_GT(x[i], x[i - 1]) << points << " " << step << " " << i;
        }
    }
}

} // namespace
