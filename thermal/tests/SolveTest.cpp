// The whole thermal solve of a regeneratively cooled LOX/LH2 chamber with a
// film slot and a radiation-cooled nozzle extension.
#include "LogCapture.h"
#include "ThermalTesting.h"
#include "thermal/Nozzle.h"
#include "thermal/NozzleSectionCoolantLayer.h"
#include "thermal/NozzleSection.h"
#include "thermal/cooling/ChannelWallDesign.h"
#include "thermal/cooling/Coolant.h"
#include "thermal/cooling/RadiativeCooling.h"
#include "thermal/cooling/TubularWallDesign.h"
#include "thermo/Exception.h"
#include "thermo/Mixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <memory>
#include <string>

namespace {

using namespace design::thermal;
using testing_support::LogCapture;

using thermal_testing::RegenEngine;

// The heat the coolant picked up along the jacket against the heat that
// entered through its wall.
void expectEnergyBalance(Nozzle& m, RegenerativeCooling& s)
{
    thermo::Mixture* c = s.getCoolant();
    ASSERT_NE(c, nullptr);
    const double mdot = m.getMdot() * s.getMDot();
    double wall = 0, coolant = 0;
    for (int i = s.getStartIndex() + 1; i <= s.getEndIndex(); ++i) {
        const NozzleSection* a = m.getSection(i);
        const NozzleSection* b = m.getSection(i - 1);
        // Each end's flux as the wall between the two stations takes it (a
        // film slot's station has one on either side).
        const double qa = a->getQToward(0, m.getApproach(), *b);
        const double qb = b->getQToward(0, m.getApproach(), *a);
        wall += M_PI * (a->getR() + b->getR()) * std::fabs(a->getX() - b->getX()) * (qa + qb) / 2 /
                std::cos((a->getTheta() + b->getTheta()) / 2);
        const int k = i - s.getStartIndex();
        const double ca = coolant::heatCapacity(*c, s.getTc(k), s.getPc(k), coolant::Context::MARCH);
        const double cb = coolant::heatCapacity(*c, s.getTc(k - 1), s.getPc(k - 1), coolant::Context::MARCH);
        coolant += mdot * (ca + cb) / 2 * std::fabs(s.getTc(k) - s.getTc(k - 1));
    }
    EXPECT_GT(wall, 0);
    EXPECT_NEAR(coolant, wall, 0.01 * wall);
}

TEST(Solve, RegenerativelyCooledChamber)
{
    LogCapture log;
    RegenEngine engine(true, false);
    Nozzle& m = *engine.model;
    m.solve(700, 0.05, true, true, true);
    EXPECT_LT(m.getNumberOfPasses(), 300);
    ChannelWallDesign& j = *engine.jacket;
    expectEnergyBalance(m, j);
    // The hydrogen leaves at the injector end (opposite flow), warmed from
    // 30 K to a few hundred kelvin, having lost some bar.
    EXPECT_GT(j.getCoolantOutputT(), 150);
    EXPECT_LT(j.getCoolantOutputT(), 400);
    EXPECT_GT(j.getPressureDrop(), 0.5e5);
    EXPECT_LT(j.getPressureDrop(), 30e5);
    // The peak flux near the throat, some tens of MW/m^2.
    int peak = 0;
    for (int i = 0; i < m.getNumberOfSections(); ++i)
        if (m.getSection(i)->getQ(0, m.getApproach(), NozzleSection::TOTAL) >
            m.getSection(peak)->getQ(0, m.getApproach(), NozzleSection::TOTAL))
            peak = i;
    const double Dt = thermal_testing::loxLh2().chamber->getDt();
    EXPECT_LT(std::fabs(m.getSection(peak)->getX() - m.getSection(m.getThroatIdx())->getX()), 0.5 * Dt);
    const double qMax = m.getSection(peak)->getQ(0, m.getApproach(), NozzleSection::TOTAL);
    EXPECT_GT(qMax, 20e6);
    EXPECT_LT(qMax, 120e6);
    // Copper wall below 1000 K; the radiation-cooled extension glows.
    for (int i = j.getStartIndex(); i <= j.getEndIndex(); ++i) EXPECT_LT(m.getSection(i)->getTwg(0), 1000.0);
    EXPECT_GT(m.getSection(m.getNumberOfSections() - 1)->getTwg(0), 1200.0);
    EXPECT_GT(m.getFrictionLoss(), 0.0);
    EXPECT_LT(m.getFrictionLoss(), 0.05);
    // The film slot shields the wall behind it.
    std::printf("passes %d outlet %.1f K dp %.3f MPa qmax %.1f MW/m2 friction %.4f\n", m.getNumberOfPasses(),
                j.getCoolantOutputT(), j.getPressureDrop() / 1e6, qMax / 1e6, m.getFrictionLoss());
}

// The density the design sizes a jacket for: the coolant's at the mean of
// the chain's inlet (T0, p0) and the outlet of its last march. A coolant
// that expands as it heats runs slower than that at the inlet and faster at
// the outlet.
double designDensity(RegenerativeCooling& s, double T0, double p0)
{
    return coolant::density(*s.getCoolant(), (T0 + s.getCoolantOutputT()) / 2, (p0 + s.getCoolantOutputP()) / 2);
}

TEST(Solve, DesignModeKeepsTheCoolantVelocityWithinItsLimits)
{
    RegenEngine engine(false, true);
    Nozzle& m = *engine.model;
    m.solve(700, 0.05, true, false, false);
    ChannelWallDesign& j = *engine.jacket;
    const double rho = designDensity(j, 30.0, 15e6);
    for (int k = 0; k <= j.getEndIndex() - j.getStartIndex(); ++k) {
        const double w = j.getWc(k) * j.getRhoc(k) / rho;
        EXPECT_LE(w, 200.0 * 1.03) << k;
        EXPECT_GE(w, 30.0 * 0.97) << k;
    }
    expectEnergyBalance(m, j);
    std::printf("design: n %d hc %.3f mm outlet %.1f K dp %.3f MPa\n", j.getN(), j.getHc1() * 1000,
                j.getCoolantOutputT(), j.getPressureDrop() / 1e6);
}

// A jacket fed by another: the design pass sizes the downstream jacket
// before the upstream one has marched once, from the coolant as it enters.
TEST(Solve, DesignModeSizesAChainBeforeItsFirstMarch)
{
    auto& e = thermal_testing::loxLh2();
    Nozzle m(e.nozzle.get(), false, 40, false);
    thermo::Mixture h2;
    h2.addSpecies("H2(L)", 30.0, 15e6, 1.0);
    const double Lc = e.chamber->getLc();
    auto* aft = new ChannelWallDesign(&h2, 1.0 / 7.0, true);
    aft->setH(0.0008);
    aft->setLambda(350);
    aft->setId("aft");
    m.addCooling(aft, Lc * 0.6, Lc * 0.5);
    auto* fore = new ChannelWallDesign(true);
    fore->setH(0.0008);
    fore->setLambda(350);
    m.addCooling(fore, Lc * 0.5, 0);
    fore->connectInputTo(aft);
    m.fillGapsWithRadiativeCooling(0.001, 50, 0.85);
    m.setDesignMode(true);
    m.setMixedApproach();
    ASSERT_NO_THROW(m.solve(700, 0.05, true, false, false));
    // The fore jacket takes the hydrogen where the aft one lets it out.
    EXPECT_NEAR(fore->getTc(fore->getEndIndex() - fore->getStartIndex()), aft->getCoolantOutputT(), 1.0);
    EXPECT_GT(fore->getN(), 0);
}

// Helical tubes designed from nothing, as the thermal page hands them over
// in design mode (no count, no diameter), in one pass and in two. The
// design lays n tubes of diameter dN = pi Dc / (n - pi), which just fill the
// cylinder's circumference at their centres (n dN = pi (Dc + dN)); a flow too
// slow for the lower velocity limit shrinks them. By hand, for n tubes of
// outer diameter d wound on the cylinder: helix sine n d / (pi (Dc + d)),
// hydraulic diameter d - 2h, flow area n pi (d - 2h)^2 / 4 and velocity
// along the tubes mdot / (rho area): a helix makes the tubes longer, not
// narrower.
TEST(Solve, DesignModeSizesHelicalTubesFromNothing)
{
    auto& e = thermal_testing::loxLh2();
    const double Dc = e.chamber->getDc(), Dt = e.chamber->getDt(), Lcyl = e.chamber->getLcyl();
    struct Case {
        bool twoPass;
        bool shrunk; // the velocity limit shrank the tubes
    };
    // One pass of a seventh of the chamber flow is slow in the tubes that fill
    // the wall; two passes share the circumference and run at twice the mass flux.
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        Nozzle m(e.nozzle.get(), false, 40, false);
        thermo::Mixture h2;
        h2.addSpecies("H2(L)", 30.0, 15e6, 1.0);
        auto* tubes = new TubularWallDesign(&h2, 1.0 / 7.0, true);
        const double h = 0.0004;
        tubes->setH(h);
        tubes->setLambda(350);
        tubes->setHelix(true);
        tubes->setTwoPass(c.twoPass);
        tubes->setId("tubes");
        m.addCooling(tubes, Lcyl, 0.0);
        m.fillGapsWithRadiativeCooling(0.001, 50, 0.85);
        m.setDesignMode(true);
        m.setMixedApproach();
        ASSERT_NO_THROW(m.solve(700, 0.05, true, false, false)) << c.twoPass;

        const int n = tubes->getN();
        const double d = tubes->getD1(), dN = M_PI * Dc / (n - M_PI);
        EXPECT_GT(n, 50) << c.twoPass;
        EXPECT_EQ(tubes->getD2(), d);
        if (c.shrunk) {
            EXPECT_LT(d, dN);
            EXPECT_GT(d, 0.9 * dN);
        } else {
            EXPECT_NEAR(d, dN, 1e-12 * d);
        }
        // Both passes of a pair carry the same tubes.
        if (c.twoPass) {
            auto* first = dynamic_cast<TubularWallDesign*>(m.getWallCooling("tubes_pass1"));
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(first->getN(), n);
            EXPECT_EQ(first->getD1(), d);
        }
        const double sine = n * d / (M_PI * (Dc + d));
        const double area = n * M_PI * (d - 2 * h) * (d - 2 * h) / 4;
        const double mdot = m.getMdot() / 7.0 * (c.twoPass ? 2 : 1);
        for (int i = tubes->getStartIndex(); i <= tubes->getEndIndex(); ++i) {
            const int k = i - tubes->getStartIndex();
            ASSERT_NEAR(m.getSection(i)->getR(), Dc / 2, 1e-12);
            EXPECT_NEAR(tubes->getSinGamma(&m, i, -1), sine, 1e-12) << i;
            EXPECT_LE(tubes->getSinGamma(&m, i, -1), 1.0) << i;
            EXPECT_NEAR(tubes->getEquivalentDiameter(&m, i), d - 2 * h, 1e-12) << i;
            EXPECT_NEAR(tubes->getFlowArea(&m, i), area, 1e-12 * area) << i;
            const double w = mdot / (tubes->getRhoc(k) * area);
            EXPECT_NEAR(tubes->getWc(k), w, 1e-9 * w) << i;
            // Within the hydrogen's limits at the design's density, the upper
            // one scaled to the cylinder.
            const double wDesign = w * tubes->getRhoc(k) / designDensity(*tubes, 30.0, 15e6);
            EXPECT_LE(wDesign, 200 * Dt / Dc * 1.05) << i;
            EXPECT_GE(wDesign, 30 * 0.95) << i;
        }
        std::printf("helical tubes%s: n %d d %.3f mm (fill %.3f mm), w %.1f-%.1f m/s, outlet %.1f K\n",
                    c.twoPass ? " (two passes)" : "", n, d * 1000, dN * 1000, tubes->getWc(0),
                    tubes->getWc(tubes->getEndIndex() - tubes->getStartIndex()), tubes->getCoolantOutputT());
    }
}

