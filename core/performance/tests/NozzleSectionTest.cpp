// Nozzle sections in shifting equilibrium: the routes to the section
// pressure and their limits.
#include "LogCapture.h"
#include "PerformanceTesting.h"
#include "performance/equilibrium/Chamber.h"
#include "performance/equilibrium/NozzleSectionConditions.h"
#include "reaction/Derivatives.h"
#include "reaction/Equilibrium.h"
#include "thermo/Exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using namespace performance_testing;
using performance::equilibrium::Chamber;
using performance::equilibrium::NozzleSectionConditions;
using testing_support::LogCapture;

// Pressures are in pascals, so 70 * BAR is a chamber pressure of 7e6 Pa.
constexpr double BAR = 1e5;
const NozzleSectionConditions::CONDITION_TYPE AREA = NozzleSectionConditions::AREA_RATIO;
const NozzleSectionConditions::CONDITION_TYPE PRESSURE = NozzleSectionConditions::PRESSURE;
const NozzleSectionConditions::CONDITION_TYPE RATIO = NozzleSectionConditions::PRESSURE_RATIO;

// Solving a chamber is shared work: one propellant and two chambers at 70 bar, one of infinite
// area and one with contraction ratio 2.5, serve the whole suite. Sections take them as non-const
// pointers and a table size of 0 can leave a table in the chamber, so a test that needs a chamber
// without tables must solve its own.
class NozzleSection : public ::testing::Test {
protected:
    // The propellant comes first because both chambers are built from it. release() hands
    // ownership to the static pointers, which TearDownTestSuite deletes.
    static void SetUpTestSuite()
    {
        propellant_ = propellant("O2(L)", "H2(L)", 6.0).release();
        infinite_ = solvedChamber(*propellant_, 70 * BAR).release();
        finite_ = solvedChamber(*propellant_, 70 * BAR, 2.5).release();
    }
    static void TearDownTestSuite()
    {
        // The chambers go before the propellant they were built from.
        delete finite_;
        delete infinite_;
        delete propellant_;
    }

    // The throat pressure divides the branches: subsonic sections lie above it, supersonic ones
    // below. The chamber end pressure is the upper limit.
    static double pThroat(const Chamber& c) { return c.getReaction(Chamber::THROAT)->getP(); }
    static double pEnd(const Chamber& c) { return c.getReaction(Chamber::CHAMBER_END)->getP(); }

    // Returns the type of the exception thrown by the constructor. If a section is found, the test
    // fails here and the 1000 returned also misses the expected code 11.
    static unsigned failureCode(Chamber* c, double value, NozzleSectionConditions::CONDITION_TYPE type, bool supersonic)
    {
        try {
            NozzleSectionConditions s(c, value, type, supersonic, false, false, -1);
        } catch (const thermo::Exception& e) {
            // The exception must carry just the standard text for its code; the details of a
            // failure are looked for in the log instead.
            EXPECT_STREQ(e.getMessage(), thermo::Exception(e.getType()).getMessage());
            return e.getType();
        }
        ADD_FAILURE() << "section found";
        return 1000;
    }

    static thermo::Propellant* propellant_;
    static Chamber* infinite_;
    static Chamber* finite_;
};

thermo::Propellant* NozzleSection::propellant_ = nullptr;
Chamber* NozzleSection::infinite_ = nullptr;
Chamber* NozzleSection::finite_ = nullptr;

// An area ratio within 1e-4 of 1, on either branch, is the throat.
TEST_F(NozzleSection, AreaRatioNextToOneIsTheThroat)
{
    for (Chamber* c : {infinite_, finite_}) {
        for (bool supersonic : {false, true}) {
            NozzleSectionConditions s(c, 1 + 5e-5, AREA, supersonic, false, false, -1);
            // Exact comparisons: the section takes the throat's own values, so a requested 1.00005
            // is reported as 1.0.
            EXPECT_EQ(s.getFr(), 1.0);
            EXPECT_EQ(s.getP(), pThroat(*c));
            EXPECT_NEAR(s.getMach(), 1.0, 1e-4);
            EXPECT_EQ(s.getIs_v_core(), 0.0);
            EXPECT_EQ(s.getIs_core(), 0.0);
            EXPECT_EQ(s.getKp_v(0), 0.0);
        }
    }
}

