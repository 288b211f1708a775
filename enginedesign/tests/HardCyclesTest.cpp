// Engines whose cycles are hard to close, entered from published data as a
// propulsion engineer would (fixtures in enginedesign/testing/projects, their
// sources named there): every failure names the element, the quantity and
// what to change; a cycle that did not balance gives no engine mass,
// thrust-to-weight or engine impulse; no sea-level estimate is negative.
// Runs the feed page's road without widgets: the cycle solve and the two
// estimates on the chamber and bell nozzle the chamber page leaves.

#include "enginedesign/CycleBuild.h"
#include "enginedesign/CycleEstimates.h"
#include "CycleChains.h"
#include "PageRun.h"
#include "SizedEngine.h"
#include "SizedOnThePage.h"
#include "SweepSize.h"
#include "cycledesign/MassEstimation.h"
#include "design/Chamber.h"
#include "design/Nozzle.h"
#include "flownet/EngineCycle.h"
#include "input/CombustionChamberConditions.h"
#include "input/ConfigFile.h"
#include "input/NozzleFlowOptions.h"
#include "input/NozzleSectionConditions.h"
#include "input/PropellantFeedSystem.h"
#include "input/TurbineParameters.h"
#include "parallel/Parallel.h"
#include "input/TurbopumpFeedSystem.h"
#include "input/BoostPumpParameters.h"
#include "performance/TheoreticalPerformance.h"
#include "runtime/Exception.h"
#include "thermo/Exception.h"
#include "util/BufferLogger.h"
#include "util/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using thermo::input::ConfigFile;
using E = enginedesign::cycle::EnginePerformanceEstimate;

struct Case {
    const char* name;
    const char* project;
    std::function<void(ConfigFile&)> change;
    // What the failure or the unbalanced cycle's reason must say (empty: the
    // cycle balances).
    std::vector<const char*> says;
    bool throws;
    // The library that failed and its table's text of the code.
    const char* library = "";
    const char* codeText = "";
};

std::function<void(ConfigFile&)> turbineRatios(double first, double second)
{
    return [first, second](ConfigFile& p) {
        auto& tp = p.getPropellantFeedSystem().getTurbopumpFeedSystem();
        tp.getTurbine1().setPi(first);
        tp.getTurbine2().setPi(second);
    };
}

void areaRatio140(ConfigFile& p) { p.getNozzleFlowOptions().getNozzleExitConditions().setAreaRatio(140, true); }

const Case cases[] = {
    // The gas of a J-2-like generator expanded by 10 and again by 10 leaves
    // the gas data's range.
    {"J2GasGeneratorRatios10And10", "j2-like-gg.cfg", turbineRatios(10, 10),
     {"turbine #1", "pressure ratio 10", "out of the range of the gas data", "Invalid temperature",
      "lower the turbine pressure ratios"},
     true, "thermo", "Invalid temperature"},
    // A second turbine of ratio 1.05 gives next to no work: each kilogram
    // more given to the turbines asks for more than a kilogram more.
    {"J2GasGeneratorRatios20And1_05", "j2-like-gg.cfg", turbineRatios(20, 1.05),
     {"cannot drive the pumps at any generator flow", "kg/s", "raise the turbine pressure ratios (now 20 and 1.05)"},
     true, "flownet", "Invalid cycle configuration"},
    // An RD-180-like oxidizer-rich cycle at the examples' efficiencies: the
    // higher the preburner pressure, the lower its gas reaches the chamber.
    {"RD180OxidizerRichStagedCombustion", "rd180-like-orsc.cfg", [](ConfigFile&) {},
     {"the turbines cannot drive the pumps below", "MPa", "short of the chamber pressure 26.70 MPa",
      "raise the turbine efficiency"},
     false},
    // An RS-25-like cycle with the inputs left at their defaults: preburner #1
    // gets 1 % of the hydrogen.
    {"RS25DefaultInputs", "rs25-like-sc.cfg", [](ConfigFile&) {},
     {"preburner pressures", "Staged Combustion Power Subsystem #", "kW its pumps take", "Invalid temperature",
      "the preburner's share of the flow"},
     true, "thermo", "Invalid temperature"},
    // A J-2-like engine with area ratio 140: over-expanded at sea level.
    {"J2AreaRatio140", "j2-like-gg.cfg", areaRatio140, {}, false},
};

