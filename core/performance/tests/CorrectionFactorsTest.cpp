// The delivered-performance correction factors: given values, the cone,
// the clamped tables, the pressure term, the propellant classes and the
// two-phase factor.
#include "PerformanceTesting.h"
#include "input/ConfigFile.h"
#include "input/Ratio.h"
#include "performance/EntryPoints.h"
#include "performance/TheoreticalPerformance.h"
#include "performance/efficiency/CorrectionFactors.h"
#include "performance/efficiency/CorrectionTables.h"
#include "performance/equilibrium/Chamber.h"
#include "performance/equilibrium/NozzleSectionConditions.h"
#include "reaction/Derivatives.h"
#include "thermo/Exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace performance_testing;
using performance::TheoreticalPerformance;
using performance::efficiency::CorrectionFactors;
using thermo::input::ConfigFile;
using thermo::input::EfficiencyFactors;
using thermo::input::Ratio;

constexpr double PI = 3.14159265358979323846;
constexpr double MPA = 1e6;
// A row of the reaction loss table: loss in percent for classes 1, 2, 3.
constexpr double TABLE_ALPHA = 0.90464;
const double TABLE_LOSS[] = {0.9993, 1.2293, 1.8322};

struct Analysis {
    std::unique_ptr<ConfigFile> project;
    std::unique_ptr<TheoreticalPerformance> performance;
    std::unique_ptr<CorrectionFactors> factors;
};

// An example project, changed by `edit`, solved, with its factors.
Analysis solved(const char* file, const std::function<void(ConfigFile&)>& edit = {})
{
    Analysis a;
    a.project = example(file);
    if (edit) edit(*a.project);
    a.performance = std::make_unique<TheoreticalPerformance>(a.project.get(), false);
    a.performance->solve(false);
    a.factors = std::make_unique<CorrectionFactors>(a.performance.get());
    return a;
}

EfficiencyFactors& efficiencies(ConfigFile& p) { return p.getNozzleFlowOptions().setEfficiencyFactors(); }

void atAlpha(ConfigFile& p, double alpha) { p.getPropellant().setRatio(alpha, Ratio::alpha); }

void atPressure(ConfigFile& p, double pc) { p.getCombustionChamberConditions().setPressure(pc, thermo::input::Pressure::Pa, true); }

struct Case {
    std::string name;
    const char* file;
    std::function<void(ConfigFile&)> edit;
    std::function<void(const CorrectionFactors&, TheoreticalPerformance&)> check;
};

