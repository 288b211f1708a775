// The thermal model: segment assembly, the station grid on a sized chamber,
// two-pass segments and refused input.
#include "LogCapture.h"
#include "ThermalTesting.h"
#include "performance/equilibrium/Chamber.h"
#include "thermal/FilmCoolingSlot.h"
#include "thermal/Nozzle.h"
#include "thermal/StagnationParameters.h"
#include "thermal/cooling/ChannelWallDesign.h"
#include "thermal/cooling/CoaxialShellDesign.h"
#include "thermal/cooling/RadiativeCooling.h"
#include "thermal/cooling/TubularWallDesign.h"
#include "thermo/Exception.h"
#include "thermo/Mixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

using namespace design::thermal;
using testing_support::LogCapture;

struct Model : Nozzle {
    Model(design::Nozzle* contour, int N, double throttle = 1.0) : Nozzle(contour, throttle, false, N, false) {}
    using Nozzle::getSp0;
    using Nozzle::init;
    using Nozzle::initTwoPassSegments;
    using Nozzle::resetTwoPassSegments;
};

std::unique_ptr<thermo::Mixture> water()
{
    thermal_testing::loadDatabases();
    auto m = std::make_unique<thermo::Mixture>();
    m->addSpecies("H2O(L)", 300.0, 5e6, 1.0);
    return m;
}

std::vector<std::pair<double, double>> spans(const Nozzle& m)
{
    std::vector<std::pair<double, double>> v;
    for (int i = 0; i < m.getNumberOfWallCoolings(); ++i)
        v.emplace_back(m.getWallCooling(i)->getLocation(),
                       m.getWallCooling(i)->getLocation() + m.getWallCooling(i)->getLength());
    return v;
}

void expectSpans(const Nozzle& m, const std::vector<std::pair<double, double>>& expected)
{
    const auto got = spans(m);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].first, expected[i].first, 1e-12) << i;
        EXPECT_NEAR(got[i].second, expected[i].second, 1e-12) << i;
    }
}

TEST(Model, AddingSegmentsKeepsThemOrderedAndApart)
{
    auto& e = thermal_testing::loxLh2();
    Model m(e.nozzle.get(), 40);
    // The examples of a 0.7 m chamber, scaled to this one's exit.
    const double X = m.getExitX(), k = X / 0.7;
    EXPECT_NEAR(X, e.chamber->getLc() + e.nozzle->getL(), 1e-12);
    auto w = water();
    m.addCoaxialShellDesign(0.002, w.get(), 0.1, false, 0, 0.1 * k);
    expectSpans(m, {{0.1 * k, X}});
    m.addTubularWallDesign(0.004, 80, w.get(), 0.1, false, 0, 0.3 * k);
    expectSpans(m, {{0.1 * k, 0.3 * k}, {0.3 * k, X}});
    m.addChannelWallDesign(0.003, 0, 0.002, 0, w.get(), 0.1, false, 0, 0);
    expectSpans(m, {{0, 0.1 * k}, {0.1 * k, 0.3 * k}, {0.3 * k, X}});
    // At 0 with the first segment at 0: after the last, which reaches the
    // exit already.
    auto* r = new RadiativeCooling(0.8);
    try {
        m.addCooling(r, 0, 0);
        FAIL() << "no exception";
    } catch (const thermo::Exception& ex) {
        EXPECT_STREQ(ex.what(), "Could not add cooling: location is beyond the chamber length");
    }
    EXPECT_THROW(m.addCooling(r, 0, 1.5 * X), thermo::Exception);
    delete r; // still the caller's
    EXPECT_EQ(m.getNumberOfWallCoolings(), 3);
    // Identifiers follow the location unless given.
    EXPECT_EQ(m.getWallCooling(0)->getId(), "loc_0");
    EXPECT_NE(m.getWallCooling(std::string("loc_0")), nullptr);
    EXPECT_EQ(m.getWallCooling(std::string("none")), nullptr);
}

