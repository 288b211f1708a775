#include "EngineTesting.h"
#include "input/NozzleFlowOptions.h"
#include "cycledesign/cycle/Expander.h"
#include "cycledesign/cycle/Turbine.h"
#include "thermal/Nozzle.h"
#include "thermal/cooling/ChannelWallDesign.h"
#include "thermo/Exception.h"
#include "thermo/Mixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

using design::cycle::Expander;

// LOX/LH2 at 7 MPa, O/F 6, area ratio 40, contraction ratio 3, 100 kN: all the hydrogen (1/7 of
// the flow) enters a channel jacket at 30 K, 15 MPa, where the nozzle
// reaches area ratio 10 and leaves it at the injector; the rest of the
// nozzle is radiation-cooled.
struct ExpanderEngine {
    std::unique_ptr<design::thermal::Nozzle> model;
    design::thermal::ChannelWallDesign* jacket = nullptr;

    ExpanderEngine()
    {
        engine_testing::Design d{"lox-lh2.cfg", 7, 6, 40, 1e5, 0, 1, 0.9};
        d.transport = true;
        auto& e = engine_testing::sized("lox-lh2 100 kN", d, [](thermo::input::ConfigFile& p) {
            p.getNozzleFlowOptions().setNozzleInletConditions().setContractionAreaRatio(3.0);
        });
        model = std::make_unique<design::thermal::Nozzle>(e.nozzle.get(), false, 40, false);
        thermo::Mixture h2;
        h2.addSpecies("H2(L)", 30.0, 15e6, 1.0);
        const double Dt = e.chamber->getDt();
        double lo = 0, hi = e.nozzle->getL() / Dt;
        for (int i = 0; i < 60; ++i) {
            const double mid = (lo + hi) / 2;
            (e.nozzle->getFr(mid, true) < 10 ? lo : hi) = mid;
        }
        jacket = new design::thermal::ChannelWallDesign(&h2, 1.0 / 7.0, true);
        jacket->setH(0.0008);
        jacket->setLambda(350);
        jacket->setHc(0.003, 0.003);
        jacket->setB(0.0012, 0.0012);
        jacket->setN(120);
        model->addCooling(jacket, e.chamber->getLc() + lo * Dt, 0.0);
        model->fillGapsWithRadiativeCooling(0.001, 50, 0.85);
    }
};

TEST(ExpanderTest, TheHydrogenLeavingTheJacketDrivesATurbine)
{
    ExpanderEngine engine;
    Expander expander(engine.model.get(), 0);
    // Nothing to read before the thermal solve.
    EXPECT_THROW(expander.getT(), thermo::Exception);
    expander.solve();

    EXPECT_NEAR(expander.getMdot(), engine.model->getMdot() / 7, 1e-12);
    EXPECT_EQ(expander.getT(), engine.jacket->getCoolantOutputT());
    EXPECT_EQ(expander.getP(), engine.jacket->getCoolantOutputP());
    EXPECT_GT(expander.getT(), 150);
    EXPECT_LT(expander.getP(), 15e6);
    // Hydrogen: 8.314472 / 2.01588 g/mol, and a diatomic gas's gamma.
    EXPECT_NEAR(expander.getR_spec(), 8.314472 / 2.01588e-3, 1.0);
    EXPECT_NEAR(expander.getGamma(), 1.4, 0.05);
    EXPECT_EQ(expander.getZ(), 0.0);

    design::cycle::Turbine turbine(&expander, 1.5, 0.75, false);
    EXPECT_GT(turbine.getN(), 0);
    EXPECT_LT(turbine.getT(), expander.getT());
    std::printf("expander: %.4f kg/s at %.1f K, %.3f MPa, R %.1f J/(kg K), gamma %.4f; turbine at pi 1.5: %.1f kW\n",
                expander.getMdot(), expander.getT(), expander.getP() / 1e6, expander.getR_spec(), expander.getGamma(),
                turbine.getN() / 1000);

    // Chains are counted from 0.
    EXPECT_THROW(Expander(engine.model.get(), 1).getP(), thermo::Exception);
    EXPECT_THROW(Expander(engine.model.get(), -1).getMdot(), thermo::Exception);
}

} // namespace