class HardCycles : public testing::TestWithParam<Case> {};

TEST_P(HardCycles, SayWhatWentWrongAndGiveNoNumbersOfAnUnbalancedCycle)
{
    const Case& c = GetParam();
    sizedengine::loadDatabases();
    auto* log = new util::BufferLogger(1 << 20, true);
    util::Log::createLog("THERMO")->addLogger(log);
    const std::string path = std::string(ZORVAN_SOURCE_DIR "/enginedesign/testing/projects/") + c.project;
    ConfigFile project(path.c_str());
    project.read();
    c.change(project);
    const pagesizing::Engine sized = pagesizing::sizeOnThePage(project);

    std::string message, library, codeText;
    std::unique_ptr<design::EngineCycle> cycle;
    try {
        cycle = enginedesign::cycle::buildAndSolveCycle(project, *sized.nozzle);
    } catch (const thermo::Exception& e) {
        // Still the analysis's kind for the pages' handlers, but read in the
        // table of the library that failed.
        message = e.what();
        library = e.library();
        codeText = e.codeText();
    }
    const std::string warnings = log->getWarn(), errors = log->getError();
    util::Log::finalize();

    // The texts go to standard output for the record.
    const std::string said = !message.empty() ? message : cycle ? cycle->getFailure() : std::string();
    if (!said.empty()) std::printf("%s: %s\n", c.name, said.c_str());
    EXPECT_EQ(!message.empty(), c.throws) << message;
    EXPECT_EQ(library, c.library);
    EXPECT_EQ(codeText, c.codeText);
    if (c.throws) {
        for (const char* part : c.says) EXPECT_NE(message.find(part), std::string::npos) << part << "\n" << message;
        // The log carries it too, as the page's line.
        EXPECT_NE(errors.find("Could not run cycle analysis: " + message), std::string::npos) << errors;
        return;
    }
    ASSERT_TRUE(cycle);
    const enginedesign::cycle::Estimates est = enginedesign::cycle::runEstimates({&project, sized.performance.get(), sized.nozzle.get(), cycle.get()});
    ASSERT_FALSE(est.performanceFailed || est.massFailed);
    ASSERT_TRUE(est.performance);
    const E& p = *est.performance;
    if (!c.says.empty()) {
        EXPECT_FALSE(cycle->isConverged());
        for (const char* part : c.says) {
            EXPECT_NE(cycle->getFailure().find(part), std::string::npos) << part << "\n" << cycle->getFailure();
            EXPECT_NE(warnings.find(part), std::string::npos) << part;
        }
        EXPECT_NE(warnings.find("the last iterates"), std::string::npos) << warnings;
        // No mass, no thrust-to-weight, no engine impulse: the reason instead.
        EXPECT_FALSE(est.mass);
        EXPECT_NE(est.massMissing.find("the cycle did not balance"), std::string::npos) << est.massMissing;
        EXPECT_NE(p.engineMissing.find("the cycle did not balance"), std::string::npos);
        for (int i = E::ENGINE_IS_VAC; i <= E::CORRECTION_VAC; ++i) EXPECT_FALSE(p.isAvailable(i)) << i;
        EXPECT_TRUE(p.isAvailable(E::CHAMBER_IS_VAC));
        return;
    }
    // Balanced, over-expanded: the sea-level rows are the separated flow's
    // or not available, never negative.
    ASSERT_TRUE(cycle->isConverged());
    ASSERT_TRUE(est.mass);
    for (int i : {E::CHAMBER_IS_SL, E::CHAMBER_F_SL, E::ENGINE_IS_SL, E::ENGINE_F_SL}) {
        if (p.isAvailable(i)) {
            EXPECT_GT(p[i], 0) << i;
        }
        else EXPECT_FALSE(p.seaLevelMissing.empty());
    }
    EXPECT_TRUE(p.seaLevelSeparated || !p.seaLevelMissing.empty());
    std::printf("%s: sea level %s %.1f m/s, %.1f kN; engine %.1f kN%s%s\n", c.name,
                p.seaLevelSeparated ? "separated" : "full-flowing", p[E::CHAMBER_IS_SL], p[E::CHAMBER_F_SL] * 1e-3,
                p[E::ENGINE_F_SL] * 1e-3, p.seaLevelMissing.empty() ? "" : "; n/a: ", p.seaLevelMissing.c_str());
}

