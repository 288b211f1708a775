#include "math/interpolation/Exception.h"
#include "math/interpolation/Interpolation.h"
#include "math/interpolation/Interpolation2D.h"

#include <gtest/gtest.h>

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

TEST(Interpolation2D, RejectsAxesThatDoNotAscend)
{
    const double x[] = {1.0, 1.0};
    const double y[] = {1.0};
    const double z[] = {0.0, 0.0};
    EXPECT_THROW(Interpolation2D(2, x, 1, y, z), math::interpolation::Exception);
}

} // namespace
