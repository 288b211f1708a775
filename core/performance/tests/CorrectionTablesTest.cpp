#include "performance/efficiency/CorrectionTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace performance::efficiency;

struct MeasuredRow {
    double x;
    std::vector<double> values;
};

struct Table {
    std::string name;
    std::size_t rows, cols;
    const double *x, *y, *values;
    std::size_t expectedRows, expectedCols;
    std::vector<double> expectedY;
    double minValue, maxValue;
    std::vector<MeasuredRow> measured;  // ascending in x, first and last at the axis ends
};

std::vector<Table> tables()
{
    return {
        {"friction", xi_friction_rows, xi_friction_cols, xi_friction_x, xi_friction_y, xi_friction_values, 293, 9,
         {16, 14, 12, 10, 8, 6, 4, 2, 0}, 0.27991, 2.08909,
         {{1.0, {0.28306, 0.291, 0.28532, 0.28806, 0.28838, 0.28771, 0.28749, 0.28005, 0.27991}},
          {50.3367, {0.95741, 1.01863, 1.08693, 1.15881, 1.24845, 1.36114, 1.51553, 1.72676, 2.08909}}}},
        {"reaction", xi_reaction_rows, xi_reaction_cols, xi_reaction_x, xi_reaction_y, xi_reaction_values, 97, 3,
         {1, 2, 3}, 0.0, 2.3472,
         {{0.28664, {0.0, 1.6428, 2.3472}}, {0.90464, {0.9993, 1.2293, 1.8322}}, {1.4906, {0.5393, 1.0131, 1.0529}}}},
        {"divergence", phi_divergence_rows, phi_divergence_cols, phi_divergence_x, phi_divergence_y,
         phi_divergence_values, 105, 6, {10, 20, 30, 40, 100, 200}, 96.2228, 99.1766,
         {{60.0, {96.2228, 96.707, 97.1435, 97.2455, 97.3692, 97.465}},
          {80.612, {98.5937, 98.7502, 98.8358, 98.8627, 98.8894, 98.908}},
          {100.0, {99.1566, 99.1564, 99.1564, 99.1565, 99.1687, 99.1766}}}},
    };
}

double at(const Table& t, std::size_t i, std::size_t j)
{
    return t.values[i * t.cols + j];
}

std::size_t rowOf(const Table& t, double x)
{
    return static_cast<std::size_t>(std::find(t.x, t.x + t.rows, x) - t.x);
}

// +1 when the row rises across the columns, -1 when it falls, 0 otherwise.
int trendAcross(const Table& t, std::size_t i)
{
    bool up = true, down = true;
    for (std::size_t j = 1; j < t.cols; ++j) {
        up = up && at(t, i, j) >= at(t, i, j - 1);
        down = down && at(t, i, j) <= at(t, i, j - 1);
    }
    return up ? 1 : down ? -1 : 0;
}

TEST(CorrectionTables, ShapeAxesAndValueRange)
{
    for (const Table& t : tables()) {
        SCOPED_TRACE(t.name);
        ASSERT_EQ(t.rows, t.expectedRows);
        ASSERT_EQ(t.cols, t.expectedCols);
        EXPECT_EQ(std::vector<double>(t.y, t.y + t.cols), t.expectedY);
        EXPECT_EQ(t.x[0], t.measured.front().x);
        EXPECT_EQ(t.x[t.rows - 1], t.measured.back().x);
        for (std::size_t i = 1; i < t.rows; ++i) EXPECT_GT(t.x[i], t.x[i - 1]) << i;
        const auto range = std::minmax_element(t.values, t.values + t.rows * t.cols);
        EXPECT_EQ(*range.first, t.minValue);
        EXPECT_EQ(*range.second, t.maxValue);
    }
}

TEST(CorrectionTables, PassExactlyThroughMeasuredRows)
{
    for (const Table& t : tables()) {
        for (const MeasuredRow& row : t.measured) {
            SCOPED_TRACE(t.name + " x=" + std::to_string(row.x));
            const std::size_t i = rowOf(t, row.x);
            ASSERT_LT(i, t.rows);
            for (std::size_t j = 0; j < t.cols; ++j) EXPECT_EQ(at(t, i, j), row.values[j]) << j;
        }
    }
}

TEST(CorrectionTables, MonotoneBetweenMeasuredRows)
{
    for (const Table& t : tables()) {
        for (std::size_t m = 0; m + 1 < t.measured.size(); ++m) {
            const std::size_t first = rowOf(t, t.measured[m].x), last = rowOf(t, t.measured[m + 1].x);
            SCOPED_TRACE(t.name + " rows " + std::to_string(first) + ".." + std::to_string(last));
            // Along x every column runs from one measured value to the next.
            for (std::size_t j = 0; j < t.cols; ++j) {
                const bool rising = at(t, last, j) >= at(t, first, j);
                for (std::size_t i = first + 1; i <= last; ++i) {
                    if (rising)
                        EXPECT_GE(at(t, i, j), at(t, i - 1, j)) << i << "," << j;
                    else
                        EXPECT_LE(at(t, i, j), at(t, i - 1, j)) << i << "," << j;
                }
            }
            // Across the columns the rows keep the trend both measured rows share.
            const int trend = trendAcross(t, first);
            if (trend != 0 && trendAcross(t, last) == trend) {
                for (std::size_t i = first; i <= last; ++i) EXPECT_EQ(trendAcross(t, i), trend) << i;
            }
        }
    }
}

} // namespace