// Both branches of one area ratio: subsonic between throat and chamber end,
// supersonic below the throat pressure, each at that area ratio.
TEST_F(NozzleSection, BothBranchesOfAnAreaRatio)
{
    for (Chamber* c : {infinite_, finite_}) {
        // 1.002 lies just outside the throat window of 1e-4, and 2.2 stays below the contraction
        // ratio 2.5, so the subsonic section exists in the finite chamber too.
        for (double ratio : {1.002, 1.3, 2.2}) {
            SCOPED_TRACE(ratio);
            NozzleSectionConditions sub(c, ratio, AREA, false, false, false, -1);
            NozzleSectionConditions super(c, ratio, AREA, true, false, false, -1);
            EXPECT_GT(sub.getP(), pThroat(*c));
            EXPECT_LT(sub.getP(), pEnd(*c));
            EXPECT_LT(sub.getMach(), 1.0);
            EXPECT_LT(super.getP(), pThroat(*c));
            EXPECT_GT(super.getMach(), 1.0);
            EXPECT_GT(super.getIs_v_core(), 0.0);
            EXPECT_EQ(sub.getIs_v_core(), 0.0);
            // Each section, given back by its pressure, has that area ratio.
            for (const NozzleSectionConditions* s : {&sub, &super}) {
                // The supersonic argument is true even for the subsonic section; this works
                // because a given pressure decides the branch itself.
                NozzleSectionConditions again(c, s->getP(), PRESSURE, true, false, false, -1);
                EXPECT_NEAR(again.getFr(), ratio, 2e-4 * ratio);
            }
        }
    }
}

// A chamber solved with an infinite area is one, whatever contraction ratio
// it holds.
TEST_F(NozzleSection, InfiniteAreaChamberHoldingAContractionRatio)
{
    Chamber c(*propellant_, true, false);
    c.setP(70 * BAR);
    c.setFcr(2.5);
    c.solve(false, false, false);
    // 3.0 is chosen above the held ratio of 2.5: a finite chamber would refuse this subsonic
    // section, so finding it shows that the held ratio sets no limit here.
    NozzleSectionConditions s(&c, 3.0, AREA, false, false, false, 0);
    NozzleSectionConditions reference(infinite_, 3.0, AREA, false, false, false, 0);
    EXPECT_NEAR(s.getP(), reference.getP(), 1e-6 * reference.getP());
}

// The upper limit has a small tolerance: 2.5 * 1.005 = 2.5125 is taken as the chamber end and
// reported as 2.5, while 2.5 * 1.01 = 2.525 fails.
TEST_F(NozzleSection, SubsonicAreaRatioAtTheContractionRatio)
{
    NozzleSectionConditions atEnd(finite_, 2.5 * 1.005, AREA, false, false, false, 0);
    EXPECT_EQ(atEnd.getFr(), 2.5);
    EXPECT_NEAR(atEnd.getP(), pEnd(*finite_), 1e-6 * pEnd(*finite_));
    EXPECT_NEAR(atEnd.getW(), finite_->getWc(), 1e-3 * finite_->getWc());

    LogCapture log;
    EXPECT_EQ(failureCode(finite_, 2.5 * 1.01, AREA, false), 11u);
    EXPECT_NE(log.errors().find("exceeds nozzle inlet contraction area ratio 2.500"), std::string::npos);
}

// The same kind of tolerance for pressure: 0.05 % above the chamber end is set to the end pressure
// exactly, 0.2 % above fails.
TEST_F(NozzleSection, PressureAboveTheChamberEnd)
{
    NozzleSectionConditions justAbove(finite_, pEnd(*finite_) * 1.0005, PRESSURE, false, false, false, -1);
    EXPECT_EQ(justAbove.getP(), pEnd(*finite_));
    EXPECT_NEAR(justAbove.getFr(), 2.5, 1e-3);

    LogCapture log;
    EXPECT_EQ(failureCode(finite_, pEnd(*finite_) * 1.002, PRESSURE, true), 11u);
    EXPECT_NE(log.errors().find("exceeds nozzle inlet pressure"), std::string::npos);
}

// The branch of a section at a known pressure is the pressure's, whatever
// the argument says.
TEST_F(NozzleSection, KnownPressureDecidesTheBranch)
{
    const double pt = pThroat(*infinite_);
    // Each section is requested with the wrong branch: half the throat pressure as subsonic here,
    // 1.2 times the throat pressure as supersonic below.
    NozzleSectionConditions below(infinite_, 0.5 * pt, PRESSURE, false, false, false, -1);
    EXPECT_GT(below.getIs_v_core(), 0.0);
    EXPECT_GT(below.getKp_core(), 0.0);
    EXPECT_GT(below.getFr(), 1.0);
    NozzleSectionConditions above(infinite_, 1.2 * pt, PRESSURE, true, false, false, -1);
    EXPECT_EQ(above.getIs_v_core(), 0.0);
    EXPECT_LT(above.getMach(), 1.0);
    // Sections at a known pressure carry transport properties.
    EXPECT_GT(above.getV(), 0.0);
    EXPECT_GT(above.getPreql(), 0.0);
}