TEST(Solve, WallDataAreCheckedFirst)
{
    auto& e = thermal_testing::loxLh2();
    struct Case {
        double h, lambda, insulationH, insulationLambda;
        const char* error;
    };
    const Case cases[] = {
        {0, 50, 0, 0, "Incorrect wall thickness (h=0) in cooling segment"},
        {0.001, 0, 0, 0, "Unknown thermal conductivity of the wall in cooling segment"},
        {0.001, 50, 0.0005, 0, "Unknown thermal conductivity of the insulation layer in cooling segment"},
    };
    for (const Case& c : cases) {
        Nozzle m(e.nozzle.get(), false, 20, false);
        auto* r = m.addRadiativeCooling(0.8, 0, 0);
        r->setH(c.h);
        r->setLambda(c.lambda);
        r->setInsulationH(c.insulationH);
        r->setInsulationLambda(c.insulationLambda);
        try {
            m.solve(700, 0.05, true, false, false);
            FAIL() << c.error;
        } catch (const thermo::Exception& ex) {
            EXPECT_STREQ(ex.what(), c.error);
        }
    }
}

TEST(Solve, FailuresAndNonConvergenceAreErrors)
{
    LogCapture log;
    auto& e = thermal_testing::loxLh2();
    {
        // A coolant without property data stops the chain task.
        Nozzle m(e.nozzle.get(), false, 20, false);
        thermo::Mixture methanol;
        methanol.addSpecies("CH3OH(L)", 300.0, 10e6, 1.0);
        auto* shell = m.addCoaxialShellDesign(0.002, &methanol, 0.5, false, 0, 0);
        shell->setH(0.001);
        shell->setLambda(300);
        try {
            m.solve(700, 0.05, true, false, false);
            FAIL() << "no exception";
        } catch (const thermo::Exception& ex) {
            EXPECT_STREQ(ex.what(), "Could not get coolant properties");
        }
        EXPECT_NE(log.errors().find("Could not get coolant properties."), std::string::npos);
    }
    {
        // A tolerance nothing can meet: 300 passes, then an error naming
        // the segment and the station where the wall still moves most.
        Nozzle m(e.nozzle.get(), false, 10, false);
        auto* r = m.addRadiativeCooling(0.8, 0, 0);
        r->setH(0.001);
        r->setLambda(50);
        r->setTolerance(1e-300);
        try {
            m.solve(700, 0.05, true, false, false);
            FAIL() << "no exception";
        } catch (const thermo::Exception& ex) {
            const std::string what = ex.what();
            EXPECT_EQ(what.rfind("Could not solve steady-state cooling in segment " + r->getId() + " at station ", 0),
                      0u)
                << what;
            EXPECT_NE(what.find("did not meet the tolerance within 300 passes"), std::string::npos) << what;
        }
        EXPECT_EQ(m.getNumberOfPasses(), 300);
        EXPECT_EQ(LogCapture::count(log.warnings(), "Could not solve radiative cooling. Increasing tolerance"), 6u);
    }
}

