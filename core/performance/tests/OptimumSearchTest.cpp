// The optimum mixture-ratio search: the optimum against a fine sweep, the
// range ends, the step limit, and the user's project left as it was.
#include "LogCapture.h"
#include "PerformanceTesting.h"
#include "input/ConfigFile.h"
#include "input/Ratio.h"
#include "performance/EntryPoints.h"
#include "performance/TheoreticalPerformance.h"
#include "thermo/Exception.h"
#include "thermo/Propellant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace performance_testing;
using performance::TheoreticalPerformance;
using testing_support::LogCapture;
using thermo::input::ConfigFile;
using thermo::input::Ratio;

// O2/RP-1 at 7 MPa, area ratio 40, mixture ratio to be optimised, with
// constant efficiencies: the delivered impulse peaks where the theoretical
// one does.
std::unique_ptr<ConfigFile> optimalRp1()
{
    auto project = example("lox-rp1.cfg");
    project->getPropellant().setRatio(0.0, Ratio::optimal);
    thermo::input::EfficiencyFactors& f = project->getNozzleFlowOptions().setEfficiencyFactors();
    f.setReactionEfficiency(0.97);
    f.setNozzleEfficiency(0.98);
    return project;
}

double vacuumImpulse(const TheoreticalPerformance& tp) { return tp.getNozzleExitSection().getIs_v(0); }

double vacuumImpulseAt(const ConfigFile& project, double ratio, Ratio::UNITS kind)
{
    ConfigFile copy(project);
    copy.getPropellant().setRatio(ratio, kind);
    TheoreticalPerformance tp(&copy, false);
    tp.solve(false);
    return vacuumImpulse(tp);
}

struct Searched {
    std::unique_ptr<ConfigFile> project;
    std::unique_ptr<TheoreticalPerformance> performance;
    double alpha;
};

Searched search(double a, double b, double tolerance)
{
    Searched s;
    s.project = optimalRp1();
    s.performance = std::make_unique<TheoreticalPerformance>(s.project.get(), false);
    s.alpha = s.performance->optimizeForSpecificImpulse(a, b, tolerance);
    return s;
}

TEST(OptimumSearch, FindsTheHighestVacuumImpulseOfAFineSweep)
{
    auto project = optimalRp1();
    TheoreticalPerformance* result = run(project.get());
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->isOptimized());
    const double found = vacuumImpulse(*result);

    double best = 0, bestRatio = 0;
    for (int i = 0; i <= 140; ++i) {
        const double of = 2.0 + 0.01 * i;
        const double ivac = vacuumImpulseAt(*project, of, Ratio::OF);
        if (ivac > best) {
            best = ivac;
            bestRatio = of;
        }
    }
    ASSERT_GT(bestRatio, 2.0);
    ASSERT_LT(bestRatio, 3.4);
    EXPECT_NEAR(found, best, 5e-4 * best) << "O/F " << result->getPropellant()->getKm() << " against " << bestRatio;

    // The result is solved at the coefficient it reports, on its own copy of
    // the project; the user's project still asks for the optimum.
    EXPECT_EQ(project->getPropellant().getRatioType(), Ratio::optimal);
    ASSERT_NE(result->getData(), project.get());
    EXPECT_EQ(result->getData()->getPropellant().getRatioType(), Ratio::alpha);
    EXPECT_EQ(result->getData()->getPropellant().getRatio(), result->getPropellant()->getAlpha());
    deletePerformance(result);
}

// Searched again with the range ends swapped, or from a lower end where the
// propellant cannot burn, the same optimum.
TEST(OptimumSearch, RangeEndsInAnyOrderAndFailingLowerPoints)
{
    const Searched reference = search(0.2, 1.8, 0.001);
    const double expected = vacuumImpulse(*reference.performance);
    struct Range {
        const char* name;
        double a, b;
    };
    for (const Range& r : {Range{"swapped", 1.8, 0.2}, Range{"lower end failing", -0.6, 1.8}}) {
        SCOPED_TRACE(r.name);
        const Searched s = search(r.a, r.b, 0.001);
        EXPECT_TRUE(s.performance->isOptimized());
        EXPECT_NEAR(vacuumImpulse(*s.performance), expected, 5e-4 * expected);
        EXPECT_NEAR(s.alpha, reference.alpha, 0.02);
    }
}

// An optimum below the range: the object is solved at the lower end the
// search kept, whichever order the ends were given in; the warning names
// them as given.
TEST(OptimumSearch, OptimumBelowTheRangeUsesTheLowerEnd)
{
    for (const auto& ends : {std::make_pair(1.2, 1.8), std::make_pair(1.8, 1.2)}) {
        LogCapture log;
        const Searched s = search(ends.first, ends.second, 0.001);
        EXPECT_EQ(s.alpha, 1.2);
        EXPECT_EQ(s.performance->getPropellant()->getAlpha(), 1.2);
        EXPECT_TRUE(s.performance->isOptimized());
        EXPECT_NEAR(vacuumImpulse(*s.performance), vacuumImpulseAt(*optimalRp1(), 1.2, Ratio::alpha), 1e-9);
        char range[64];
        std::snprintf(range, sizeof range, "range %6.4f-%6.4f. Using local optimum 1.2000 instead.", ends.first,
                      ends.second);
        EXPECT_EQ(LogCapture::count(log.warnings(), range), 1u) << log.warnings();
    }
}

TEST(OptimumSearch, StepLimitEndsTheSearchOnce)
{
    LogCapture log;
    const Searched s = search(0.2, 1.8, 1e-30);
    EXPECT_EQ(LogCapture::count(log.errors(), "Could not find optimum oxidizer excess coefficient after 51  cycles."),
              1u);
    EXPECT_TRUE(s.performance->isOptimized());
    ASSERT_NE(s.performance->getExitSection(), nullptr);
    EXPECT_EQ(s.performance->getPropellant()->getAlpha(), s.alpha);
}

// Reactants given as a species list have no ratio to search: they are
// solved as they are.
TEST(OptimumSearch, SpeciesListIsSolvedAsItIs)
{
    auto project = example("lox-lh2.cfg");
    thermo::input::Propellant& record = project->getPropellant();
    record.setRatio(0.0, Ratio::mixture);
    record.addSpecies(new thermo::input::Component("H2", 0.2, 298.15));
    record.addSpecies(new thermo::input::Component("O2", 0.8, 298.15));
    TheoreticalPerformance tp(project.get(), false);
    LogCapture log;
    tp.optimizeForSpecificImpulse(0.2, 1.8, 0.001);
    EXPECT_EQ(LogCapture::count(log.errors(), "Could not set oxidizer excess for mixture!"), 1u);
    ASSERT_NE(tp.getExitSection(), nullptr);
    EXPECT_FALSE(tp.isOptimized());
    EXPECT_EQ(record.getRatioType(), Ratio::mixture);
    EXPECT_EQ(tp.getData(), project.get());
}

} // namespace
