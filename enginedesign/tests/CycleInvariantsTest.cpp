// The cycles keep their own books on the feed page's road: a balanced cycle
// holds its generators and preburners on their temperature limits, brings
// its hot gas to the chamber at the chamber's pressure and its turbines to
// the pumps' power; it is refused only where no answer exists, saying which
// physical bound stops it; and its answers move one way with the turbine
// efficiency and the generator temperature. A seeded random sweep over the
// six cycle examples, and the sweeps a designer runs first.

#include "CycleChains.h"
#include "CycleDomain.h"
#include "PageRun.h"
#include "SizedEngine.h"
#include "SweepSize.h"
#include "input/CombustionChamberConditions.h"
#include "input/ConfigFile.h"
#include "input/GasGeneratorParameters.h"
#include "input/Propellant.h"
#include "input/PropellantFeedSystem.h"
#include "input/TurbineParameters.h"
#include "input/TurbopumpFeedSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using pagerun::Point;
using thermo::input::ConfigFile;

std::string example(const char* name) { return std::string(ZORVAN_SOURCE_DIR "/examples/") + name; }

// The settings a point changes; a zero leaves the project's own.
struct Inputs {
    double pcFactor = 1, ofFactor = 1, eta = 0, limit = 0, generatorMPa = 0;
};

void apply(ConfigFile& p, const Inputs& in)
{
    auto& c = p.getCombustionChamberConditions();
    if (in.pcFactor != 1) c.setPressure(c.getPressure(true) * in.pcFactor, thermo::input::Pressure::Pa, true);
    if (in.ofFactor != 1)
        p.getPropellant().setRatio(p.getPropellant().getRatio() * in.ofFactor, thermo::input::Ratio::OF);
    auto& tp = p.getPropellantFeedSystem().getTurbopumpFeedSystem();
    if (in.eta > 0) {
        tp.getTurbine1().setEta(in.eta);
        if (tp.isTurbine2()) tp.getTurbine2().setEta(in.eta);
    }
    // A shift of every generator's limit from the project's own.
    if (in.limit != 0) {
        for (auto* g : {tp.isGG1() ? &tp.getGG1() : nullptr, tp.isGG2() ? &tp.getGG2() : nullptr})
            if (g) g->setTmax(g->getTmax(true) + in.limit, thermo::input::Temperature::K, true);
    }
    if (in.generatorMPa > 0) tp.getGG1().setPressure(in.generatorMPa, thermo::input::Pressure::MPa, true);
}

Point run(const std::string& path, const Inputs& in)
{
    return pagerun::runPoint(path, [&](ConfigFile& p) { apply(p, in); });
}

// The highest preburner pressure: the one the turbines' demand sets.
double preburnerPressure(const Point& p) { return std::max(p.generatorP[0], p.generatorP[1]); }

void print(const char* what, double x, const Point& p)
{
    std::printf("%s %8.3f: %s T %.3f/%.3f K (limit %.1f/%.1f) p_gen %.4f/%.4f MPa, gas at chamber %.5f/%.5f MPa "
                "(pc %.5f), turbines %.2f kW, Is %.3f m/s, residual %.2e%s%s\n",
                what, x, p.balanced ? "balanced" : "NOT balanced", p.generatorT[0], p.generatorT[1],
                p.generatorLimit[0], p.generatorLimit[1], p.generatorP[0] * 1e-6, p.generatorP[1] * 1e-6,
                p.injectorOutlet[0] * 1e-6, p.injectorOutlet[1] * 1e-6, p.pc * 1e-6, p.turbinePower * 1e-3,
                p.engineIs, p.powerResidual, p.said.empty() ? "" : "; ", p.said.substr(0, 300).c_str());
}

// What a balanced cycle prints, it closes.
void expectClosed(const Point& p, const std::string& where)
{
    ASSERT_TRUE(p.balanced) << where;
    for (unsigned i = 0; i < p.generators; ++i) {
        if (p.monopropellant) {
            EXPECT_LE(p.generatorT[i], p.generatorLimit[i] + 0.1) << where << ": generator " << i + 1;
        } else {
            EXPECT_NEAR(p.generatorT[i], p.generatorLimit[i], 0.1) << where << ": generator " << i + 1;
        }
    }
    if (p.staged) {
        for (unsigned i = 0; i < p.powerSystems; ++i) {
            EXPECT_NEAR(p.injectorOutlet[i], p.pc, 1e-4 * p.pc) << where << ": gas injector " << i + 1;
        }
    }
    EXPECT_LE(p.powerResidual, p.tolerance) << where;
    EXPECT_GT(p.engineIs, 0) << where;
}

