// The coolant's speed of sound around the critical point of every fluid
// whose tables come from its reference equation of state: finite, positive,
// continuous, and the equation's own to what interpolating its table allows;
// and a jacket whose methane passes near its critical point has a Mach
// number at every station, with no jump between neighbouring stations or
// neighbouring inlets.
#include "ThermalTesting.h"
#include "thermal/Nozzle.h"
#include "thermal/cooling/CoaxialShellDesign.h"
#include "thermal/cooling/Coolant.h"
#include "thermal/cooling/CoolantTables.h"
#include "thermo/Exception.h"
#include "thermo/Mixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace design::thermal;

// The critical points of the reference equations: oxygen (Schmidt and
// Wagner 1985), para-hydrogen (Leachman et al. 2009), methane (Setzmann and
// Wagner 1991), propane (Lemmon et al. 2009), nitrogen (Span et al. 2000),
// ethanol (Schroeder et al. 2014).
struct Fluid {
    const char* name;
    double Tc, pc; // K, Pa
};
const Fluid FLUIDS[] = {{"O2(L)", 154.581, 5.043e6},  {"H2(L)", 32.938, 1.2858e6}, {"CH4(L)", 190.564, 4.5992e6},
                        {"C3H8(L)", 369.89, 4.2512e6}, {"N2(L)", 126.192, 3.3958e6}, {"C2H5OH(L)", 514.71, 6.268e6}};

// The equation's speed of sound at states drawn around each critical point,
// as the properties table holds them (the liquid below the critical
// temperature, the saturated liquid at and below its vapour pressure).
struct CheckValue {
    std::string name;
    double T, p, a;
};

std::vector<CheckValue> checkValues()
{
    std::ifstream in(std::string(ZORVAN_SOURCE_DIR) + "/thermal/tests/fixtures/sound-speed-check-values.csv");
    std::vector<CheckValue> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#' || line.rfind("species", 0) == 0) continue;
        std::istringstream fields(line);
        CheckValue r;
        std::string T, p, a;
        std::getline(fields, r.name, ',');
        std::getline(fields, T, ',');
        std::getline(fields, p, ',');
        std::getline(fields, a, ',');
        r.T = std::stod(T);
        r.p = std::stod(p);
        r.a = std::stod(a);
        rows.push_back(r);
    }
    return rows;
}

const Fluid& fluidOf(const std::string& name)
{
    for (const Fluid& f : FLUIDS)
        if (name == f.name) return f;
    throw std::runtime_error("no critical point for " + name);
}

// How far the table's speed of sound may lie from the equation's: its
// cells are made fine enough for the density and heat capacity to 0.25 and
// 1.5 %, which holds the speed of sound to 2 %; within 1 % in temperature and
// 5 % in pressure of the critical point, where the cells are left coarse,
// and in the cell below the critical pressure that the critical temperature
// cuts (the table jumps there from the liquid to the gas), to 15 %.
double tolerance(const Fluid& f, double T, double p)
{
    const bool nearCritical = std::fabs(T / f.Tc - 1) < 0.01 && std::fabs(p / f.pc - 1) < 0.05;
    const bool jump = p < f.pc && std::fabs(T / f.Tc - 1) < 0.01;
    return nearCritical || jump ? 0.15 : 0.02;
}

std::uint32_t seedOf()
{
    const char* s = std::getenv("ZORVAN_SOUND_SPEED_SEED");
    return s ? std::uint32_t(std::strtoul(s, nullptr, 10)) : 20261215u;
}

TEST(SoundSpeed, IsTheReferenceEquationsAroundEachCriticalPoint)
{
    thermal_testing::loadDatabases();
    const std::vector<CheckValue> rows = checkValues();
    ASSERT_FALSE(rows.empty());
    std::vector<std::string> seen;
    for (const CheckValue& r : rows) {
        const Fluid& f = fluidOf(r.name);
        thermo::Mixture m;
        m.addSpecies(r.name.c_str(), 1.0);
        const coolant::CoolantTables tables(m);
        const double a = coolant::soundSpeed(m, r.T, r.p);
        EXPECT_EQ(tables.soundSpeed(r.T, r.p), a);
        EXPECT_NEAR(a, r.a, tolerance(f, r.T, r.p) * r.a) << r.name << " at " << r.T << " K, " << r.p << " Pa";
        if (std::find(seen.begin(), seen.end(), r.name) == seen.end()) seen.push_back(r.name);
    }
    // Every fluid has its check values.
    EXPECT_EQ(seen.size(), std::size(FLUIDS));
}

