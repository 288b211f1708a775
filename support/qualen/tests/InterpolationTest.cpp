#include "math/interpolation/Exception.h"
#include "math/interpolation/Interpolation.h"
#include "math/interpolation/Interpolation2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using math::interpolation::Interpolation;
using math::interpolation::Interpolation2D;

TEST(Interpolation, LinearInsideAtEndsAndOutside)
{
    const double x[] = {0.0, 1.0, 3.0};
    const double y[] = {0.0, 10.0, 30.0};
    Interpolation table(3, x, y);
    EXPECT_DOUBLE_EQ(table.linearInterpolation(0.5), 5.0);
    EXPECT_DOUBLE_EQ(table.linearInterpolation(2.0), 20.0);
    EXPECT_DOUBLE_EQ(table.linearInterpolation(0.0), 0.0);
    EXPECT_DOUBLE_EQ(table.linearInterpolation(3.0), 30.0);
    EXPECT_EQ(table.getMinX(), 0.0);
    EXPECT_EQ(table.getMaxX(), 3.0);
    for (double outside : {-0.1, 3.1, std::nan("")}) {
        try {
            table.linearInterpolation(outside);
            ADD_FAILURE() << outside;
        } catch (const math::interpolation::Exception& e) {
            EXPECT_EQ(e.getType(), 0u);
        }
        EXPECT_THROW(table.polynomialInterpolation(outside), math::interpolation::Exception);
    }
}

TEST(Interpolation, PolynomialIsExactForCubicsAndLocal)
{
    std::vector<double> x, y;
    for (int i = 0; i <= 20; ++i) {
        double v = 0.5 * i;
        x.push_back(v);
        y.push_back(v * v * v - 2 * v + 1);
    }
    Interpolation table(x.size(), x.data(), y.data());
    for (double v : {0.0, 0.1, 3.33, 7.77, 9.9, 10.0})
        EXPECT_NEAR(table.polynomialInterpolation(v), v * v * v - 2 * v + 1, 1e-9) << v;
}

TEST(Interpolation, RepeatedAndNearlyEqualAbscissaeDoNotSpoilTheLookup)
{
    // The way a nozzle table looks: the same point twice, and two points a hair apart.
    const double x[] = {1.0, 1.0, 2.0, 3.0, 3.0 + 1e-12, 4.0, 5.0};
    const double y[] = {1.0, 1.0, 4.0, 9.0, 9.0 + 6e-12, 16.0, 25.0};
    Interpolation table(7, x, y);
    for (double v : {1.0, 1.5, 2.9, 3.0, 3.5, 4.5, 5.0}) {
        EXPECT_NEAR(table.polynomialInterpolation(v), v * v, 1e-9) << v;
        EXPECT_NEAR(table.linearInterpolation(v), v * v, 0.25 + 1e-9) << v;
    }
}

TEST(Interpolation, UnsortedPointsAreOrderedAndCopiesAreIndependent)
{
    const double x[] = {3.0, 1.0, 2.0};
    const double y[] = {30.0, 10.0, 20.0};
    auto* table = new Interpolation(3, x, y);
    Interpolation copy(*table);
    delete table;
    EXPECT_DOUBLE_EQ(copy.linearInterpolation(1.5), 15.0);
    EXPECT_EQ(copy.getValues().at(0), 10.0);
}

TEST(Interpolation, SinglePointHasNoRange)
{
    const double x[] = {1.0};
    const double y[] = {2.0};
    Interpolation table(1, x, y);
    EXPECT_THROW(table.polynomialInterpolation(1.0), math::interpolation::Exception);
}

