// The altitude and throttle points of the off-design analyses and the search
// for the onset of flow separation, with a stub in place of the library.
#include "AnalysisPlan.h"

#include "performance/StandardAtmosphere.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

const double atm = 101325.0;

// The stub engine: the flow separates below the onset ratio. It counts and
// records every ratio evaluated.
struct StubEngine {
    double onset;
    std::vector<double> evaluated;
    analysis::SeparationTest test()
    {
        return [this](double ratio) {
            evaluated.push_back(ratio);
            return ratio < onset;
        };
    }
};

TEST(AltitudeLevels, RangeWithoutSeparationRunsFromSeaLevelToItsTop)
{
    // Separation at 1000 Pa lies far above the altitude of 0.1 atm.
    const auto levels = analysis::altitudeLevels(0.1 * atm, atm, 1000.0);
    const double top = StandardAtmosphere::getAltitudeForPressure(0.1 * atm);
    ASSERT_EQ(levels.size(), 21u);
    EXPECT_EQ(levels.front().altitude, 0.0);
    EXPECT_EQ(levels.back().altitude, top);
    for (std::size_t k = 0; k < levels.size(); ++k) {
        EXPECT_NEAR(levels[k].altitude, k * top / 20, 1e-9 * top);
        EXPECT_FALSE(levels[k].beyondCap);
    }
    // The ends in either order.
    EXPECT_EQ(analysis::altitudeLevels(atm, 0.1 * atm, 1000.0).size(), 21u);
}

TEST(AltitudeLevels, TopAbove50kmGetsOneMorePointWithoutSeparatedSection)
{
    const double pMin = 1e-4 * atm;
    const auto levels = analysis::altitudeLevels(pMin, atm, 0.0);
    ASSERT_EQ(levels.size(), 22u);
    EXPECT_EQ(levels[20].altitude, analysis::altitudeCap);
    EXPECT_FALSE(levels[20].beyondCap);
    EXPECT_EQ(levels[21].altitude, StandardAtmosphere::getAltitudeForPressure(pMin));
    EXPECT_GT(levels[21].altitude, analysis::altitudeCap);
    EXPECT_TRUE(levels[21].beyondCap);
}

TEST(AltitudeLevels, SeparationAltitudeInsideGetsItsOwnPointInOrder)
{
    const double pCrit = 0.5 * atm;
    const double hSep = StandardAtmosphere::getAltitudeForPressure(pCrit);
    const auto levels = analysis::altitudeLevels(0.1 * atm, atm, pCrit);
    ASSERT_EQ(levels.size(), 22u);
    int found = 0;
    for (std::size_t k = 1; k < levels.size(); ++k) {
        EXPECT_LT(levels[k - 1].altitude, levels[k].altitude);
        if (levels[k].altitude == hSep) ++found;
    }
    EXPECT_EQ(found, 1);
    // No separation at or above sea-level pressure.
    EXPECT_EQ(analysis::altitudeLevels(0.1 * atm, atm, 2 * atm).size(), 21u);
}

TEST(AltitudeLevels, FixedLikeRangeRepeatsItsOneAltitude)
{
    const auto levels = analysis::altitudeLevels(0.5 * atm, 0.5 * atm, 0.0);
    ASSERT_EQ(levels.size(), 21u);
    EXPECT_EQ(levels.front().altitude, levels.back().altitude);
}

struct SearchCase {
    double lo, hi, onset;
    int evaluations;
};

TEST(SeparationSearch, StopsAfterTenEvaluationsPlusTheFinalOne)
{
    const SearchCase cases[] = {
        {0.75, 0.85, 0.8, 6},        // converges, ends below the onset after the final one
        {0.01, 0.02, 0.015, 10},     // cut at ten, the last one separated
        {0.01, 0.02, 0.0104, 11},    // cut at ten, then the final one
    };
    for (const SearchCase& c : cases) {
        StubEngine engine{c.onset, {}};
        const analysis::SeparationEstimate estimate = analysis::findSeparation(c.lo, c.hi, engine.test());
        EXPECT_EQ(estimate.evaluations, c.evaluations) << c.onset;
        EXPECT_EQ(int(engine.evaluated.size()), estimate.evaluations);
        // The estimate is the ratio evaluated last, on the separated side.
        EXPECT_EQ(estimate.ratio, engine.evaluated.back());
        EXPECT_TRUE(estimate.separated);
        EXPECT_LT(estimate.ratio, c.onset);
        // Within the search's tolerance, a tenth of the bracket relative to the ratio.
        EXPECT_GT(estimate.ratio, c.onset - 0.1 * (c.hi - c.lo) * c.onset) << c.onset;
    }
}

TEST(ThrottlePlan, SeparationPointBeforeTheFirstLevelWithoutIt)
{
    StubEngine engine{0.8, {}};
    const auto points = analysis::throttlePlan(0.45, 1.45, engine.test());
    // 11 levels, the nominal one and the separation point.
    ASSERT_EQ(points.size(), 13u);
    int separationAt = -1;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (points[i].separationPoint) separationAt = int(i);
    ASSERT_EQ(separationAt, 4);
    EXPECT_NEAR(points[3].ratio, 0.75, 1e-12);
    EXPECT_NEAR(points[5].ratio, 0.85, 1e-12);
    EXPECT_GT(points[4].ratio, 0.75);
    EXPECT_LT(points[4].ratio, 0.8);
    EXPECT_EQ(points[7].ratio, 1.0);
    // Every level once, the search's ratios once each.
    EXPECT_EQ(engine.evaluated.size(), 12u + 6u);
}

TEST(ThrottlePlan, EstimateBelowTheSmallestRatioIsDiscarded)
{
    // The onset lies just above the first level: the search ends below it.
    StubEngine engine{0.50000001, {}};
    const auto points = analysis::throttlePlan(0.5, 1.5, engine.test());
    ASSERT_EQ(points.size(), 11u);
    for (const auto& point : points) EXPECT_FALSE(point.separationPoint);
    EXPECT_GT(engine.evaluated.size(), 11u);
    EXPECT_LT(*std::min_element(engine.evaluated.begin(), engine.evaluated.end()), 0.5);
}

TEST(ThrottlePlan, NoSeparationAnywhereEvaluatesTheLevelsOnly)
{
    StubEngine engine{0.0, {}};
    const auto points = analysis::throttlePlan(0.2, 0.8, engine.test());
    ASSERT_EQ(points.size(), 11u);
    EXPECT_EQ(engine.evaluated.size(), 11u);
    for (const auto& point : points) EXPECT_FALSE(point.separationPoint);
}

TEST(ThrottlePlan, FailureOfOneRatioIsThrownOn)
{
    auto failing = [](double ratio) -> bool {
        if (ratio > 0.6) throw std::runtime_error("no result");
        return false;
    };
    EXPECT_THROW(analysis::throttlePlan(0.2, 0.8, failing), std::runtime_error);
}

} // namespace
