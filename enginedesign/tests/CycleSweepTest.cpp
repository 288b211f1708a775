// Sweeps of the example cycles and of published-engine fixtures over chamber
// pressure, mixture ratio and generator pressure, each point on the feed
// page's road without widgets (the analysis, the chamber and bell the page
// leaves, the cycle solve, the two estimates). Between neighbouring points
// nothing jumps: no step in engine impulse, turbine power or dry mass beyond
// what its neighbours' steps allow, no generator exhaust without an
// impulse, and no "cannot drive the pumps" verdict below a demand that
// balances.

#include "PageRun.h"
#include "SizedEngine.h"
#include "SweepChecks.h"
#include "SweepSize.h"
#include "input/CombustionChamberConditions.h"
#include "input/ConfigFile.h"
#include "input/GasGeneratorParameters.h"
#include "input/Propellant.h"
#include "input/PropellantFeedSystem.h"
#include "input/TurbineParameters.h"
#include "input/TurbopumpFeedSystem.h"
#include "performance/TheoreticalPerformance.h"
#include "runtime/Exception.h"
#include "util/BufferLogger.h"
#include "util/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using thermo::input::ConfigFile;
using sweep::steps;
using Change = std::function<void(ConfigFile&, double)>;

using pagerun::Point;
using pagerun::runPoint;

struct Sweep {
    const char* name;
    const char* project; // beside the examples, or a fixture of enginedesign/testing/projects
    bool example;
    Change change;
    std::vector<double> xs; // in the order of rising demand on the turbines
    // Each point must balance; else only the verdicts' order is held.
    bool allBalance;
};

// The project's own chamber pressure and mixture ratio times f.
void chamberPressure(ConfigFile& p, double f)
{
    auto& c = p.getCombustionChamberConditions();
    c.setPressure(c.getPressure(true) * f, thermo::input::Pressure::Pa, true);
}

void mixtureRatio(ConfigFile& p, double f) { p.getPropellant().setRatio(p.getPropellant().getRatio() * f, thermo::input::Ratio::OF); }

// The generator pressure (MPa), with the generator and turbine the example
// gas-generator engine uses (900 K, ratio 10) where asked.
Change generatorPressure(bool exampleGenerator)
{
    return [exampleGenerator](ConfigFile& p, double x) {
        auto& tp = p.getPropellantFeedSystem().getTurbopumpFeedSystem();
        tp.getGG1().setPressure(x, thermo::input::Pressure::MPa, true);
        if (exampleGenerator) {
            tp.getGG1().setTmax(900, thermo::input::Temperature::K, true);
            tp.getTurbine1().setPi(10);
        }
    };
}

Change turbineEfficiency(double chamberMPa)
{
    return [chamberMPa](ConfigFile& p, double eta) {
        p.getCombustionChamberConditions().setPressure(chamberMPa, thermo::input::Pressure::MPa, true);
        auto& tp = p.getPropellantFeedSystem().getTurbopumpFeedSystem();
        tp.getTurbine1().setEta(eta);
        tp.getTurbine2().setEta(eta);
    };
}

const std::vector<double> pcFactors = steps(0.8, 1.2, 8);
const std::vector<double> ofFactors = steps(0.9, 1.1, 8);

const Sweep sweeps[] = {
    {"GasGeneratorChamberPressure", "lox-rp1-gg.cfg", true, chamberPressure, pcFactors, true},
    {"GasGeneratorMixtureRatio", "lox-rp1-gg.cfg", true, mixtureRatio, ofFactors, true},
    {"GasGeneratorGeneratorPressure", "lox-rp1-gg.cfg", true, generatorPressure(false), steps(4.5, 12, 15), true},
    {"OxidizerRichChamberPressure", "lox-rp1-orsc.cfg", true, chamberPressure, pcFactors, false},
    {"OxidizerRichMixtureRatio", "lox-rp1-orsc.cfg", true, mixtureRatio, ofFactors, false},
    {"FuelRichChamberPressure", "lox-lh2-frsc.cfg", true, chamberPressure, pcFactors, true},
    {"FuelRichMixtureRatio", "lox-lh2-frsc.cfg", true, mixtureRatio, ofFactors, true},
    {"TwoPreburnersChamberPressure", "lox-lh2-sc2.cfg", true, chamberPressure, pcFactors, false},
    {"TwoPreburnersMixtureRatio", "lox-lh2-sc2.cfg", true, mixtureRatio, ofFactors, false},
    {"FullFlowChamberPressure", "lox-ch4-ffsc.cfg", true, chamberPressure, pcFactors, true},
    {"FullFlowMixtureRatio", "lox-ch4-ffsc.cfg", true, mixtureRatio, ofFactors, true},
    // F-1-like: the generator pressure through the window where its exhaust
    // once had no expansion, and the chamber pressure with the generator at
    // 0.8 of it.
    {"F1GeneratorPressure", "f1-like-gg.cfg", false, generatorPressure(true), steps(5, 12, 14), true},
    {"F1ChamberPressure", "f1-like-gg.cfg", false,
     [](ConfigFile& p, double f) {
         chamberPressure(p, f);
         generatorPressure(true)(p, 0.8 * 7.76 * f);
     },
     steps(0.8, 1.2, 8), true},
    {"F1MixtureRatio", "f1-like-gg.cfg", false, mixtureRatio, ofFactors, true},
    // RS-25-like, two fuel-rich preburners: up to the highest chamber
    // pressure its turbines reach, and the turbine efficiency around the
    // edge.
    {"RS25ChamberPressure", "rs25-like-sc-tuned.cfg", false, chamberPressure, steps(0.9, 1.3, 16), false},
    {"RS25MixtureRatio", "rs25-like-sc-tuned.cfg", false, mixtureRatio, ofFactors, true},
    {"RS25TurbineEfficiencyAt25MPa", "rs25-like-sc-tuned.cfg", false, turbineEfficiency(25.0), steps(0.82, 0.78, 8),
     false},
};