TEST(Interpolation2D, BilinearOnAGridAndOutside)
{
    const double x[] = {100.0, 200.0, 300.0};
    const double y[] = {1e5, 1e6};
    // z = x + y / 1e5, stored as element j + ny * i
    const double z[] = {101.0, 110.0, 201.0, 210.0, 301.0, 310.0};
    std::unique_ptr<Interpolation2D> table(Interpolation2D::createInterpolation2D(3, x, 2, y, z));
    EXPECT_DOUBLE_EQ(table->bilinearInterpolation(150.0, 5.5e5), 155.5);
    EXPECT_DOUBLE_EQ(table->bilinearInterpolation(300.0, 1e6), 310.0);
    EXPECT_DOUBLE_EQ(table->bilinearInterpolation(100.0, 1e5), 101.0);
    EXPECT_EQ(table->getMinY(), 1e5);
    EXPECT_EQ(table->getMaxX(), 300.0);
    EXPECT_EQ(table->getValues().at(2, 1), 310.0);
    EXPECT_EQ(table->getY().at(1), 1e6);
    EXPECT_THROW(table->bilinearInterpolation(99.0, 1e5), math::interpolation::Exception);
    EXPECT_THROW(table->bilinearInterpolation(150.0, 2e6), math::interpolation::Exception);
}

// Axes as a fluid's property table has them: a few points 0.01 apart where
// the properties jump, and wide steps elsewhere. Every value, at the points,
// a hair either side of them and between them, falls in its own cell: the
// table agrees with a walk along the axis, and with its values read in
// place.
TEST(Interpolation2D, UnevenAxesFindTheirCells)
{
    std::vector<double> x = {14.0, 15.4, 20.5, 29.33, 32.93, 32.94, 32.95, 32.96, 33.5, 40.0, 250.0, 1000.0};
    std::vector<double> y = {1e5, 1.3e6, 1.31e6, 1.32e6, 2e6, 4e7};
    std::vector<double> z;
    for (std::size_t i = 0; i < x.size(); ++i)
        for (std::size_t j = 0; j < y.size(); ++j) z.push_back(std::sin(double(i * 7 + j * 3)));
    const Interpolation2D table(x.size(), x.data(), y.size(), y.data(), z.data());
    const Interpolation2D lent(x.size(), x.data(), y.size(), y.data(), z.data(), nullptr);

    // The cell by a walk along the axis.
    auto cell = [](const std::vector<double>& a, double v, double& t) {
        std::size_t k = 0;
        while (k + 2 < a.size() && a[k + 1] <= v) ++k;
        t = std::min(std::max((v - a[k]) / (a[k + 1] - a[k]), 0.0), 1.0);
        return k;
    };
    auto probes = [](const std::vector<double>& a) {
        std::vector<double> v;
        for (std::size_t k = 0; k < a.size(); ++k) {
            v.push_back(a[k]);
            if (k > 0) v.push_back(std::nextafter(a[k], -HUGE_VAL));
            if (k + 1 < a.size()) {
                v.push_back(std::nextafter(a[k], HUGE_VAL));
                for (double f : {0.1, 0.5, 0.9}) v.push_back(a[k] + f * (a[k + 1] - a[k]));
            }
        }
        return v;
    };
    for (double u : probes(x)) {
        for (double w : probes(y)) {
            double tx, ty;
            const std::size_t i = cell(x, u, tx), j = cell(y, w, ty);
            const std::size_t n = y.size();
            const double expected = (1 - tx) * ((1 - ty) * z[j + n * i] + ty * z[j + 1 + n * i]) +
                                    tx * ((1 - ty) * z[j + n * (i + 1)] + ty * z[j + 1 + n * (i + 1)]);
            ASSERT_EQ(table.bilinearInterpolation(u, w), expected) << u << " " << w;
            ASSERT_EQ(lent.bilinearInterpolation(u, w), expected) << u << " " << w;
        }
    }
    EXPECT_THROW(table.bilinearInterpolation(13.99, 1e5), math::interpolation::Exception);
    EXPECT_THROW(table.bilinearInterpolation(1000.01, 1e5), math::interpolation::Exception);
    EXPECT_THROW(table.bilinearInterpolation(std::nan(""), 1e5), math::interpolation::Exception);
}

TEST(Interpolation2D, RejectsAxesThatDoNotAscend)
{
    const double x[] = {1.0, 1.0};
    const double y[] = {1.0};
    const double z[] = {0.0, 0.0};
    EXPECT_THROW(Interpolation2D(2, x, 1, y, z), math::interpolation::Exception);
}

} // namespace