INSTANTIATE_TEST_SUITE_P(PublishedEngines, HardCycles, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The oxidizer's boost pump driven by a gas turbine on a branch of its
// power subsystem: at a pressure ratio of 1 or below the turbine gives no
// power while the pump takes about 0.3 MW, which is no balance, whatever the
// main turbines and the chamber pressure say; the cycle then gives no engine
// mass.
TEST(BoostTurbine, ThatGivesNoPowerLeavesTheCycleUnbalanced)
{
    sizedengine::loadDatabases();
    const struct {
        double pi;
        bool balanced;
    } table[] = {{1.5, true}, {1.0, false}, {0.95, false}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.pi);
        const pagerun::Point pt =
            pagerun::runPoint(ZORVAN_SOURCE_DIR "/enginedesign/testing/projects/sc-cycle.cfg", [&](ConfigFile& p) {
                auto& boost = p.getPropellantFeedSystem().getTurbopumpFeedSystem().getOxidizerBoostPump();
                boost.setTurbineEta(0.6);
                boost.setTurbinePi(row.pi);
            });
        EXPECT_EQ(pt.balanced, row.balanced) << pt.said;
        if (row.balanced) {
            EXPECT_LT(pt.powerResidual, pt.tolerance);
            EXPECT_GT(pt.mass, 0);
            continue;
        }
        EXPECT_GE(pt.powerResidual, 1);
        EXPECT_NE(pt.said.find("a turbine's power differs from what its pumps take by 10"), std::string::npos)
            << pt.said;
        EXPECT_EQ(pt.mass, 0);
    }
}

// A staged cycle whose turbines cannot drive the pumps names, as the page
// shows it, the highest chamber pressure these settings reach: the same
// project a per cent below it balances, a per cent above it is refused.
TEST(StagedCeiling, NamedChamberPressureIsTheHighestThatBalances)
{
    sizedengine::loadDatabases();
    const struct {
        const char* project;
        double eta;
        double pcMPa; // 0: the project's own
        double ofFactor;
        bool fixture; // a published engine's project of the tests, not an example
        bool underSanitizers;
    } table[] = {// two preburners, their gas just short of the chamber
                 {"lox-ch4-ffsc.cfg", 0.38, 0, 1, false, false},
                 // one, its gas far short: the ceiling lies well above it
                 {"lox-rp1-orsc.cfg", 0.3, 0, 1, false, true},
                 // two preburners of one kind, a richer mixture taking the
                 // first's gas just below the chamber (x1.09 balances)
                 {"rs25-like-sc-tuned.cfg", 0.725, 0, 1.095, true, false}};
    // The sanitizer builds run the one-preburner engine alone: its search
    // takes every road of the ceiling's (balanced trials, refused ones that
    // name the gas they reached, the secant between them) in a second or
    // two, where each two-preburner engine's refusals take minutes there.
    // The full-flow refusal at these settings is judged in every build by
    // FullFlowRefusalNamesTheShortGasWhereTheOtherMeetsTheChamber, the
    // RS-25-like engine's by TwoPreburnersNameThePressureWhereTheirGasPeaks.
    for (const auto& row : table) {
        if (sweepsize::sanitized && !row.underSanitizers) continue;
        SCOPED_TRACE(row.project);
        const std::string path = std::string(ZORVAN_SOURCE_DIR) +
                                 (row.fixture ? "/enginedesign/testing/projects/" : "/examples/") + row.project;
        auto at = [&](double pcMPa) {
            return [&row, pcMPa](ConfigFile& p) {
                if (pcMPa > 0)
                    p.getCombustionChamberConditions().setPressure(pcMPa, thermo::input::Pressure::MPa, true);
                if (row.ofFactor != 1)
                    p.getPropellant().setRatio(p.getPropellant().getRatio() * row.ofFactor, thermo::input::Ratio::OF);
                auto& tp = p.getPropellantFeedSystem().getTurbopumpFeedSystem();
                tp.getTurbine1().setEta(row.eta);
                if (tp.isTurbine2()) tp.getTurbine2().setEta(row.eta);
            };
        };
        const pagerun::Point refused = pagerun::runPoint(path, at(row.pcMPa), true);
        ASSERT_FALSE(refused.balanced);
        ASSERT_TRUE(refused.cannotDrive) << refused.said;
        const std::string named = "the highest chamber pressure these settings reach is about ";
        const std::size_t where = refused.said.find(named);
        ASSERT_NE(where, std::string::npos) << refused.said;
        const double ceiling = std::atof(refused.said.c_str() + where + named.size());
        ASSERT_GT(ceiling, 0) << refused.said;
        ASSERT_LT(ceiling * 1e6, refused.pc) << refused.said;
        const pagerun::Point below = pagerun::runPoint(path, at(0.99 * ceiling));
        EXPECT_TRUE(below.balanced) << below.said;
        const pagerun::Point above = pagerun::runPoint(path, at(1.01 * ceiling));
        EXPECT_FALSE(above.balanced);
        EXPECT_TRUE(above.cannotDrive) << above.said;
    }
}