TEST(Model, GapsAreFilledWithRadiationCooledWall)
{
    auto& e = thermal_testing::loxLh2();
    {
        Model m(e.nozzle.get(), 40);
        m.fillGapsWithRadiativeCooling(0.002, 80, 0.85);
        expectSpans(m, {{0, m.getExitX()}});
        auto* r = dynamic_cast<RadiativeCooling*>(m.getWallCooling(0));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->getH(), 0.002);
        EXPECT_EQ(r->getLambda(1000.0), 80);
        EXPECT_EQ(r->getEmissivity(), 0.85);
        EXPECT_EQ(r->getTolerance(), 0.05);
    }
    Model m(e.nozzle.get(), 40);
    const double X = m.getExitX(), k = X / 0.7;
    auto w = water();
    m.addCoaxialShellDesign(0.002, w.get(), 0.1, false, 0.2 * k, 0.1 * k);
    m.addCoaxialShellDesign(0.002, w.get(), 0.1, false, 0.1 * k, 0.5 * k);
    m.fillGapsWithRadiativeCooling(0.002, 80, 0.85);
    // Inner gaps too: no station is left without cooling.
    expectSpans(m, {{0, 0.1 * k}, {0.1 * k, 0.3 * k}, {0.3 * k, 0.5 * k}, {0.5 * k, 0.6 * k}, {0.6 * k, X}});
    EXPECT_EQ(m.getNumberOfRadiativeCooling(), 3);
    EXPECT_EQ(m.getRadiativeCooling(1), m.getWallCooling(0));
    EXPECT_EQ(m.getRadiativeCooling(0), nullptr);
    EXPECT_EQ(m.getRadiativeCooling(4), nullptr);
    EXPECT_EQ(m.getNumberOfIndependentConvectiveCooling(), 2);
    EXPECT_EQ(m.getIndependentConvectiveCooling(0), m.getWallCooling(1));
    EXPECT_EQ(m.getIndependentConvectiveCooling(2), nullptr);
    EXPECT_EQ(m.getIndependentConvectiveCooling(-1), nullptr);
    // Connected, the second is fed by the first: one chain.
    static_cast<RegenerativeCooling*>(m.getWallCooling(3))
        ->connectInputTo(static_cast<RegenerativeCooling*>(m.getWallCooling(1)));
    EXPECT_EQ(m.getNumberOfIndependentConvectiveCooling(), 1);
}