// Only points that balance are compared.
void expectSmooth(const std::vector<Point>& pts, const char* what, double Point::*field, double floor)
{
    sweep::expectSmooth(pts, what, field, floor, [](const Point& p) { return p.balanced; });
}

class CycleSweep : public testing::TestWithParam<Sweep> {};

TEST_P(CycleSweep, HasNoJumpsNoSilentZerosAndNoContradictingVerdicts)
{
    const Sweep& s = GetParam();
    sizedengine::loadDatabases();
    const std::string path = s.example ? std::string(ZORVAN_SOURCE_DIR "/examples/") + s.project
                                       : std::string(ZORVAN_SOURCE_DIR "/enginedesign/testing/projects/") + s.project;
    std::vector<Point> pts;
    for (double x : s.xs) {
        Point pt = runPoint(path, [&](ConfigFile& p) { s.change(p, x); });
        pt.x = x;
        std::printf("%s %8.4f: %s Is %.1f (chamber %.1f) m/s, turbines %.1f kW, mass %.2f kg%s%s\n", s.name, x,
                    pt.balanced ? "balanced" : "NOT balanced", pt.engineIs, pt.chamberIs, pt.turbinePower * 1e-3,
                    pt.mass, pt.said.empty() ? "" : "; ", pt.said.substr(0, 160).c_str());
        pts.push_back(pt);
    }
    for (const Point& pt : pts) {
        if (s.allBalance) {
            EXPECT_TRUE(pt.balanced) << s.name << " at " << pt.x << ": " << pt.said;
        }
        // The chambers sized for the project's vacuum thrust deliver it.
        EXPECT_NEAR(pt.chamberF, pt.sizedF, 1e-6 * pt.sizedF) << pt.x;
        if (!pt.balanced) continue;
        EXPECT_GT(pt.engineIs, 0) << pt.x;
        // A printed thrust is the flow times the printed impulse.
        EXPECT_NEAR(pt.engineF, pt.engineIs * pt.engineFlow, 1e-6 * pt.engineF) << pt.x;
        if (pt.exhaust) {
            // The generator's exhaust adds its thrust: never silently none.
            EXPECT_TRUE(pt.exhaustMissing.empty()) << pt.x << ": " << pt.exhaustMissing;
            EXPECT_GT(pt.engineF, 0);
        }
    }
    // Once the turbines cannot drive the pumps, no higher demand balances.
    for (std::size_t k = 0; k < pts.size(); ++k)
        for (std::size_t j = k + 1; j < pts.size(); ++j)
            if (pts[k].cannotDrive) {
                EXPECT_FALSE(pts[j].balanced) << s.name << ": refused at " << pts[k].x << " (" << pts[k].said
                                              << ") but balanced at " << pts[j].x;
            }
    expectSmooth(pts, "engine impulse", &Point::engineIs, 0.003);
    expectSmooth(pts, "turbine power", &Point::turbinePower, 0.03);
    expectSmooth(pts, "dry mass", &Point::mass, 0.03);
}

// The sanitizer builds run the chamber-pressure sweep of each example and
// of the F-1-like engine, every kind of cycle over its whole range; the
// release build runs every sweep. (The RS-25-like engine's sweeps, a
// minute each under the sanitizers, take the two-preburner road of the
// example's, and its verdicts below still run there.)
std::vector<Sweep> sweepsOfThisBuild()
{
    std::vector<Sweep> chosen;
    for (const Sweep& s : sweeps) {
        const std::string name = s.name;
        if (!sweepsize::sanitized ||
            (name.find("ChamberPressure") != std::string::npos && name.rfind("RS25", 0) != 0))
            chosen.push_back(s);
    }
    return chosen;
}

