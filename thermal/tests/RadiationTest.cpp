// Gas radiation: the band integrator, water against Leckner's correlation,
// regression values of the band model.
#include "ThermalTesting.h"
#include "thermal/Radiation.h"
#include "thermo/Mixture.h"

#include <gtest/gtest.h>

#include "ValidationRecord.h"

#include <cmath>
#include <string>

namespace {

using namespace design::thermal::radiation;

double emissivity(const char* species, double T, double pL_bar_m)
{
    thermal_testing::loadDatabases();
    thermo::Mixture m(thermo::_Species::MOLAR);
    m.addSpecies(species, 1.0);
    return mixtureEmissivity(T, std::pow(T, 4), pL_bar_m * 1e5, 1.0, m);
}

// Leckner (1972), total emissivity of water vapour in the form of Modest,
// Radiative Heat Transfer, with the pressure correction; paL in bar m, p in
// bar.
double leckner(double T, double paL, double pa, double p)
{
    static const double C[3][3] = {{-2.2118, -1.1987, 0.035596},
                                   {0.85667, 0.93048, -0.14391},
                                   {-0.10838, -0.17156, 0.045915}};
    const double t = T / 1000.0, x = std::log10(paL * 100.0); // bar cm
    double ln = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) ln += C[i][j] * std::pow(t, j) * std::pow(x, i);
    const double e0 = std::exp(ln);
    const double PE = (p + 2.56 * pa / std::sqrt(t)) / 1.0;
    const double a = t < 0.75 ? 2.144 : 1.888 - 2.053 * std::log10(t), b = 1.10 / std::pow(t, 1.4);
    const double m = std::log10(13.2 * t * t / (paL * 100.0));
    return e0 * (1 - (a - 1) * (1 - PE) / (a + b - 1 + PE) * std::exp(-0.5 * m * m));
}

TEST(Radiation, OneWideBandIsTheWholePlanckSpectrum)
{
    for (double T : {1000.0, 3000.0}) {
        // A band from 1/cm to far beyond the Planck peak, fully absorbing.
        const double hi = 40 * T / 1.44;
        const double band[1][6] = {{1e12, (1 + hi) / 2, 0, hi - 1, 0, 0}};
        EXPECT_NEAR(speciesEmissivity(T, std::pow(T, 4), 1e5, 1.0, 1.0, band, 1), 0.99667, 1e-4) << T;
    }
    EXPECT_NEAR(planck(1000, 2000), 0.003742 * 8 / std::expm1(2.88), 1e-15);
}

TEST(Radiation, BandIntegralIsTheTrapezoidalSumOfThePlanckTerm)
{
    // Every band of every table, from a cold wall to a hot core: the hot
    // water bands reach below zero wavenumber, where the denominator passes
    // through zero.
    struct Table {
        const double (*rows)[6];
        int n;
    };
    const Table tables[] = {{H2O, 5}, {OH, 2}, {CO2, 3}, {CO, 2}, {H2, 1}, {NO, 2}};
    for (const Table& t : tables)
        for (int r = 0; r < t.n; ++r)
            for (double T : {300.0, 700.0, 1234.5, 2000.0, 3000.0, 3700.0}) {
                const double w0 = t.rows[r][1], B = t.rows[r][3], A = t.rows[r][4], s = t.rows[r][5];
                const double dw = (s + 1) * A * std::sqrt(T / 1000.0) + (1 - s) * B;
                const double lo = s < 1 ? w0 - dw / 2 : w0 - dw + B, hi = s < 1 ? w0 + dw / 2 : w0 + B;
                const double h = (hi - lo) / 100;
                double sum = (planck(T, lo) + planck(T, hi)) / 2;
                for (int j = 1; j <= 99; ++j) sum += planck(T, lo + j * h);
                const double I = bandIntegral(T, lo, hi);
                EXPECT_NEAR(I / (sum * h), 1.0, 1e-12) << w0 << " at " << T;
            }
}

TEST(Radiation, WaterAgainstLeckner)
{
    // Pure water at 1 bar over 1 m.
    for (double T : {1000.0, 1500.0, 2000.0}) {
        const double e = emissivity("H2O", T, 1.0), l = leckner(T, 1.0, 1.0, 1.0);
        EXPECT_NEAR(e / l, 1.0, 0.30) << T << ": " << e << " against " << l;
        validation::record("radiation", "H2O, 1 bar, 1 m, " + std::to_string(int(T)) + " K", "emissivity", l, e);
    }
}

TEST(Radiation, BandModelRegression)
{
    // The band model's values (regression): water and carbon dioxide at
    // 0.1 bar m in nitrogen at 1 bar. Against Leckner: water +49, +5, -24 %,
    // carbon dioxide about +50 % (non-overlapping bands whose absorptance
    // grows linearly in the weak-line regime).
    struct Case {
        const char* species;
        double T, value;
    };
    const Case cases[] = {
        {"H2O", 1000, 0.223714}, {"H2O", 1500, 0.113352}, {"H2O", 2000, 0.058345},
        {"CO2", 1000, 0.180961}, {"CO2", 1500, 0.152547}, {"CO2", 2000, 0.104848},
    };
    for (const Case& c : cases) {
        thermal_testing::loadDatabases();
        thermo::Mixture m(thermo::_Species::MOLAR);
        m.addSpecies(c.species, 0.1);
        m.addSpecies("N2", 0.9);
        const double e = mixtureEmissivity(c.T, std::pow(c.T, 4), 1e5, 1.0, m);
        EXPECT_NEAR(e, c.value, 2e-6) << c.species << " " << c.T;
        if (std::string(c.species) == "H2O")
            validation::record("radiation", "H2O 0.1 bar in N2, 1 bar, 1 m, " + std::to_string(int(c.T)) + " K",
                               "emissivity", leckner(c.T, 0.1, 0.1, 1.0), e);
    }
}

TEST(Radiation, OtherGasesCountAsWaterOnlyAlone)
{
    thermal_testing::loadDatabases();
    thermo::Mixture n2(thermo::_Species::MOLAR);
    n2.addSpecies("N2", 1.0);
    // Pure nitrogen: the equivalent water of the same partial pressure times
    // R_H2O / R_N2, scaled by 0.95.
    const double e = mixtureEmissivity(1500, std::pow(1500.0, 4), 1e5, 1.0, n2);
    const double RH2O = 8.31446261815324 / 0.01801528, RN2 = 8.31446261815324 / 0.0280134;
    EXPECT_NEAR(e, speciesEmissivity(1500, std::pow(1500.0, 4), RH2O * 1e5 / RN2, 1.0, 0.95, H2O, 5), 1e-3 * e);
    // With water present, the nitrogen adds nothing.
    thermo::Mixture wet(thermo::_Species::MOLAR);
    wet.addSpecies("H2O", 0.5);
    wet.addSpecies("N2", 0.5);
    EXPECT_NEAR(mixtureEmissivity(1500, std::pow(1500.0, 4), 1e5, 1.0, wet),
                speciesEmissivity(1500, std::pow(1500.0, 4), 0.5e5, 1.0, 1.09, H2O, 5), 1e-9);
    thermo::Mixture empty;
    EXPECT_EQ(mixtureEmissivity(1500, std::pow(1500.0, 4), 1e5, 1.0, empty), 0.0);
}

} // namespace