// Two preburners of one kind whose first preburner's gas peaks just below
// the chamber pressure: the refusal names the preburner pressure where that
// gas peaks, next to where the neighbouring mixture ratio balances, and
// claims no peak at the top of the range of preburner pressures.
TEST(StagedCeiling, TwoPreburnersNameThePressureWhereTheirGasPeaks)
{
    sizedengine::loadDatabases();
    const std::string path = ZORVAN_SOURCE_DIR "/enginedesign/testing/projects/rs25-like-sc-tuned.cfg";
    auto run = [&](double ofFactor) {
        return pagerun::runPoint(path, [ofFactor](ConfigFile& p) {
            p.getPropellant().setRatio(p.getPropellant().getRatio() * ofFactor, thermo::input::Ratio::OF);
            auto& tp = p.getPropellantFeedSystem().getTurbopumpFeedSystem();
            tp.getTurbine1().setEta(0.725);
            tp.getTurbine2().setEta(0.725);
        });
    };
    const pagerun::Point balanced = run(1.093);
    ASSERT_TRUE(balanced.balanced) << balanced.said;
    const double p1 = balanced.generatorP[0];
    // The sanitizer builds judge the nearest of the refused mixtures.
    const std::vector<double> refusedFactors =
        sweepsize::sanitized ? std::vector<double>{1.094} : std::vector<double>{1.094, 1.096, 1.097};
    for (double f : refusedFactors) {
        SCOPED_TRACE(f);
        const pagerun::Point refused = run(f);
        ASSERT_FALSE(refused.balanced);
        ASSERT_TRUE(refused.cannotDrive) << refused.said;
        EXPECT_EQ(refused.said.find("at any preburner pressure"), std::string::npos) << refused.said;
        const std::string below = "cannot drive the pumps below ";
        const std::size_t at = refused.said.find(below);
        ASSERT_NE(at, std::string::npos) << refused.said;
        const double named = 1e6 * std::atof(refused.said.c_str() + at + below.size());
        EXPECT_NEAR(named, p1, 0.05 * p1) << refused.said;
        EXPECT_NE(refused.said.find("the gas of the preburner #1 reaches at most"), std::string::npos) << refused.said;
    }
}

