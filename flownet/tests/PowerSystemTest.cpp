#include "FlownetTesting.h"

#include "flownet/Exception.h"
#include "flownet/FeedSystem.h"
#include "flownet/PowerSystem.h"
#include "performance/equilibrium/GasGenerator.h"
#include "reaction/Equilibrium.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

using namespace design;
using namespace flownet_testing;

namespace {

// Temperature (K) of the first column of a CEA output in the fixtures.
double ceaChamberT(const char* file)
{
    std::ifstream in(std::string(ZORVAN_SOURCE_DIR "/flownet/tests/fixtures/") + file);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(" T, K", 0) == 0) return std::stod(line.substr(5));
    ADD_FAILURE() << "no temperature in " << file;
    return 0;
}

} // namespace

TEST(PowerSystem, StoichiometricRatiosFromValences)
{
    const struct {
        const char* ox;
        const char* fuel;
        double Tfuel, ratio;
    } table[] = {{"O2(L)", "H2(L)", 20.27, 7.937}, {"O2(L)", "CH4(L)", 111.643, 3.989}};
    for (const auto& row : table) {
        auto ox = pure(row.ox, 90.17), fuel = pure(row.fuel, row.Tfuel);
        EXPECT_NEAR(PowerSystem::getOFRatio0(0, 0, ox.get(), fuel.get()), row.ratio, 5e-4) << row.fuel;
    }
}

TEST(PowerSystem, GasGeneratorMixtureRatioForItsTemperature)
{
    const struct {
        const char* fuel;
        double Tfuel, T_max, startFactor;
        const char* cea;
        double ceaRatio;
    } table[] = {
        {"H2(L)", 20.27, 900, 0.8, "lox-lh2-gg-900K.out", 0.9167},
        {"CH4(L)", 111.643, 700, 1.2, "lox-ch4-preburner-700K.out", 60.0},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.fuel);
        auto ox = pure("O2(L)", 90.17, 3e5), fuel = pure(row.fuel, row.Tfuel, 3e5);
        bool converged = false;
        const double r = PowerSystem::getOFRatio(5e6, row.T_max, ox.get(), fuel.get(), row.startFactor, 1e-4,
                                                 &converged);
        EXPECT_TRUE(converged);
        std::printf("%s: O/F %.5f for %.0f K\n", row.fuel, r, row.T_max);
        // The project's own temperature at that ratio.
        Fluid f;
        f.addMixture(ox.get(), r / (r + 1));
        f.addMixture(fuel.get(), 1 / (r + 1));
        performance::equilibrium::GasGenerator gg(*f.getMixture());
        gg.setP(5e6);
        gg.solve(true, false);
        EXPECT_NEAR(gg.getReaction()->getT(), row.T_max, 1e-4 * row.T_max);
        // CEA's "hp" temperature at that ratio (fixture made at it).
        EXPECT_NEAR(ceaChamberT(row.cea), row.T_max, 2e-4 * row.T_max);
        EXPECT_NEAR(r, row.ceaRatio, 0.01 * row.ceaRatio);
    }
}