// Impulses are in m/s and follow w + (p - pa) * F, with F the area per unit of mass flow. At pa =
// p the pressure term vanishes and the velocity remains; in vacuum, pa = 0, it is w + p * F.
TEST_F(NozzleSection, PressureRatioAndTheImpulsesAtThatPressure)
{
    NozzleSectionConditions s(infinite_, 100.0, RATIO, true, false, false, -1);
    EXPECT_EQ(s.getPi(), 100.0);
    // 70 bar / 100 gives 0.7 bar.
    EXPECT_EQ(s.getP(), 70 * BAR / 100.0);
    EXPECT_EQ(s.getIs(0), s.getIs_core());
    EXPECT_EQ(s.getIs_core(), s.getW());
    EXPECT_NEAR(s.getIs_H(s.getP(), 0), s.getIs_core(), 1e-9 * s.getIs_core());
    EXPECT_NEAR(s.getIs_v(0), s.getW() + s.getP() * s.getF(), 1e-9 * s.getIs_v(0));
    // Mass flow per area is the reciprocal of area per mass flow.
    EXPECT_EQ(s.getMr(), 1.0 / s.getF());
    EXPECT_DOUBLE_EQ(s.getKp(0), s.getW() / infinite_->getCstar_core());
    // The state getters read the section's own equilibrium and derivatives.
    EXPECT_EQ(s.getT(), s.getReaction()->getT());
    EXPECT_EQ(s.getK(), s.getDerivatives()->getK());
    EXPECT_EQ(s.getReaction()->getP(), s.getP());
}

// Without a coolant layer the reaction getter returns null, but the property getters throw code 0,
// not the 11 of a section that cannot be found.
TEST_F(NozzleSection, CoolantGettersWithoutCoolant)
{
    NozzleSectionConditions s(infinite_, 10.0, AREA, true, false, false, -1);
    EXPECT_FALSE(s.isBLC());
    EXPECT_EQ(s.getBlcReaction(), nullptr);
    for (auto getter : {&NozzleSectionConditions::getT_blc, &NozzleSectionConditions::getK_blc,
                        &NozzleSectionConditions::getH_spec_blc, &NozzleSectionConditions::getV_blc}) {
        try {
            (s.*getter)();
            // A non-fatal failure, so the remaining getters are still tried.
            ADD_FAILURE() << "no failure";
        } catch (const thermo::Exception& e) {
            EXPECT_EQ(e.getType(), 0u);
            EXPECT_STREQ(e.getMessage(), "Invalid state");
        }
    }
}

// Sections that do not exist fail as code 11 and never hang.
TEST_F(NozzleSection, SectionsThatDoNotExist)
{
    struct Case {
        Chamber* chamber;
        double value;
        NozzleSectionConditions::CONDITION_TYPE type;
        bool supersonic;
    };
    // No section is narrower than the throat, so 0.7 fails on both branches. NaN needs its own
    // case because every ordered comparison with it is false, so a check such as value < 1 would
    // not stop it.
    const Case cases[] = {
        {infinite_, 0.7, AREA, true},    {infinite_, 0.7, AREA, false},   {finite_, 0.7, AREA, false},
        {infinite_, 0.0, AREA, true},    {infinite_, -2.0, AREA, false},  {infinite_, -1e5, PRESSURE, true},
        {infinite_, 0.0, RATIO, true},   {infinite_, std::nan(""), AREA, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " of type " + std::to_string(c.type));
        EXPECT_EQ(failureCode(c.chamber, c.value, c.type, c.supersonic), 11u);
    }
}

// Uses its own chamber, since the first check needs one in which no exit table has been built.
TEST_F(NozzleSection, NegativeTableSizeNeverTouchesTheExitTable)
{
    auto c = solvedChamber(*propellant_, 70 * BAR);
    NozzleSectionConditions direct(c.get(), 20.0, AREA, true, false, false, -1);
    EXPECT_FALSE(c->isNozzleExitTable());
    // Size 0 builds the exit table, which ends at the requested area ratio 20.
    NozzleSectionConditions tabled(c.get(), 20.0, AREA, true, false, false, 0);
    // Stops the test here if there is no table, because getNozzleExitTableMaxFr throws without
    // one.
    ASSERT_TRUE(c->isNozzleExitTable());
    EXPECT_EQ(c->getNozzleExitTableMaxFr(), 20.0);
    EXPECT_NEAR(tabled.getP(), direct.getP(), 1e-4 * direct.getP());
}

TEST_F(NozzleSection, PrintsItsResults)
{
    NozzleSectionConditions s(infinite_, 40.0, AREA, true, false, false, -1);
    // Capturing starts after the section is solved, so the text searched comes from printResults.
    LogCapture log;
    s.printResults(0);
    EXPECT_NE(log.info().find("Nozzle section e= 40.000 (equilibrium)"), std::string::npos);
    EXPECT_NE(log.info().find("Specific impulse (vac)"), std::string::npos);
    EXPECT_NE(log.info().find("m/s"), std::string::npos);
    // The capture still holds the first printout, but its m/s cannot match ft/s, so the match must
    // come from a line printed in feet.
    s.printResults(0x80);
    EXPECT_NE(log.info().find("ft/s"), std::string::npos);
}

} // namespace