// A full-flow cycle whose first preburner's gas falls just short while the
// second's has room to spare: the refusal's highest gas is the first's
// where the second's meets the chamber, a maximum over the pressures at
// which the second balances, and the cycle kept for the report is the one
// where it lies. (Searched only with the first preburner met at each
// pressure of the second, the second's gas jumped past the chamber where the
// first's first reached it, and the refusal named the best pair found, the
// second's gas 13 % above the chamber.)
TEST(StagedCeiling, FullFlowRefusalNamesTheShortGasWhereTheOtherMeetsTheChamber)
{
    sizedengine::loadDatabases();
    const pagerun::Point refused =
        pagerun::runPoint(ZORVAN_SOURCE_DIR "/examples/lox-ch4-ffsc.cfg", [](ConfigFile& p) {
            auto& tp = p.getPropellantFeedSystem().getTurbopumpFeedSystem();
            tp.getTurbine1().setEta(0.38);
            tp.getTurbine2().setEta(0.38);
        });
    ASSERT_FALSE(refused.balanced);
    ASSERT_TRUE(refused.cannotDrive) << refused.said;
    ASSERT_NE(refused.said.find("the gas of the preburner #1 reaches at most "), std::string::npos) << refused.said;
    const double named = cyclechains::ceilingOf(refused);
    EXPECT_LT(named, refused.pc) << refused.said;
    EXPECT_GT(named, 0.99 * refused.pc) << refused.said;
    EXPECT_NEAR(refused.injectorOutlet[1], refused.pc, 1e-4 * refused.pc) << refused.said;
    EXPECT_NEAR(refused.injectorOutlet[0], named, 1e-3 * refused.pc) << refused.said;
}

// Parallel turbines of a staged cycle are solved side by side. Where both
// fail at once, the refusal names the lower-numbered power subsystem,
// whichever thread failed sooner: the same words on any number of cores and
// on every run. (Here both turbines' gas leaves the gas data at 30 MPa with
// turbines and pumps of efficiency 0.3. The first to fail used to be named:
// on one core always subsystem #2, the one solved on the calling thread;
// on more, #2 in most runs and #1 in the others.)
TEST(StagedRefusal, ParallelTurbinesNameTheSameSubsystemOnAnyCores)
{
    sizedengine::loadDatabases();
    cycledomain::Settings s;
    s.pc = 30e6;
    s.turbineEta = 0.3;
    s.pumpEta = 0.3;
    s.arrangement = thermo::input::TurbineParameters::PARALLEL;
    const std::string path = ZORVAN_SOURCE_DIR "/enginedesign/testing/projects/sc-cycle.cfg";
    std::string first;
    for (int threads : {1, 2, 4, 2, 4}) {
        SCOPED_TRACE(threads);
        pagerun::Point pt;
        parallel::withThreads(threads, [&] { pt = cycledomain::run(path, s); });
        ASSERT_FALSE(pt.balanced);
        EXPECT_NE(pt.said.find("no preburner pressure from 30.6 to 300.0 MPa could be solved"), std::string::npos)
            << pt.said;
        EXPECT_NE(pt.said.find("the turbine of Staged Combustion Power Subsystem #1 cannot give the"),
                  std::string::npos)
            << pt.said;
        if (first.empty()) first = pt.said;
        EXPECT_EQ(pt.said, first);
    }
}