TEST(Model, StationsCoverTheContourWithSegmentBoundariesAndFilmSlots)
{
    auto& e = thermal_testing::loxLh2();
    Model m(e.nozzle.get(), 40);
    auto w = water();
    const double Lcyl = e.chamber->getLcyl(), Lc = e.chamber->getLc(), X = m.getExitX();
    // A segment ending and the next starting inside one stretch; a film slot
    // just behind a station start and one well inside a stretch.
    const double h = (2 * Lc - Lcyl + e.nozzle->getL()) / 40, l = Lcyl / 16;
    ASSERT_GT(h, l);
    auto* a = m.addCoaxialShellDesign(0.002, w.get(), 0.1, false, 2.5 * l, 0.0);
    auto* b = m.addCoaxialShellDesign(0.002, w.get(), 0.1, false, 0, 2.5 * l);
    m.addFilmCoolingSlot(w.get(), 0.01, 3 * l + 0.005 * l);
    m.addFilmCoolingSlot(w.get(), 0.01, 5 * l + 0.05 * l);
    m.init(700.0);

    const int n = m.getNumberOfSections();
    EXPECT_EQ(m.getSection(0)->getX(), 0.0);
    EXPECT_NEAR(m.getSection(n - 1)->getX(), X, 1e-12);
    EXPECT_NEAR(m.getSection(m.getThroatIdx())->getX(), Lc, 1e-12);
    EXPECT_NEAR(m.getSection(m.getNozzleInletIdx())->getX(), Lcyl, 1e-12);
    EXPECT_GT(m.getSection(m.getChamber25Idx())->getX(), Lcyl / 4);
    EXPECT_LE(m.getSection(m.getChamber25Idx() - 1)->getX(), Lcyl / 4);
    for (int i = 1; i < n; ++i) {
        EXPECT_GE(m.getSection(i)->getX(), m.getSection(i - 1)->getX());
        EXPECT_EQ(m.getSection(i)->getUpStreamSection(), m.getSection(i - 1));
        EXPECT_EQ(m.getSection(i - 1)->getDownStreamSection(), m.getSection(i));
    }
    EXPECT_EQ(m.getSection(0)->getUpStreamSection(), nullptr);
    EXPECT_EQ(m.getSection(n - 1)->getDownStreamSection(), nullptr);
    EXPECT_THROW(m.getSection(n), std::out_of_range);

    // Two stations at the joint, the end of a before the start of b.
    EXPECT_EQ(b->getStartIndex(), a->getEndIndex() + 1);
    EXPECT_NEAR(m.getSection(a->getEndIndex())->getX(), 2.5 * l, 1e-12);
    EXPECT_NEAR(m.getSection(b->getStartIndex())->getX(), 2.5 * l, 1e-12);
    EXPECT_EQ(a->getStartIndex(), 0);
    EXPECT_EQ(b->getEndIndex(), n - 1);
    // The slot 0.5 % into its stretch is on the stretch's station, the one
    // 5 % in has its own.
    int films = 0;
    for (int i = 0; i < n; ++i)
        if (m.getSection(i)->getFilm()) {
            ++films;
            const double x = m.getSection(i)->getX();
            EXPECT_TRUE(std::fabs(x - 3 * l) < 1e-12 || std::fabs(x - 5.05 * l) < 1e-12) << x;
            EXPECT_EQ(m.getSection(i)->getFilmFlow(), 0.01);
        }
    EXPECT_EQ(films, 2);

    // A second grid places the boundaries again.
    m.init(700.0);
    EXPECT_EQ(b->getStartIndex(), a->getEndIndex() + 1);
    EXPECT_EQ(b->getEndIndex(), m.getNumberOfSections() - 1);
}

TEST(Model, TwoPassSegmentsBecomeAPairAndBack)
{
    auto& e = thermal_testing::loxLh2();
    Model m(e.nozzle.get(), 40);
    auto w = water();
    const double X = m.getExitX();
    auto* head = static_cast<RegenerativeCooling*>(m.addCoaxialShellDesign(0.002, w.get(), 0.1, false, 0.2 * X, 0.0));
    auto* twoPass = new ChannelWallDesign(true);
    twoPass->setHc(0.003, 0);
    twoPass->setA(0.002, 0);
    twoPass->setB(0.001, 0);
    twoPass->setTwoPass(true);
    twoPass->setId("A");
    m.addCooling(twoPass, 0.3 * X, 0.2 * X);
    auto* tail = static_cast<RegenerativeCooling*>(m.addCoaxialShellDesign(0.002, nullptr, 0, false, 0, 0.5 * X));
    twoPass->connectInputTo(head);
    tail->connectInputTo(twoPass);
    m.init(700.0);
    EXPECT_EQ(m.getSection(0)->getPasses(), 2);

    m.initTwoPassSegments();
    ASSERT_EQ(m.getNumberOfWallCoolings(), 4);
    auto* clone = dynamic_cast<ChannelWallDesign*>(m.getWallCooling(1));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->getId(), "A_pass1");
    EXPECT_EQ(m.getWallCooling(2), twoPass);
    // head -> A_pass1 -> A -> tail; the clone runs the way A was given, A
    // back the other way.
    EXPECT_EQ(head->getOutputConnection(), clone);
    EXPECT_EQ(clone->getInputConnection(), head);
    EXPECT_EQ(clone->getOutputConnection(), twoPass);
    EXPECT_EQ(twoPass->getInputConnection(), clone);
    EXPECT_EQ(twoPass->getOutputConnection(), tail);
    EXPECT_TRUE(clone->isOppositeFlow());
    EXPECT_FALSE(twoPass->isOppositeFlow());
    EXPECT_EQ(clone->getStartIndex(), twoPass->getStartIndex());
    EXPECT_EQ(clone->getEndIndex(), twoPass->getEndIndex());
    EXPECT_EQ(clone->getHc1(), 0.003);
    try {
        m.initTwoPassSegments();
        FAIL() << "no exception";
    } catch (const thermo::Exception& ex) {
        EXPECT_STREQ(ex.what(), "Two-Pass-Segments already initialized");
    }

    m.resetTwoPassSegments();
    ASSERT_EQ(m.getNumberOfWallCoolings(), 3);
    EXPECT_EQ(head->getOutputConnection(), twoPass);
    EXPECT_EQ(twoPass->getInputConnection(), head);
    EXPECT_TRUE(twoPass->isOppositeFlow());

    // A two-pass chain head hands the head role to its clone.
    Model h(e.nozzle.get(), 40);
    auto* A = new TubularWallDesign(w.get(), 0.1, false);
    A->setD(0.004, 80);
    A->setTwoPass(true);
    h.addCooling(A, 0, 0);
    h.init(700.0);
    h.initTwoPassSegments();
    EXPECT_EQ(h.getIndependentConvectiveCooling(0)->getId(), "loc_0_pass1");
    EXPECT_EQ(h.getNumberOfIndependentConvectiveCooling(), 1);
}

