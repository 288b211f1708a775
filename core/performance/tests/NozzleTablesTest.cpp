// The nozzle tables of a chamber: their points, the repair of failed points,
// their lifetime and lookups against the direct iteration.
#include "PerformanceTesting.h"
#include "math/interpolation/Interpolation.h"
#include "performance/equilibrium/Chamber.h"
#include "performance/equilibrium/NozzleSectionConditions.h"
#include "performance/equilibrium/NozzleTables.h"
#include "reaction/Equilibrium.h"
#include "thermo/Exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace performance_testing;
using math::interpolation::Interpolation;
using performance::equilibrium::Chamber;
using performance::equilibrium::NozzleSectionConditions;
using performance::equilibrium::nozzleExitPressures;
using performance::equilibrium::nozzleInputPressures;
using performance::equilibrium::repairTablePoints;

constexpr double BAR = 1e5;
const NozzleSectionConditions::CONDITION_TYPE AREA = NozzleSectionConditions::AREA_RATIO;

TEST(NozzleTables, RepairTakesFailedPointsFromTheirNeighbours)
{
    struct Case {
        std::vector<double> failed, repaired;
    };
    const Case cases[] = {
        {{1, 0, 3}, {1, 2, 3}},                    // between two good points: their mean
        {{0, 0, 5, 7}, {5, 5, 5, 7}},              // at the start: the next good value
        {{2, 4, 0, 0}, {2, 4, 4, 4}},              // at the end: the last good value
        {{1, 0, 0, 4}, {1, 2.5, 3.25, 4}},         // a run: each from the repaired one before
        {{0, 0, 0}, {0, 0, 0}},                    // nothing good: nothing changes
        {{1.5, 2.5, 3.5}, {1.5, 2.5, 3.5}},        // nothing failed
    };
    for (const Case& c : cases) {
        std::vector<double> x = c.failed;
        repairTablePoints(x);
        EXPECT_EQ(x, c.repaired);
    }
}

TEST(NozzleTables, PointPressures)
{
    const double pt = 40e5, pEnd = 65e5, pe = 0.15e5;
    const std::vector<double> in = nozzleInputPressures(90, pt, pEnd);
    ASSERT_EQ(in.size(), 90u);
    EXPECT_EQ(in.front(), pt);
    EXPECT_EQ(in.back(), pEnd);
    EXPECT_DOUBLE_EQ(in[29], in[30]);
    for (std::size_t i = 1; i < in.size(); ++i) EXPECT_GE(in[i], in[i - 1]) << i;

    const std::vector<double> out = nozzleExitPressures(120, pt, pe);
    ASSERT_EQ(out.size(), 120u);
    EXPECT_EQ(out.front(), pt);
    EXPECT_EQ(out.back(), pe);
    for (std::size_t i = 1; i < out.size(); ++i) EXPECT_LT(out[i], out[i - 1]) << i;
    EXPECT_NEAR(out[118], pe, std::exp(-11.8) * (pt - pe) * 1.0000001);
}

// Lookups in the tables agree with the direct iteration, from next to the
// throat to the table's ends.
TEST(NozzleTables, LookupsAgreeWithTheDirectIteration)
{
    for (const char* fuel : {"H2(L)", "RP-1"}) {
        SCOPED_TRACE(fuel);
        auto p = propellant("O2(L)", fuel, fuel[0] == 'H' ? 6.0 : 2.6);
        auto c = solvedChamber(*p, 70 * BAR, 2.5);
        NozzleSectionConditions exit(c.get(), 40.0, AREA, true, false, false, 0);
        ASSERT_TRUE(c->isNozzleExitTable());
        EXPECT_EQ(c->getNozzleExit(0, 0, false, 0)->size(), 120u);
        for (double ratio : {1.001, 1.02, 1.1, 1.5, 3.0, 10.0, 25.0, 39.0, 39.99, 40.0}) {
            SCOPED_TRACE(ratio);
            NozzleSectionConditions lookup(c.get(), ratio, AREA, true, false, false, 0);
            NozzleSectionConditions direct(c.get(), ratio, AREA, true, false, false, -1);
            EXPECT_NEAR(lookup.getP(), direct.getP(), 5e-4 * direct.getP());
            EXPECT_NEAR(lookup.getIs_v(0), direct.getIs_v(0), 5e-4 * direct.getIs_v(0));
        }
        // The input table: a section at the looked-up pressure has the
        // requested area ratio.
        for (double ratio : {1.001, 1.02, 1.2, 1.8, 2.49}) {
            SCOPED_TRACE(ratio);
            NozzleSectionConditions lookup(c.get(), ratio, AREA, false, false, false, 0);
            NozzleSectionConditions atPressure(c.get(), lookup.getP(), NozzleSectionConditions::PRESSURE, false,
                                               false, false, -1);
            EXPECT_NEAR(atPressure.getFr(), ratio, 5e-4 * ratio);
        }
    }
}