// A verdict that names the physical bound that stops the cycle.
bool namesABound(const std::string& said)
{
    for (const char* bound : {"cannot drive the pumps", "its gas lies between", "above its temperature limit"})
        if (said.find(bound) != std::string::npos) return true;
    return false;
}

// b follows a in the direction `sign` (+1 rising, -1 falling, 0 either
// way), within 1e-4 of its value.
void expectMonotone(double a, double b, int sign, const char* what, const std::string& where)
{
    if (sign == 0) return;
    EXPECT_GE(sign * (b - a), -1e-4 * std::fabs(a)) << where << ": " << what << " " << a << " -> " << b;
}

// ---- lox-rp1-gg: the generator's temperature limit ------------------------

TEST(CycleInvariants, GasGeneratorBalancesAtEveryTemperatureLimitAMixtureRatioReaches)
{
    sizedengine::loadDatabases();
    const std::string path = example("lox-rp1-gg.cfg");
    Point before;
    bool first = true;
    for (double limit = 600; limit <= 1200; limit += 50) {
        // The limit as an absolute value: the example's own is 900 K.
        Inputs in;
        in.limit = limit - 900;
        const Point p = run(path, in);
        print("lox-rp1-gg limit", limit, p);
        const std::string where = "limit " + std::to_string(limit);
        if (!p.balanced) {
            // Only where no ratio reaches the limit; the verdict names the
            // coldest and hottest gas the generator makes.
            EXPECT_LT(limit, 700) << where << ": " << p.said;
            EXPECT_NE(p.said.find("its gas lies between"), std::string::npos) << p.said;
            continue;
        }
        expectClosed(p, where);
        if (!first) {
            expectMonotone(before.engineIs, p.engineIs, +1, "engine impulse", where);
            expectMonotone(before.turbinePower, p.turbinePower, -1, "turbine power", where);
        }
        before = p;
        first = false;
    }
    // The case reported refused although O/F 0.0632 burns at 852 K.
    Inputs at852;
    at852.limit = 852 - 900;
    const Point p = run(path, at852);
    print("lox-rp1-gg limit", 852, p);
    expectClosed(p, "limit 852 K");
}

// ---- lox-lh2-frsc: the turbine efficiency ---------------------------------

TEST(CycleInvariants, FuelRichStagedCombustionMovesOneWayWithTheTurbineEfficiency)
{
    sizedengine::loadDatabases();
    const std::string path = example("lox-lh2-frsc.cfg");
    Point before;
    for (int i = 0; i <= 20; ++i) {
        Inputs in;
        in.eta = 0.6 + 0.01 * i;
        const Point p = run(path, in);
        print("lox-lh2-frsc eta", in.eta, p);
        const std::string where = "efficiency " + std::to_string(in.eta);
        expectClosed(p, where);
        if (i > 0) {
            expectMonotone(preburnerPressure(before), preburnerPressure(p), -1, "preburner pressure", where);
            expectMonotone(before.turbinePower, p.turbinePower, -1, "turbine power", where);
        }
        before = p;
    }
}

// ---- h2o2-sc: a monopropellant preburner above its limit -------------------

TEST(CycleInvariants, MonopropellantPreburnerAboveItsLimitIsRefused)
{
    sizedengine::loadDatabases();
    const std::string path = example("h2o2-sc.cfg");
    const Point own = run(path, {});
    print("h2o2-sc own limit", 0, own);
    expectClosed(own, "h2o2-sc");
    const Point p = pagerun::runPoint(path, [](ConfigFile& c) {
        c.getPropellantFeedSystem().getTurbopumpFeedSystem().getGG1().setTmax(900, thermo::input::Temperature::K,
                                                                               true);
    });
    print("h2o2-sc limit", 900, p);
    EXPECT_FALSE(p.balanced);
    EXPECT_NE(p.said.find("above its temperature limit 900.0 K"), std::string::npos) << p.said;
}

// ---- the random sweep -----------------------------------------------------

struct Example {
    const char* file;
    bool gasGenerator;
    bool fixture; // a published engine of enginedesign/testing/projects, else an example
};

const Example examples[] = {
    {"lox-rp1-gg.cfg", true, false},     {"lox-rp1-orsc.cfg", false, false},   {"lox-lh2-frsc.cfg", false, false},
    {"lox-lh2-sc2.cfg", false, false},   {"lox-ch4-ffsc.cfg", false, false},   {"h2o2-sc.cfg", false, false},
    {"f1-like-gg.cfg", true, true},      {"j2-like-gg.cfg", true, true},       {"rd180-like-orsc.cfg", false, true},
    {"rs25-like-sc-tuned.cfg", false, true},
};