// A full-flow cycle the quick steps do not balance (turbine efficiencies
// 0.3804 and 0.36): the bracketed search over the preburner pressures finds
// the balance, and it keeps the books: each gas meets the chamber, each
// turbine gives what its pumps take, each preburner burns at its limit, and
// the lines bring the chamber what it burns.
TEST(StagedCeiling, FullFlowBalanceFoundByTheSearchKeepsTheBooks)
{
    sizedengine::loadDatabases();
    const std::string path = ZORVAN_SOURCE_DIR "/examples/lox-ch4-ffsc.cfg";
    auto efficiencies = [](ConfigFile& p) {
        auto& tp = p.getPropellantFeedSystem().getTurbopumpFeedSystem();
        tp.getTurbine1().setEta(0.3804);
        tp.getTurbine2().setEta(0.36);
    };
    // The cycle log says the search took over.
    auto* log = new util::BufferLogger(1 << 20, true);
    util::Log::createLog("THERMO")->addLogger(log);
    ConfigFile project(path.c_str());
    project.read();
    efficiencies(project);
    const pagesizing::Engine sized = pagesizing::sizeOnThePage(project);
    std::unique_ptr<design::EngineCycle> cycle = enginedesign::cycle::buildAndSolveCycle(project, *sized.nozzle);
    const std::string printed = log->getInfo();
    util::Log::finalize();
    EXPECT_NE(printed.find("the quick steps did not balance the cycle; a bracketed search"), std::string::npos);
    ASSERT_TRUE(cycle);
    EXPECT_TRUE(cycle->isConverged()) << cycle->getFailure();

    const pagerun::Point p = pagerun::runPoint(path, efficiencies);
    ASSERT_TRUE(p.balanced) << p.said;
    ASSERT_EQ(p.powerSystems, 2u);
    ASSERT_EQ(p.generators, 2u);
    EXPECT_EQ(cyclechains::openBooks(p), "");
    EXPECT_GT(p.turbinePower, 0);
}

// Full flow near the edge of what turbine #1 can do (efficiency 0.38), with
// turbine #2 at 0.34 to 0.36, and turbine #1 at 0.3804 beside it. The
// first preburner's gas reaches the chamber the higher the second
// preburner's pressure (below the first's): a better turbine #2 meets the chamber at a lower pressure of its
// preburner and so leaves the first's gas lower. Each point is either
// balanced with its books closed, or refused where no balance exists: the
// pair kept for the report has the second gas at the chamber pressure and
// both preburners at their limits, the first gas short by what the refusal
// names, and the shortfall grows with turbine #2's efficiency. (The search
// read each gas one solve after a jump of the preburner pressures, before
// the preburners' feed flows had followed; so read, 0.3800/0.355 was
// "balanced" with preburner #1 0.1 K above its limit between two refusals,
// and the refusal at 0.3800/0.35 named a pair whose second gas was 4 %
// above the chamber.)
TEST(StagedCeiling, FullFlowVerdictsAgreeWithTheirNeighbours)
{
    sizedengine::loadDatabases();
    // A refusal's search takes over a minute under the sanitizers: those
    // builds run the rows marked, a balance found by the quick steps, one
    // found by the bracketed search and one refusal, which take every road
    // of the verdict; the shortfall's growth along the refusals is judged
    // where they all run.
    const struct {
        double eta1, eta2;
        bool balanced;
        bool underSanitizers;
    } table[] = {{0.38, 0.34, true, true},    {0.38, 0.35, false, true},    {0.38, 0.355, false, false},
                 {0.38, 0.36, false, false},  {0.3804, 0.36, true, true}};
    double shortBefore = 0; // the last refusal's first gas below the chamber, Pa
    for (const auto& row : table) {
        if (sweepsize::sanitized && !row.underSanitizers) continue;
        SCOPED_TRACE(std::to_string(row.eta1) + "/" + std::to_string(row.eta2));
        const pagerun::Point p =
            pagerun::runPoint(ZORVAN_SOURCE_DIR "/examples/lox-ch4-ffsc.cfg", [&row](ConfigFile& c) {
                auto& tp = c.getPropellantFeedSystem().getTurbopumpFeedSystem();
                tp.getTurbine1().setEta(row.eta1);
                tp.getTurbine2().setEta(row.eta2);
            });
        ASSERT_EQ(p.balanced, row.balanced) << p.said;
        ASSERT_EQ(p.generators, 2u);
        if (row.balanced) {
            EXPECT_EQ(cyclechains::openBooks(p), "");
            continue;
        }
        ASSERT_TRUE(p.cannotDrive) << p.said;
        ASSERT_NE(p.said.find("the gas of the preburner #1 reaches at most "), std::string::npos) << p.said;
        for (unsigned i = 0; i < 2; ++i) EXPECT_NEAR(p.generatorT[i], p.generatorLimit[i], 0.1) << i;
        EXPECT_NEAR(p.injectorOutlet[1], p.pc, 2e-5 * p.pc);
        EXPECT_LT(p.injectorOutlet[0], p.pc * (1 - 1e-5));
        // The refusal names the first gas of that pair (to the kPa it prints).
        EXPECT_NEAR(cyclechains::ceilingOf(p), p.injectorOutlet[0], 600);
        const double shortfall = p.pc - p.injectorOutlet[0];
        EXPECT_GT(shortfall, shortBefore);
        shortBefore = shortfall;
    }
}