TEST(Model, RefusedInput)
{
    LogCapture log;
    auto& e = thermal_testing::loxLh2();
    for (int N : {0, -3}) {
        try {
            Model m(e.nozzle.get(), N);
            FAIL() << "no exception for N " << N;
        } catch (const thermo::Exception& ex) {
            EXPECT_EQ(ex.getType(), 0u);
        }
    }

    // An infinite-area chamber has no contraction ratio to place stations.
    auto infinite = thermal_testing::makeEngine(0);
    Model m(infinite.nozzle.get(), 20);
    try {
        m.init(700.0);
        FAIL() << "no exception";
    } catch (const thermo::Exception& ex) {
        EXPECT_STREQ(ex.what(), "Could not run thermal analysis");
    }
    EXPECT_NE(log.errors().find("Could not run thermal analysis for combustion chamber without specified nozzle inlet "
                                "conditions."),
              std::string::npos);
    EXPECT_EQ(m.getNumberOfSections(), 0);

    // A chamber not sized yet.
    auto unsized = std::make_shared<design::Chamber>(e.performance.get(), nullptr);
    design::ConicalNozzle cone(unsized);
    Model u(&cone, 20);
    EXPECT_THROW(u.init(700.0), thermo::Exception);
}

TEST(Model, ThrottledModelSolvesItsStationsOnTheThrottledChamber)
{
    auto& e = thermal_testing::loxLh2();
    Model m(e.nozzle.get(), 20, 0.7);
    m.init(700.0);
    const StagnationParameters* sp = m.getSp0();
    EXPECT_NE(sp->getPerformance(), e.performance.get());
    EXPECT_NEAR(m.getMdot(), 0.7 * e.chamber->getMdot(), 1e-12);
    // The throttled chamber runs at about 70 % of the nominal pressure; the
    // stations' pressures follow it, not the nominal chamber's.
    const double ratio = sp->getPc0() / e.performance->getChamber()->getPc_0();
    EXPECT_NEAR(ratio, 0.7, 0.05);
    Model nominal(e.nozzle.get(), 20);
    nominal.init(700.0);
    const int t = m.getThroatIdx();
    EXPECT_NEAR(m.getSection(t)->getP() / nominal.getSection(t)->getP(), ratio, 0.01 * ratio);
    EXPECT_NEAR(m.getSection(t)->getP() / sp->getPc0(), nominal.getSection(t)->getP() / nominal.getSp0()->getPc0(),
                0.01);
}

} // namespace