// States drawn around each critical point (5 % in temperature, 20 % in
// pressure), each beside a neighbour a millionth away in both: the speed of
// sound is finite and positive, lies between half the equation's slowest
// and its fastest at the check values of its fluid (with their tolerance),
// and the neighbour's is the same to a thousandth.
TEST(SoundSpeed, FiniteAndContinuousAroundEachCriticalPoint)
{
    thermal_testing::loadDatabases();
    const std::uint32_t seed = seedOf();
    std::printf("sound speed seed %u (ZORVAN_SOUND_SPEED_SEED)\n", seed);
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    const std::vector<CheckValue> rows = checkValues();
    for (const Fluid& f : FLUIDS) {
        SCOPED_TRACE(std::string(f.name) + ", seed " + std::to_string(seed));
        double slowest = HUGE_VAL, fastest = 0;
        for (const CheckValue& r : rows)
            if (r.name == f.name) {
                slowest = std::min(slowest, 0.5 * r.a * (1 - tolerance(f, r.T, r.p)));
                fastest = std::max(fastest, r.a * (1 + tolerance(f, r.T, r.p)));
            }
        thermo::Mixture m;
        m.addSpecies(f.name, 1.0);
        const coolant::CoolantTables tables(m);
        for (int k = 0; k < 300; ++k) {
            const double T = f.Tc * (1 + 0.05 * u(random)), p = f.pc * (1 + 0.2 * u(random));
            const double a = tables.soundSpeed(T, p);
            ASSERT_TRUE(std::isfinite(a) && a > 0) << a << " m/s at " << T << " K, " << p << " Pa";
            EXPECT_GE(a, slowest) << T << " K, " << p << " Pa";
            EXPECT_LE(a, fastest) << T << " K, " << p << " Pa";
            const double b = tables.soundSpeed(T * (1 + 1e-6), p * (1 + 1e-6));
            EXPECT_NEAR(b, a, 1e-3 * a) << T << " K, " << p << " Pa";
        }
    }
}

// Methane entering a shell over the chamber near its critical point (the
// jacket solves, or stops on its own verdict): at every station the march
// reached, the coolant moves below its own speed of sound and at a Mach
// number above 0, with its sound speed changing without a jump from one
// station to the next, and its Mach numbers those of inlets a billionth
// apart.
TEST(SoundSpeed, AJacketNearTheCriticalPointHasAMachNumberAtEveryStation)
{
    thermal_testing::loadDatabases();
    auto& e = thermal_testing::loxLh2();
    struct Inlet {
        double T, p; // K, Pa
    };
    const Inlet inlets[] = {{180.0, 4.7e6}, {186.0, 5.0e6}, {150.0, 4.65e6}};
    for (const Inlet& in : inlets) {
        std::vector<std::vector<double>> machs;
        for (const double nudge : {0.0, 1e-9, -1e-9}) {
            SCOPED_TRACE(std::to_string(in.T) + " K, " + std::to_string(in.p * (1 + nudge)) + " Pa");
            Nozzle m(e.nozzle.get(), false, 20, false);
            thermo::Mixture methane;
            methane.addSpecies("CH4(L)", in.T, in.p * (1 + nudge), 1.0);
            auto* shell = static_cast<CoaxialShellDesign*>(
                m.addCoaxialShellDesign(0.0015, &methane, 0.15, false, e.chamber->getLc(), 0));
            shell->setH(0.001);
            shell->setLambda(350);
            shell->setId("shell");
            m.fillGapsWithRadiativeCooling(0.002, 80, 0.85);
            try {
                m.solve(700, 0.05, true, false, false);
            } catch (const thermo::Exception&) {
                // A stop is the march's own verdict; the stations it reached
                // are held to the same.
            }
            std::vector<double> mach;
            double sound = 0;
            for (std::size_t k = 0; k < shell->getNumberOfResults(); ++k) {
                const int i = int(k);
                if (!(shell->getWc(i) > 0)) break; // not reached
                const double a = shell->getSoundSpeed(i);
                ASSERT_TRUE(std::isfinite(a) && a > 0) << "station " << k << ": " << a << " m/s";
                mach.push_back(shell->getWc(i) / a);
                EXPECT_GT(mach.back(), 0) << "station " << k;
                EXPECT_LT(mach.back(), 1) << "station " << k;
                // Between neighbouring stations the sound speed changes by
                // less than half (methane's passes its minimum near the
                // critical point, where its density halves from one
                // station to the next and its velocity, and Mach number,
                // double).
                if (k > 0) {
                    EXPECT_LT(a, 2.0 * sound) << "station " << k;
                    EXPECT_GT(a, 0.5 * sound) << "station " << k;
                }
                sound = a;
            }
            ASSERT_GT(mach.size(), 3u);
            machs.push_back(mach);
        }
        for (std::size_t n = 1; n < machs.size(); ++n) {
            ASSERT_EQ(machs[n].size(), machs[0].size()) << in.T << " K, " << in.p << " Pa";
            for (std::size_t k = 0; k < machs[0].size(); ++k)
                EXPECT_NEAR(machs[n][k], machs[0][k], 1e-4 * machs[0][k]) << in.T << " K, station " << k;
        }
    }
}

} // namespace