TEST(CorrectionFactors, EdgeCases)
{
    const std::vector<Case> cases = {
        {"given nozzle efficiency 0.97 stands for divergence, friction and two-phase", "lox-rp1.cfg",
         [](ConfigFile& p) { efficiencies(p).setNozzleEfficiency(0.97); },
         [](const CorrectionFactors& f, TheoreticalPerformance&) {
             EXPECT_EQ(f.getNozzleEfficiency(), 0.97);
             EXPECT_EQ(f.getDivergenceEfficiency(), 1.0);
             EXPECT_EQ(f.getFrictionEfficiency(), 1.0);
             EXPECT_DOUBLE_EQ(f.getOverallEfficiency(), f.getReactionEfficiency() * 0.97);
         }},
        {"given reaction efficiency", "lox-rp1.cfg", [](ConfigFile& p) { efficiencies(p).setReactionEfficiency(0.95); },
         [](const CorrectionFactors& f, TheoreticalPerformance&) {
             EXPECT_EQ(f.getReactionEfficiency(), 0.95);
             EXPECT_EQ(f.getChamberEfficiency(), 0.95);
         }},
        {"15 degree cone", "lox-rp1.cfg", [](ConfigFile& p) { efficiencies(p).setConeHalfAngle(15.0); },
         [](const CorrectionFactors& f, TheoreticalPerformance&) {
             EXPECT_NEAR(f.getDivergenceEfficiency(), (std::cos(15.0 * PI / 180.0) + 1.0) / 2.0, 1e-12);
             EXPECT_NEAR(f.getDivergenceEfficiency(), 0.983, 5e-4);
         }},
        {"bell nozzle of a telling length at the exit area ratio 40", "lox-rp1.cfg",
         [](ConfigFile& p) { efficiencies(p).setNozzleLength(80.612); },
         [](const CorrectionFactors& f, TheoreticalPerformance&) {
             EXPECT_NEAR(f.getDivergenceEfficiency(), 0.988627, 1e-9);
             EXPECT_NEAR(f.getNozzleEfficiency(),
                         f.getDivergenceEfficiency() * f.getFrictionEfficiency() * f.getMultiphaseEfficiency(), 1e-15);
         }},
        {"bell nozzle of 80 percent when no length is given", "lox-rp1.cfg", {},
         [](const CorrectionFactors& f, TheoreticalPerformance&) {
             EXPECT_NEAR(f.getDivergenceEfficiency(), f.getDivergenceEfficiency(80.0, 40.0), 1e-9);
         }},
        {"area ratio 400 clamped to the tables", "lox-lh2.cfg",
         [](ConfigFile& p) { p.getNozzleFlowOptions().getNozzleExitConditions().setAreaRatio(400.0, true); },
         [](const CorrectionFactors& f, TheoreticalPerformance& tp) {
             EXPECT_NEAR(tp.getNozzleExitSection().getFr(), 400.0, 1e-6);
             EXPECT_EQ(f.getDivergenceEfficiency(80.0, 400.0), f.getDivergenceEfficiency(80.0, 200.0));
             EXPECT_EQ(f.getFrictionEfficiency(400.0, 9.0), f.getFrictionEfficiency(50.3367, 9.0));
             EXPECT_EQ(f.getDivergenceEfficiency(), f.getDivergenceEfficiency(80.0, 200.0));
             EXPECT_EQ(f.getFrictionEfficiency(), f.getFrictionEfficiency(50.3367, 9.0));
         }},
        {"pressure term 0.021 at 2 MPa", "lox-rp1.cfg",
         [](ConfigFile& p) {
             atPressure(p, 2 * MPA);
             atAlpha(p, TABLE_ALPHA);
         },
         [](const CorrectionFactors& f, TheoreticalPerformance&) {
             EXPECT_NEAR(f.getReactionEfficiency(), (1.0 - TABLE_LOSS[1] / 100.0) * (1.0 - 0.021), 1e-12);
         }},
        {"no pressure term at 20 MPa; products with CO are class 2", "lox-rp1.cfg",
         [](ConfigFile& p) {
             atPressure(p, 20 * MPA);
             atAlpha(p, TABLE_ALPHA);
         },
         [](const CorrectionFactors& f, TheoreticalPerformance&) {
             EXPECT_NEAR(f.getReactionEfficiency(), 1.0 - TABLE_LOSS[1] / 100.0, 1e-12);
         }},
        {"products without CO or N2 are class 1", "lox-lh2.cfg",
         [](ConfigFile& p) {
             atPressure(p, 20 * MPA);
             atAlpha(p, TABLE_ALPHA);
         },
         [](const CorrectionFactors& f, TheoreticalPerformance&) {
             EXPECT_NEAR(f.getReactionEfficiency(), 1.0 - TABLE_LOSS[0] / 100.0, 1e-12);
         }},
        {"products with N2 and no CO are class 3", "n2o4-mmh.cfg",
         [](ConfigFile& p) {
             atPressure(p, 20 * MPA);
             atAlpha(p, TABLE_ALPHA);
             // Hydrazine in place of MMH: no carbon.
             p.getPropellant().getFuel(0).setMf(0.0);
             p.getPropellant().addFuel(new thermo::input::Component("N2H4(L)", 1.0, 298.15));
         },
         [](const CorrectionFactors& f, TheoreticalPerformance&) {
             EXPECT_NEAR(f.getReactionEfficiency(), 1.0 - TABLE_LOSS[2] / 100.0, 1e-12);
         }},
        {"no condensed products: two-phase factor exactly 1", "lox-lh2.cfg", {},
         [](const CorrectionFactors& f, TheoreticalPerformance& tp) {
             ASSERT_EQ(tp.getNozzleExitSection().getDerivatives()->getZ(), 0.0);
             EXPECT_EQ(f.getMultiphaseEfficiency(), 1.0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Analysis a = solved(c.file, c.edit);
        c.check(*a.factors, *a.performance);
    }
}

// Reactants given as a species list read the table at alpha 0.8: the same
// factor as the propellant of those species at alpha 0.8.
TEST(CorrectionFactors, SpeciesListReadsAlpha08)
{
    Analysis propellant = solved("lox-lh2.cfg", [](ConfigFile& p) {
        atPressure(p, 20 * MPA);
        atAlpha(p, 0.8);
    });
    ASSERT_NE(propellant.performance->getPropellant(), nullptr);
    Analysis list = solved("lox-lh2.cfg", [](ConfigFile& p) {
        atPressure(p, 20 * MPA);
        thermo::input::Propellant& record = p.getPropellant();
        record.setRatio(0, Ratio::mixture);
        record.addSpecies(new thermo::input::Component("H2", 0.2, 298.15));
        record.addSpecies(new thermo::input::Component("O2", 0.8, 298.15));
    });
    ASSERT_NE(list.performance->getMixture(), nullptr);
    EXPECT_NEAR(list.factors->getReactionEfficiency(), propellant.factors->getReactionEfficiency(), 1e-12);
}

// The friction table's y axis runs downwards; each column keeps its value.
TEST(CorrectionFactors, FrictionColumnsKeepTheirValues)
{
    Analysis a = solved("lox-rp1.cfg");
    using namespace performance::efficiency;
    for (std::size_t j = 0; j < xi_friction_cols; ++j) {
        SCOPED_TRACE(xi_friction_y[j]);
        EXPECT_NEAR(a.factors->getFrictionEfficiency(1.0, xi_friction_y[j]), 1.0 - xi_friction_values[j] / 100.0,
                    1e-15);
    }
    const double f = a.factors->getFrictionEfficiency();
    EXPECT_GT(f, 0.98);
    EXPECT_LT(f, 1.0);
}

// Carbon condenses from a very fuel-rich O2/RP-1 flow: the two-phase factor
// is a loss, smaller the more condensed products the flow carries.
TEST(CorrectionFactors, CondensedProductsCostImpulse)
{
    double previous = 1.0;
    for (double alpha : {0.3, 0.25}) {
        SCOPED_TRACE(alpha);
        Analysis a = solved("lox-rp1.cfg", [alpha](ConfigFile& p) { atAlpha(p, alpha); });
        ASSERT_GT(a.performance->getNozzleExitSection().getDerivatives()->getZ(), 0.0);
        const double f = a.factors->getMultiphaseEfficiency();
        EXPECT_LT(f, previous);
        EXPECT_GT(f, 0.8);
        previous = f;
    }
}

// Water condenses only at the end of the expansion of decomposed hydrogen
// peroxide: the droplets never were in the chamber, so they keep none of its
// heat, and the heat capacity they carry is that of liquid water (not the
// heat of condensation, which the equilibrium expansion gives to the gas).
// The two-phase factor is then a small velocity-lag loss, and the nozzle
// and overall efficiencies stay fractions.
TEST(CorrectionFactors, WaterCondensingInTheNozzleIsASmallLoss)
{
    Analysis a = solved("h2o2-sc.cfg");
    const reaction::Derivatives& exit = *a.performance->getNozzleExitSection().getDerivatives();
    ASSERT_EQ(a.performance->getChamber()->getDerivatives(0)->getZ(), 0.0);
    const double Z = exit.getZ();
    ASSERT_GT(Z, 0.0);
    EXPECT_NEAR(exit.getCpz_spec(), 4180.0, 100.0);
    const double f = a.factors->getMultiphaseEfficiency();
    EXPECT_LT(f, 1.0);
    EXPECT_GE(f, 1.0 - Z / 2.0);
    EXPECT_GT(a.factors->getNozzleEfficiency(), 0.95);
    EXPECT_LE(a.factors->getNozzleEfficiency(), 1.0);
    EXPECT_GT(a.factors->getOverallEfficiency(), 0.9);
}

// Carbon formed in the chamber cools with the gas all the way from the
// injector: its heat capacity is that of graphite, and the loss grows with
// the amount that lags.
TEST(CorrectionFactors, CondensedProductsFromTheChamberLagFromTheInjector)
{
    Analysis a = solved("lox-rp1.cfg", [](ConfigFile& p) { atAlpha(p, 0.25); });
    ASSERT_GT(a.performance->getChamber()->getDerivatives(0)->getZ(), 0.0);
    const reaction::Derivatives& exit = *a.performance->getNozzleExitSection().getDerivatives();
    // Graphite at 850 K holds about 1.6 kJ/(kg K).
    EXPECT_NEAR(exit.getCpz_spec(), 1600.0, 250.0);
    const double Z = exit.getZ();
    // Below the velocity-lag share alone: the thermal lag from the injector
    // costs impulse as well.
    EXPECT_LT(a.factors->getMultiphaseEfficiency(), 0.5 * (1.58 + 0.42 * (1.0 - Z / 2.0)));
}

// Factors of an analysis without nozzle flow have no nozzle to estimate.
TEST(CorrectionFactors, NozzleFactorsNeedTheNozzleFlow)
{
    Analysis a = solved("lox-lh2.cfg", [](ConfigFile& p) { p.getNozzleFlowOptions().setCalculateNozzleFlow(false); });
    EXPECT_GT(a.factors->getReactionEfficiency(), 0.9);
    EXPECT_THROW(a.factors->getNozzleEfficiency(), thermo::Exception);
}

TEST(CorrectionFactors, MadeAndReleasedThroughTheLibrary)
{
    Analysis a = solved("lox-lh2.cfg");
    CorrectionFactors* f = getCorrectionFactors(a.performance.get());
    EXPECT_EQ(f->getOverallEfficiency(), a.factors->getOverallEfficiency());
    deleteCorrectionFactors(f);
}

} // namespace