TEST(NozzleTables, KeptUntilTheExitTableIsDeleted)
{
    auto p = propellant("O2(L)", "H2(L)", 6.0);
    auto c = solvedChamber(*p, 70 * BAR, 2.5);
    EXPECT_FALSE(c->isNozzleExitTable());
    EXPECT_THROW(c->getNozzleExitTableMaxFr(), thermo::Exception);

    Interpolation* input = c->getNozzleInput(false, 30);
    EXPECT_EQ(input->size(), 30u);
    EXPECT_EQ(c->getNozzleInput(false, 90), input);
    EXPECT_EQ(input->getMaxX(), 2.5);
    EXPECT_NEAR(input->getMinX(), 1.0, 1e-6);
    EXPECT_EQ(input->linearInterpolation(2.5), c->getReaction(Chamber::CHAMBER_END)->getP());

    const double pe = 0.2e5;
    Interpolation* exit = c->getNozzleExit(pe, 30.0, false, 12);
    EXPECT_TRUE(c->isNozzleExitTable());
    EXPECT_EQ(exit->size(), 12u);
    EXPECT_EQ(c->getNozzleExitTableMaxFr(), 30.0);
    EXPECT_EQ(c->getNozzleExit(0.1e5, 50.0, false, 120), exit);
    c->deleteNozzleExitTable();
    EXPECT_FALSE(c->isNozzleExitTable());
    try {
        c->getNozzleExitTableMaxFr();
        FAIL() << "no table, no failure";
    } catch (const thermo::Exception& e) {
        EXPECT_EQ(e.getType(), 0u);
    }
    EXPECT_EQ(c->getNozzleExit(0.1e5, 50.0, false, 20)->getMaxX(), 50.0);
}

// The points are computed side by side on copies of the chamber's stations:
// the table does not depend on the threads, and the chamber is unchanged.
TEST(NozzleTables, ParallelPointsLeaveTheChamberAlone)
{
    auto p = propellant("O2(L)", "RP-1", 2.6);
    auto c1 = solvedChamber(*p, 70 * BAR);
    auto c2 = solvedChamber(*p, 70 * BAR);
    const NozzleSectionConditions exit(c1.get(), 40.0, AREA, true, false, false, -1);
    const reaction::Equilibrium& throat = *c1->getReaction(Chamber::THROAT);
    const double T = throat.getT(), S = throat.getS(), pt = throat.getP();
    const Interpolation& t1 = *c1->getNozzleExit(exit.getP(), 40.0, false, 120);
    const Interpolation& t2 = *c2->getNozzleExit(exit.getP(), 40.0, false, 120);
    EXPECT_EQ(t1.getXData(), t2.getXData());
    EXPECT_EQ(throat.getT(), T);
    EXPECT_EQ(throat.getS(), S);
    EXPECT_EQ(throat.getP(), pt);
    // Ordered by area ratio, the pressures fall: every point lies on the
    // expansion.
    const std::vector<double>& pressures = t1.getYData();
    for (std::size_t i = 1; i < pressures.size(); ++i) EXPECT_LT(pressures[i], pressures[i - 1]) << i;
}

} // namespace
