#include "performance/LevelGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using performance::levelGrid;

const double none = std::nan("");

// Throttle ranges of 10 intervals with the nominal level 1.
struct ThrottleCase {
    double lo, hi;
    std::size_t levels;
    int nominalAt; // index of the level exactly 1, -1 for none
};

TEST(LevelGrid, ThrottleRangesAndTheNominalLevel)
{
    const ThrottleCase cases[] = {
        {0.45, 1.45, 12, 6}, // inserted between 0.95 and 1.05
        {1.0, 2.0, 11, 0},   // the first level, neither repeated nor inserted
        {0.5, 1.5, 11, 5},   // the sixth grid level is set to exactly 1
        {0.2, 0.8, 11, -1},  // outside the range
        {1.5, 0.5, 11, 5},   // downwards
    };
    for (const ThrottleCase& c : cases) {
        const std::vector<double> levels = levelGrid(c.lo, c.hi, 10, 1.0);
        ASSERT_EQ(levels.size(), c.levels) << c.lo << "-" << c.hi;
        EXPECT_EQ(levels.front(), c.lo);
        EXPECT_EQ(levels.back(), c.hi);
        int nominal = -1;
        for (std::size_t i = 0; i < levels.size(); ++i)
            if (levels[i] == 1.0) nominal = static_cast<int>(i);
        EXPECT_EQ(nominal, c.nominalAt) << c.lo << "-" << c.hi;
        // Each level is the grid's own, not a sum of steps.
        const double step = (c.hi - c.lo) / 10;
        for (std::size_t i = 0, k = 0; i + 1 < levels.size(); ++i) {
            if (levels[i] == 1.0 && c.levels == 12) continue;
            EXPECT_NEAR(levels[i], c.lo + k * step, 1e-9 * std::fabs(step));
            ++k;
        }
    }
}

TEST(LevelGrid, LevelsAreMonotoneAndInsertedInOrder)
{
    const std::vector<double> levels = levelGrid(0.0, 20000.0, 20, 7300.0);
    ASSERT_EQ(levels.size(), 22u);
    EXPECT_EQ(levels[7], 7000.0);
    EXPECT_EQ(levels[8], 7300.0);
    EXPECT_EQ(levels[9], 8000.0);
    for (std::size_t i = 1; i < levels.size(); ++i) EXPECT_LT(levels[i - 1], levels[i]);
}

TEST(LevelGrid, SpecialValueInTheLastIntervalOrOutsideIsNotInserted)
{
    EXPECT_EQ(levelGrid(0.0, 20000.0, 20, 19500.0).size(), 21u);
    EXPECT_EQ(levelGrid(0.0, 20000.0, 20, 25000.0).size(), 21u);
    EXPECT_EQ(levelGrid(0.0, 20000.0, 20, -1.0).size(), 21u);
    EXPECT_EQ(levelGrid(0.0, 20000.0, 20, none).size(), 21u);
    // On a grid level: nothing inserted, the level set to the value itself.
    const std::vector<double> levels = levelGrid(0.0, 20000.0, 20, 3000.0 + 1e-7);
    ASSERT_EQ(levels.size(), 21u);
    EXPECT_EQ(levels[3], 3000.0 + 1e-7);
}

TEST(LevelGrid, DegenerateRanges)
{
    EXPECT_EQ(levelGrid(0.7, 0.7, 10, 1.0), std::vector<double>(11, 0.7));
    EXPECT_EQ(levelGrid(0.7, 0.9, 0, 1.0), std::vector<double>{0.7});
}

} // namespace