unsigned sweepSeed()
{
    const char* s = std::getenv("ZORVAN_SWEEP_SEED");
    return s ? static_cast<unsigned>(std::strtoul(s, nullptr, 10)) : 20261214u;
}

TEST(CycleInvariants, RandomSweepKeepsTheBooksOfEveryExampleCycle)
{
    sizedengine::loadDatabases();
    const unsigned seed = sweepSeed();
    std::printf("cycle sweep seed %u (set ZORVAN_SWEEP_SEED to repeat another)\n", seed);
    std::mt19937 random(seed);
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
    // Two in the sanitizer builds: every example cycle still runs.
    const int pointsPerExample = sweepsize::cases(4, 2);
    for (const Example& e : examples) {
        const std::string path =
            e.fixture ? std::string(ZORVAN_SOURCE_DIR "/enginedesign/testing/projects/") + e.file : example(e.file);
        const bool monoprop = std::string(e.file) == "h2o2-sc.cfg";
        for (int k = 0; k < pointsPerExample; ++k) {
            Inputs in;
            in.pcFactor = uniform(0.85, 1.15);
            in.ofFactor = monoprop ? 1 : uniform(0.9, 1.1);
            in.eta = uniform(0.62, 0.85);
            in.limit = monoprop ? 0 : uniform(-40, 40);
            if (e.gasGenerator) in.generatorMPa = uniform(4.5, 8);
            char where[300];
            std::snprintf(where, sizeof where, "seed %u, %s: pc x%.4f, O/F x%.4f, efficiency %.4f, limit %+.2f K%s",
                          seed, e.file, in.pcFactor, in.ofFactor, in.eta, in.limit,
                          e.gasGenerator ? (", generator " + std::to_string(in.generatorMPa) + " MPa").c_str() : "");
            const Point p = run(path, in);
            print(e.file, k, p);
            if (!p.balanced) {
                // A refusal names a physical bound, or a neighbour 1 % away
                // is refused too.
                if (namesABound(p.said)) continue;
                Inputs up = in, down = in;
                up.pcFactor *= 1.01;
                down.pcFactor *= 0.99;
                const bool neighbours = !run(path, up).balanced || !run(path, down).balanced;
                EXPECT_TRUE(neighbours) << where << ": refused alone: " << p.said;
                continue;
            }
            expectClosed(p, where);
            // One way with the turbine efficiency and the generator
            // temperature: a neighbour that asks less of the turbines
            // balances too, with no more preburner pressure and turbine
            // power and no less impulse.
            auto expectEasier = [&](const Inputs& next, const char* label) {
                const Point q = run(path, next);
                if (!q.balanced) {
                    ADD_FAILURE() << where << ": balanced, but not with " << label << ": " << q.said;
                    return;
                }
                expectClosed(q, std::string(where) + ", " + label);
                if (p.staged) expectMonotone(preburnerPressure(p), preburnerPressure(q), -1, "preburner pressure", where);
                expectMonotone(p.turbinePower, q.turbinePower, -1, "turbine power", where);
                expectMonotone(p.engineIs, q.engineIs, +1, "engine impulse", where);
            };
            Inputs moreEta = in;
            moreEta.eta += 0.01;
            expectEasier(moreEta, "a turbine efficiency 0.01 higher");
            if (monoprop) continue;
            Inputs hotter = in;
            hotter.limit += 10;
            expectEasier(hotter, "a generator limit 10 K higher");
        }
    }
}

// ---- refusals are proofs ----------------------------------------------------

// A cycle balances with its books closed.
void expectBalanced(const cycledomain::Settings& s, const char* file, const std::string& where)
{
    const Point p = cycledomain::run(example(file), s);
    print(file, 0, p);
    ASSERT_TRUE(p.balanced) << where << ": " << p.said;
    expectClosed(p, where);
    EXPECT_EQ(cyclechains::openBooks(p), "") << where;
}