TEST(Solve, RadiationCooledWall)
{
    auto& e = thermal_testing::loxLh2();
    struct Case {
        double q, insulationH, insulationLambda, outer, drop;
    };
    const double q1000 = 0.85 * 5.670373e-8 * 1e12; // 48.2 kW/m^2
    const Case cases[] = {
        {q1000, 0, 0, 1000.0, 0},
        {2e6, 0.0005, 1.0, std::pow(2e6 / (0.85 * 5.670373e-8), 0.25), 1000.0},
    };
    for (const Case& c : cases) {
        struct Model : Nozzle {
            using Nozzle::Nozzle;
            using Nozzle::init;
        } m(e.nozzle.get(), false, 10, false);
        auto* r = static_cast<RadiativeCooling*>(m.addRadiativeCooling(0.85, 0, 0));
        r->setH(0.001);
        r->setLambda(50);
        r->setInsulationH(c.insulationH);
        r->setInsulationLambda(c.insulationLambda);
        r->setTolerance(1e-7); // to the end of the under-relaxation
        m.init(1000);
        for (int i = 0; i < m.getNumberOfSections(); ++i) {
            m.getSection(i)->reset();
            m.getSection(i)->assignQIevlev(0, c.q);
        }
        int n = 0;
        while (!r->solve(&m) && ++n < 1000) {
        }
        EXPECT_LT(n, 1000);
        const double hot = c.outer + c.q * 0.001 / 50 + c.drop;
        EXPECT_NEAR(r->getTwc(0), c.outer, 1e-6 * c.outer);
        EXPECT_NEAR(m.getSection(0)->getTwg(0), hot, 0.01 * hot);
        if (c.drop > 0) {
            EXPECT_NEAR(m.getSection(0)->getTwg(0) - r->getTwi(0), c.drop, 0.01 * c.drop);
        }
    }
}

TEST(Solve, CubicEquation)
{
    double roots[3];
    EXPECT_EQ(solveCubicEquation(roots, 0, 0, -1), 1);
    EXPECT_NEAR(roots[0], 1.0, 1e-12);
    EXPECT_EQ(solveCubicEquation(roots, -6, 11, -6), 3);
    std::sort(roots, roots + 3);
    EXPECT_NEAR(roots[0], 1.0, 1e-9);
    EXPECT_NEAR(roots[1], 2.0, 1e-9);
    EXPECT_NEAR(roots[2], 3.0, 1e-9);
}

} // namespace