INSTANTIATE_TEST_SUITE_P(ExampleAndPublishedCycles, CycleSweep, testing::ValuesIn(sweepsOfThisBuild()),
                         [](const testing::TestParamInfo<Sweep>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// The RS-25-like engine's verdicts, judged on each whole iteration: it
// balances up to the chamber pressure its turbines reach, also where one
// preburner's gas dips while the other's climb takes the power; at 25.25
// MPa its gas reaches the chamber at 25.0 MPa at most, and with turbines of
// 0.7 and preburners at 900 K it truly cannot either, and says so.
//
// At 25 MPa the turbine efficiency's edge lies between 0.7925 and 0.795:
// holding preburner #1's pressure and balancing #2's, the most gas pressure
// #1 delivers at the chamber is 25.015 MPa at 0.795 (near 67.5 MPa; 25.0
// MPa is reached near 65.5 and 69 MPa) and 24.928 MPa at 0.7925. Just above
// the edge the gas gains little as the preburner pressure rises, and the
// balance must still be reached there.
struct Verdict {
    const char* name;
    double chamberMPa, eta, preburnerK;
    bool balances;
};

const Verdict verdicts[] = {
    {"At25MPa", 25.0, 0.8, 1000, true},
    {"At25_25MPa", 25.25, 0.8, 1000, false},
    {"Efficiency0_7At900K", 20.64, 0.7, 900, false},
    {"Efficiency0_79At25MPa", 25.0, 0.79, 1000, false},
    {"Efficiency0_7925At25MPa", 25.0, 0.7925, 1000, false},
    {"Efficiency0_795At25MPa", 25.0, 0.795, 1000, true},
    {"Efficiency0_7975At25MPa", 25.0, 0.7975, 1000, true},
    {"Efficiency0_81At25MPa", 25.0, 0.81, 1000, true},
};

class RS25Verdict : public testing::TestWithParam<Verdict> {};

TEST_P(RS25Verdict, IsGivenOnlyWhenTheCycleCannotBalance)
{
    const Verdict& v = GetParam();
    sizedengine::loadDatabases();
    const Point pt = runPoint(ZORVAN_SOURCE_DIR "/enginedesign/testing/projects/rs25-like-sc-tuned.cfg", [&](ConfigFile& p) {
        p.getCombustionChamberConditions().setPressure(v.chamberMPa, thermo::input::Pressure::MPa, true);
        auto& tp = p.getPropellantFeedSystem().getTurbopumpFeedSystem();
        tp.getTurbine1().setEta(v.eta);
        tp.getTurbine2().setEta(v.eta);
        tp.getGG1().setTmax(v.preburnerK, thermo::input::Temperature::K, true);
        tp.getGG2().setTmax(v.preburnerK, thermo::input::Temperature::K, true);
    });
    std::printf("%s: %s %s\n", v.name, pt.balanced ? "balanced" : "NOT balanced", pt.said.c_str());
    EXPECT_EQ(pt.balanced, v.balances) << pt.said;
    if (v.balances) {
        EXPECT_GT(pt.engineIs, 0);
        EXPECT_GT(pt.mass, 0);
        // Both preburners' gas reaches the chamber at its pressure.
        ASSERT_EQ(pt.powerSystems, 2u);
        for (double out : pt.injectorOutlet) EXPECT_NEAR(out, pt.pc, 1e-5 * pt.pc) << v.name;
    } else {
        EXPECT_TRUE(pt.cannotDrive) << pt.said;
        EXPECT_NE(pt.said.find("raise the turbine efficiency"), std::string::npos) << pt.said;
    }
}

// The sanitizer builds judge a balance and the quickest refusal; the edges
// in chamber pressure and in efficiency at 25 MPa are a matter of the
// numbers, which the release build judges.
std::vector<Verdict> verdictsOfThisBuild()
{
    std::vector<Verdict> chosen;
    for (const Verdict& v : verdicts)
        if (!sweepsize::sanitized || std::string(v.name) == "At25MPa" || std::string(v.name) == "Efficiency0_7At900K")
            chosen.push_back(v);
    return chosen;
}

INSTANTIATE_TEST_SUITE_P(TwoPreburners, RS25Verdict, testing::ValuesIn(verdictsOfThisBuild()),
                         [](const testing::TestParamInfo<Verdict>& info) { return std::string(info.param.name); });

} // namespace