// Settings at which the quick steps of the solves once stopped short and
// refused, although a balance lies between balanced neighbours.
TEST(CycleInvariants, CyclesBalanceWhereTheQuickStepsOnceGaveUp)
{
    sizedengine::loadDatabases();
    struct Case {
        const char* file;
        cycledomain::Settings settings;
        const char* what;
    };
    std::vector<Case> cases;
    // The generator's band below 697 K, its coldest gas 682.3 K at 5.5 MPa.
    for (double limit : {683.0, 690.0, 696.0}) {
        cycledomain::Settings s;
        s.limit[0] = limit;
        cases.push_back({"lox-rp1-gg.cfg", s, "generator limit"});
    }
    // Turbine or pump efficiency 0.41 between balanced 0.405 and 0.415.
    {
        cycledomain::Settings s;
        s.turbineEta = 0.41;
        cases.push_back({"lox-ch4-ffsc.cfg", s, "turbine efficiency 0.41"});
        cycledomain::Settings q;
        q.pumpEta = 0.41;
        cases.push_back({"lox-ch4-ffsc.cfg", q, "pump efficiency 0.41"});
    }
    // A large generator cycle, whose lines once stopped at a pass count or
    // delivered 2e-4 more than its chamber burns.
    {
        cycledomain::Settings s;
        s.thrust = 1243e3;
        s.turbineEta = 0.436;
        s.pumpEta = 0.48;
        s.limit[0] = 999;
        s.pc = 16.7648e6;
        cases.push_back({"lox-rp1-gg.cfg", s, "1243 kN at 16.7648 MPa"});
    }
    // Two fuel-rich preburners burning LOX/CH4 at 18.85 MPa, the first near
    // 63 MPa at limits 1108.77/1266.13 K: hotter limits ask less of the
    // turbines, and once were refused from 0.05 % hotter up.
    for (double f : {1.0005, 1.02}) {
        cycledomain::Settings s;
        s.pair = 2;
        s.pc = 18.85e6;
        s.limit[0] = 1108.77 * f;
        s.limit[1] = 1266.13 * f;
        cases.push_back({"lox-lh2-sc2.cfg", s, f < 1.01 ? "LOX/CH4, limits 0.05 % hotter" : "LOX/CH4, limits 2 % hotter"});
    }
    for (const Case& c : cases) expectBalanced(c.settings, c.file, std::string(c.file) + ", " + c.what);
}

// Where the turbines and the gas injector take more than the whole pressure
// of the preburner's gas at every preburner pressure, the refusal says so
// on the page, and names no negative pressure the gas reaches nor one below
// which to lower the chamber pressure: one preburner, and two.
TEST(CycleInvariants, ARefusalWhoseGasNeverReachesTheChamberNamesNoNegativePressure)
{
    sizedengine::loadDatabases();
    struct Case {
        const char* file;
        cycledomain::Settings settings;
    };
    std::vector<Case> cases;
    {
        cycledomain::Settings s;
        s.pair = 1;
        s.pc = 8.7537e6;
        s.ofFactor = 0.8045;
        s.thrust = 50.5e3;
        s.limit[0] = 779.80;
        s.turbineEta = 0.3609;
        s.pumpEta = 0.3278;
        s.injectorShare = 0.259;
        cases.push_back({"lox-rp1-orsc.cfg", s});
    }
    {
        cycledomain::Settings s;
        s.pair = 2;
        s.pc = 23.3271e6;
        s.ofFactor = 1.1057;
        s.thrust = 411.7e3;
        s.limit[0] = 780.03;
        s.limit[1] = 753.43;
        s.turbineEta = 0.6251;
        s.pumpEta = 0.5429;
        s.injectorShare = 0.288;
        cases.push_back({"lox-lh2-sc2.cfg", s});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Point p = pagerun::runPoint(example(c.file),
                                          [&](thermo::input::ConfigFile& f) { cycledomain::apply(f, c.settings); }, true);
        ASSERT_FALSE(p.balanced);
        EXPECT_TRUE(p.cannotDrive) << p.said;
        EXPECT_NE(p.said.find("take more than the whole pressure of the gas"), std::string::npos) << p.said;
        EXPECT_EQ(p.said.find(" -"), std::string::npos) << p.said;
    }
}