// Full flow with turbine #1 at 0.38 and turbine #2 at 0.29 to 0.31: neither
// gas meets the chamber at any pair of preburner pressures, and what the
// refusal claims is the highest the lower of the two reaches, the second's.
// Its figure is checked against the best lower gas of a grid of settled
// solves over pairs 0.25 MPa apart around its peak (at both preburners
// near 39.4, 40.25 and 41.5 MPa), and it moves with turbine #2's
// efficiency as smoothly as the gas does (0.50 MPa a step, no bend beyond
// a few kPa), named where the report's pair keeps it. (The search held the
// first gas at the chamber and named the second's highest there: up to
// 120 kPa short of the best, the shortfall shrinking along the row, the
// named preburner pressure stuck near 43.7 MPa.)
TEST(StagedCeiling, FullFlowRefusalNamesTheBestLowerGasOfAnyPair)
{
    sizedengine::loadDatabases();
    const struct {
        double eta2;
        double gridBest; // MPa
    } row[] = {{0.29, 12.6589}, {0.30, 13.1603}, {0.31, 13.6600}};
    // Each row is a refusal's search of over a minute under the sanitizers:
    // they judge the middle row's refusal; the steps between the rows are
    // judged where all three run.
    const int first = sweepsize::sanitized ? 1 : 0, last = sweepsize::sanitized ? 1 : 2;
    double named[3], at[3];
    for (int k = first; k <= last; ++k) {
        SCOPED_TRACE(row[k].eta2);
        const pagerun::Point p =
            pagerun::runPoint(ZORVAN_SOURCE_DIR "/examples/lox-ch4-ffsc.cfg", [&](ConfigFile& c) {
                auto& tp = c.getPropellantFeedSystem().getTurbopumpFeedSystem();
                tp.getTurbine1().setEta(0.38);
                tp.getTurbine2().setEta(row[k].eta2);
            });
        ASSERT_FALSE(p.balanced);
        ASSERT_TRUE(p.cannotDrive) << p.said;
        ASSERT_EQ(p.generators, 2u);
        const std::string key = "the gas of the preburner #2 reaches at most ";
        ASSERT_NE(p.said.find(key), std::string::npos) << p.said;
        named[k] = cyclechains::ceilingOf(p);
        EXPECT_NEAR(named[k], row[k].gridBest * 1e6, 2e3) << p.said;
        // The report's pair is where the figure lies: the second gas the
        // lower, the first short of the chamber or at it, both preburners at
        // their limits.
        EXPECT_NEAR(p.injectorOutlet[1], named[k], 600) << p.said;
        EXPECT_GT(p.injectorOutlet[0], p.injectorOutlet[1]);
        EXPECT_LT(p.injectorOutlet[0], p.pc * (1 + 1e-3));
        for (unsigned i = 0; i < 2; ++i) EXPECT_NEAR(p.generatorT[i], p.generatorLimit[i], 0.1) << i;
        const std::string with = "with the preburner at ";
        const std::size_t w = p.said.find(with);
        ASSERT_NE(w, std::string::npos) << p.said;
        at[k] = std::atof(p.said.c_str() + w + with.size());
        EXPECT_NEAR(at[k] * 1e6, p.generatorP[1], 0.01e6) << p.said;
    }
    if (first > 0 || last < 2) return;
    for (int k = 1; k < 3; ++k) {
        EXPECT_NEAR(named[k] - named[k - 1], 0.50e6, 0.02e6) << k;
        EXPECT_GT(at[k], at[k - 1]) << k;
    }
    EXPECT_NEAR(named[2] - 2 * named[1] + named[0], 0, 5e3);
}

