#include "performance/StandardAtmosphere.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const double earthRadius = 6369000.0;

double geometricOf(double geopotential)
{
    return geopotential * earthRadius / (earthRadius - geopotential);
}

TEST(StandardAtmosphere, NewObjectIsSeaLevel)
{
    StandardAtmosphere a;
    EXPECT_EQ(a.getAltitude(), 0.0);
    EXPECT_EQ(a.getTemperatureRatio(), 1.0);
    EXPECT_EQ(a.getPressureRatio(), 1.0);
    EXPECT_EQ(a.getDensityRatio(), 1.0);
    a.setAltitude(0.0);
    EXPECT_DOUBLE_EQ(a.getTemperature(), 288.15);
    EXPECT_DOUBLE_EQ(a.getPressure(), 101325.0);
    EXPECT_DOUBLE_EQ(a.getDensity(), 1.225054);
    EXPECT_DOUBLE_EQ(a.getSpeedOfSound(), 340.29396);
}

// U.S. Standard Atmosphere 1976, geometric altitude.
struct AtmosphereRow {
    double h, T, p, rho, a;
};

const AtmosphereRow us1976[] = {
    {1000.0, 281.651, 89876.0, 1.1117, 336.43},
    {5000.0, 255.676, 54048.0, 0.73643, 320.55},
    {10000.0, 223.252, 26500.0, 0.41351, 299.53},
    {11000.0, 216.774, 22700.0, 0.36480, 295.15},
    {20000.0, 216.650, 5529.3, 0.088910, 295.07},
    {30000.0, 226.509, 1197.0, 0.018410, 301.71},
    {40000.0, 250.350, 287.14, 0.0039957, 317.19},
    {50000.0, 270.650, 79.779, 0.0010269, 329.80},
    {60000.0, 247.021, 21.958, 3.0968e-4, 315.07},
    {70000.0, 219.585, 5.2209, 8.2829e-5, 297.06},
    {80000.0, 198.639, 1.0524, 1.8458e-5, 282.54},
};

TEST(StandardAtmosphere, AgreesWithUS1976)
{
    StandardAtmosphere a;
    for (const AtmosphereRow& row : us1976) {
        a.setAltitude(row.h);
        EXPECT_EQ(a.getAltitude(), row.h);
        EXPECT_NEAR(a.getTemperature(), row.T, 5e-5 * row.T) << row.h;
        EXPECT_NEAR(a.getPressure(), row.p, 3e-4 * row.p) << row.h;
        EXPECT_NEAR(a.getDensity(), row.rho, 3e-4 * row.rho) << row.h;
        EXPECT_NEAR(a.getSpeedOfSound(), row.a, 5e-5 * row.a) << row.h;
        EXPECT_NEAR(a.getDensityRatio(), a.getPressureRatio() / a.getTemperatureRatio(), 1e-15) << row.h;
    }
}

TEST(StandardAtmosphere, LayerBasesByGeopotentialHeight)
{
    const struct {
        double z, p;
    } bases[] = {{11000.0, 22632.06}, {20000.0, 5474.889}, {32000.0, 868.0187}, {47000.0, 110.9063},
                 {51000.0, 66.93887}, {71000.0, 3.956420}};
    StandardAtmosphere a;
    for (const auto& base : bases) {
        a.setAltitude(geometricOf(base.z));
        EXPECT_NEAR(a.getPressure(), base.p, 2e-6 * base.p) << base.z;
    }
    // 11000 m geometric still lies in the troposphere, 11020 m above it.
    a.setAltitude(11000.0);
    EXPECT_GT(a.getTemperature(), 216.65 + 0.1);
    a.setAltitude(11020.0);
    EXPECT_DOUBLE_EQ(a.getTemperature(), 216.65);
}

TEST(StandardAtmosphere, IsothermalAbove86Km)
{
    StandardAtmosphere a;
    a.setAltitude(86000.0);
    const double p86 = a.getPressure();
    EXPECT_NEAR(p86, 0.37338, 5e-4 * 0.37338);
    double previous = p86;
    for (double h : {90000.0, 100000.0, 200000.0, 500000.0}) {
        a.setAltitude(h);
        EXPECT_DOUBLE_EQ(a.getTemperature(), 186.946) << h;
        EXPECT_GT(a.getPressure(), 0.0) << h;
        EXPECT_LT(a.getPressure(), previous) << h;
        EXPECT_TRUE(std::isfinite(a.getSpeedOfSound())) << h;
        previous = a.getPressure();
    }
}

TEST(StandardAtmosphere, AltitudeForPressureSpecialValues)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double p, h;
    } cases[] = {{101325.0, 0.0}, {101300.0, 0.0}, {150000.0, 0.0}, {1e12, 0.0}, {inf, 0.0},
                 {0.39, 86000.0}, {0.1, 86000.0}, {0.0, 86000.0}};
    for (const auto& c : cases) EXPECT_EQ(StandardAtmosphere::getAltitudeForPressure(c.p), c.h) << c.p;
    EXPECT_TRUE(std::isnan(StandardAtmosphere::getAltitudeForPressure(nan)));
    EXPECT_TRUE(std::isnan(StandardAtmosphere::getAltitudeForPressure(-1.0)));
    EXPECT_TRUE(std::isnan(StandardAtmosphere::getAltitudeForPressure(-inf)));
}

TEST(StandardAtmosphere, AltitudeForPressureBracketsEveryPressure)
{
    // Pressures from 0.4 Pa to just below sea level, evenly in log p. The
    // answer is the lower bracket end: its pressure is at most 1e-4 above p.
    StandardAtmosphere a;
    const double pTop = 0.4, pBottom = 101325.0 / 1.001;
    const int n = 20000;
    for (int i = 0; i <= n; ++i) {
        const double p = pTop * std::pow(pBottom / pTop, double(i) / n);
        const double h = StandardAtmosphere::getAltitudeForPressure(p);
        ASSERT_GE(h, 0.0) << p;
        ASSERT_LE(h, 86000.0) << p;
        a.setAltitude(h);
        const double excess = a.getPressure() / p - 1.0;
        ASSERT_GE(excess, 0.0) << p;
        ASSERT_LE(excess, 1e-4) << p;
    }
}

TEST(StandardAtmosphere, AltitudeForPressureRoundTrip)
{
    StandardAtmosphere a;
    for (double h : {100.0, 5000.0, 11000.0, 11020.0, 25000.0, 47000.0, 60000.0, 80000.0, 85500.0}) {
        a.setAltitude(h);
        const double back = StandardAtmosphere::getAltitudeForPressure(a.getPressure());
        // 1e-4 of the pressure is under a metre at every scale height here.
        EXPECT_LE(back, h) << h;
        EXPECT_NEAR(back, h, 1.0) << h;
    }
}

} // namespace