// A J-2-like generator with its two turbines in series, at settings where
// the fixed steps of the generator flow ran out of passes: each balances,
// and so do its neighbours 1 % apart in turbine efficiency, less efficient
// turbines taking more generator gas.
TEST(CycleInvariants, TwoTurbinesInSeriesBalanceWhereTheFixedStepsRanOut)
{
    sizedengine::loadDatabases();
    const std::string path = ZORVAN_SOURCE_DIR "/enginedesign/testing/projects/j2-like-gg.cfg";
    struct Case {
        int pair;
        double pcMPa, of, thrustKN, limit, eta, pump, injector;
    };
    const Case cases[] = {
        {2, 10.2180, 0.9247, 238.0, 680.75, 0.5928, 0.8867, 0.1701},
        {0, 22.6994, 1.1870, 28.1, 1101.28, 0.6962, 0.3858, 0.2707},
        {0, 5.3120, 0.9142, 174.9, 792.61, 0.3290, 0.3610, 0.2587},
    };
    for (const Case& c : cases) {
        double flowBefore = 0;
        for (int k = -2; k <= 2; ++k) {
            cycledomain::Settings s;
            s.pair = c.pair;
            s.pc = c.pcMPa * 1e6;
            s.ofFactor = c.of;
            s.thrust = c.thrustKN * 1e3;
            s.limit[0] = c.limit;
            s.turbineEta = c.eta * std::pow(1.01, k);
            s.pumpEta = c.pump;
            s.injectorShare = c.injector;
            const std::string where = cycledomain::describe("j2-like-gg.cfg", s);
            const Point p = cycledomain::run(path, s);
            print("j2-like-gg eta", s.turbineEta, p);
            ASSERT_TRUE(p.balanced) << where << ": " << p.said;
            EXPECT_EQ(cyclechains::openBooks(p), "") << where;
            const double flow = p.engineFlow - p.chamberInflow;
            if (k > -2) {
                EXPECT_LT(flow, flowBefore) << where;
            }
            flowBefore = flow;
        }
    }
}

// A refusal names the highest pressure the gas reaches the chamber with;
// below it the same settings balance, and the cycle that balances at a
// pressure a little above the refused point's ceiling does not exist.
TEST(CycleInvariants, ARefusalNamesTheCeilingAndLoweringThePressureBelowItBalances)
{
    sizedengine::loadDatabases();
    cycledomain::Settings s;
    s.turbineEta = 0.3;
    s.pc = 25e6;
    const Point refused = cycledomain::run(example("lox-rp1-orsc.cfg"), s);
    print("lox-rp1-orsc refused", 25, refused);
    ASSERT_FALSE(refused.balanced);
    const double ceiling = cyclechains::ceilingOf(refused);
    ASSERT_GT(ceiling, 0) << refused.said;
    EXPECT_LT(ceiling, s.pc) << refused.said;
    cycledomain::Settings below = s;
    below.pc = 0.97 * ceiling;
    expectBalanced(below, "lox-rp1-orsc.cfg", "chamber pressure 3 % below the named ceiling");
}

// Generator cycles close their mass: what the lines deliver the chambers
// burn.
TEST(CycleInvariants, GasGeneratorLinesDeliverWhatTheChamberBurns)
{
    sizedengine::loadDatabases();
    for (double pc : {4e6, 7e6, 12e6}) {
        cycledomain::Settings s;
        s.pc = pc;
        const Point p = cycledomain::run(example("lox-rp1-gg.cfg"), s);
        print("lox-rp1-gg pc", pc * 1e-6, p);
        ASSERT_TRUE(p.balanced) << p.said;
        EXPECT_NEAR(p.chamberInflow, p.chamberBurns, 1e-6 * p.chamberBurns) << "pc " << pc;
    }
}

// ---- the whole domain, in chains of 1 % steps ------------------------------

class DomainChains : public ::testing::TestWithParam<int> {};

TEST_P(DomainChains, KeepTheirBooksAndRefuseOnlyWithAProof)
{
    sizedengine::loadDatabases();
    const cyclechains::Example& e = cyclechains::examples[GetParam()];
    const unsigned seed = sweepSeed() + static_cast<unsigned>(GetParam());
    std::printf("%s: chains from seed %u (set ZORVAN_SWEEP_SEED to repeat another)\n", e.file, seed);
    std::mt19937 random(seed);
    cyclechains::Tally tally;
    // One chain in the sanitizer builds: every example cycle still runs.
    const int chains = sweepsize::cases(2, 1), steps = 3;
    for (int k = 0; k < chains; ++k) {
        const cyclechains::Chain c = cyclechains::draw(random, e);
        cyclechains::runChain(c, steps, "seed " + std::to_string(seed) + " chain " + std::to_string(k), tally,
                              [](const std::string& line) { std::printf("%s\n", line.c_str()); });
    }
    for (const auto& v : tally.verdicts) std::printf("  %4d  %s\n", v.second, v.first.c_str());
    for (const std::string& f : tally.faults) ADD_FAILURE() << f;
}

INSTANTIATE_TEST_SUITE_P(CycleInvariants, DomainChains, ::testing::Range(0, cyclechains::exampleCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                             const cyclechains::Example& e = cyclechains::examples[info.param];
                             if (e.label) return std::string(e.label);
                             std::string name = e.file;
                             name = name.substr(0, name.find('.'));
                             for (char& ch : name)
                                 if (ch == '-') ch = '_';
                             return name;
                         });

} // namespace