// A booster's text in a fixture, the same text with a setting left out, and
// with that setting given at the value the settings reference documents for
// it.
struct LeftOut {
    const char* project;
    const char* given;
    const char* omitted;
    const char* stated;
};

// Each project that leaves the setting out runs, through its file and the
// cycle solve, exactly as the same project stating the documented value.
void expectLeftOutAnswersAsStated(const std::vector<LeftOut>& table)
{
    sizedengine::loadDatabases();
    // A folder of this call's own: ctest runs the tests of this table in
    // processes side by side, and a shared file name would let one read
    // another's project.
    std::string folder = ::testing::TempDir() + "/booster-XXXXXX";
    ASSERT_NE(mkdtemp(&folder[0]), nullptr);
    for (const auto& row : table) {
        SCOPED_TRACE(std::string(row.project) + ": " + row.omitted);
        std::ifstream in(std::string(ZORVAN_SOURCE_DIR "/enginedesign/testing/projects/") + row.project);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t at = text.find(row.given);
        ASSERT_NE(at, std::string::npos);
        pagerun::Point pt[2];
        for (int k = 0; k < 2; ++k) {
            std::string variant = text;
            variant.replace(at, std::string(row.given).size(), k == 0 ? row.omitted : row.stated);
            const std::string path =
                folder + "/" + std::to_string(k) + "-" + row.project;
            std::ofstream(path) << variant;
            pt[k] = pagerun::runPoint(path, [](ConfigFile&) {});
        }
        ASSERT_TRUE(pt[1].balanced) << pt[1].said;
        EXPECT_EQ(pt[0].balanced, pt[1].balanced) << pt[0].said;
        EXPECT_EQ(pt[0].turbinePower, pt[1].turbinePower);
        EXPECT_EQ(pt[0].engineIs, pt[1].engineIs);
        EXPECT_EQ(pt[0].mass, pt[1].mass);
    }
    std::filesystem::remove_all(folder);
}

// A booster with a turbine of its own whose project leaves the turbine's
// efficiency out runs at the efficiency the settings reference gives for it
// (0.7), exactly as the same project giving 0.7: a hydraulic turbine, and a
// gas turbine given only its pressure ratio.
TEST(BoostTurbine, LeftOutEfficiencyIsTheDocumentedOne)
{
    expectLeftOutAnswersAsStated({
        {"gg-cycle.cfg", "turbineEfficiency = 0.55;", "", "turbineEfficiency = 0.7;"},
        {"sc-cycle.cfg", "dischargePressure : { value = 1.5; unit = \"MPa\"; };",
         "dischargePressure : { value = 1.5; unit = \"MPa\"; }; turbinePressureRatio = 1.5;",
         "dischargePressure : { value = 1.5; unit = \"MPa\"; }; turbinePressureRatio = 1.5; turbineEfficiency = 0.7;"},
    });
}

// A booster with a turbine of its own whose project leaves the turbine's
// pressure ratio out runs at the ratio the settings reference gives for it
// (5), exactly as the same project giving 5: a hydraulic turbine, and a gas
// turbine of its own given only its efficiency (in a staged cycle, where
// such a turbine runs on the preburner gas at that ratio).
TEST(BoostTurbine, LeftOutPressureRatioIsTheDocumentedOne)
{
    expectLeftOutAnswersAsStated({
        {"gg-cycle.cfg", "turbinePressureRatio = 4.0;", "", "turbinePressureRatio = 5.0;"},
        {"sc-cycle.cfg", "dischargePressure : { value = 1.5; unit = \"MPa\"; };",
         "dischargePressure : { value = 1.5; unit = \"MPa\"; }; turbineEfficiency = 0.6;",
         "dischargePressure : { value = 1.5; unit = \"MPa\"; }; turbinePressureRatio = 5.0; turbineEfficiency = 0.6;"},
    });
}

} // namespace
