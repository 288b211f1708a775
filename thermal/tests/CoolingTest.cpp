// Coolant-side heat transfer and friction, and the jacket geometries on the
// station grid of a sized LOX/LH2 chamber.
#include "LogCapture.h"
#include "ThermalTesting.h"
#include "thermal/Nozzle.h"
#include "thermal/cooling/ChannelWallDesign.h"
#include "thermal/cooling/CoaxialShellDesign.h"
#include "thermal/cooling/Coolant.h"
#include "thermal/cooling/TubularWallDesign.h"
#include "thermo/Exception.h"
#include "thermo/Mixture.h"
#include "thermo/Species.h"
#include "thermo/properties/TransportProperties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace design::thermal;
using testing_support::LogCapture;

struct Model : Nozzle {
    Model(design::Nozzle* contour, int N) : Nozzle(contour, false, N, false) {}
    using Nozzle::init;
};

// A channel jacket whose friction factors the test reads.
struct Channel : ChannelWallDesign {
    using ChannelWallDesign::ChannelWallDesign;
    using ChannelWallDesign::getEvenXi;
    using ChannelWallDesign::getXi;
};

std::unique_ptr<thermo::Mixture> coolant(const char* name, double T, double p)
{
    thermal_testing::loadDatabases();
    auto m = std::make_unique<thermo::Mixture>();
    if (T > 0)
        m->addSpecies(name, T, p, 1.0);
    else
        m->addSpecies(name, 1.0); // at the record's own state
    return m;
}

TEST(Coolant, FrictionFactors)
{
    auto& e = thermal_testing::loxLh2();
    Model model(e.nozzle.get(), 40);
    auto water = coolant("H2O(L)", 300, 5e6);
    auto* ch = new Channel(water.get(), 0.1, false);
    ch->setH(0.001);
    ch->setHc(0.003, 0);
    ch->setA(0.002, 0);
    ch->setB(0.001, 0);
    ch->setN(100);
    model.addCooling(ch, e.chamber->getLcyl() / 2, 0.0);
    model.init(700);
    const int i = ch->getStartIndex(), j = i + 1;
    const double form = ch->getFormCoefficient(&model, i, j);
    EXPECT_GT(form, 0.9);
    EXPECT_LT(form, 1.45);

    struct Case {
        double Re, hrg, de, xi; // xi without the form coefficient
    };
    const Case cases[] = {
        {99999.999, 0, 0.004, 0.017792},  // Blasius just below 1e5
        {1e5, 0, 0.004, 0.017634},        // 0.221/Re^0.237 + 0.0032
        {2319, 0, 0.004, 64.0 / 2319},    // laminar
        {2320, 0, 0.004, 0.3164 / std::pow(2320.0, 0.25)},
        {1e5, 4e-7, 0.004, 0.018399},     // rough wall, hrg/de 1e-4
    };
    for (const Case& c : cases) {
        ch->setHrg(c.hrg);
        EXPECT_NEAR(ch->getXi(&model, i, j, c.Re, c.de), form * c.xi, form * 5e-6) << c.Re << " " << c.hrg;
        if (c.hrg == 0) {
            EXPECT_DOUBLE_EQ(ch->getXi(&model, i, j, c.Re, c.de), ch->getEvenXi(&model, i, j, c.Re));
        }
    }
}

TEST(Coolant, FormTableKeepsPublishedRectangularDuctFriction)
{
    // The table's own points, clamped at both ends; the wide-duct end is
    // Shah and London's 22.48/16 for the aspect ratio 20.
    EXPECT_DOUBLE_EQ(RegenerativeCooling::formTable(-1), 1.4403);
    EXPECT_DOUBLE_EQ(RegenerativeCooling::formTable(0.0465116), 1.39545);
    EXPECT_DOUBLE_EQ(RegenerativeCooling::formTable(1.99284), 0.971652);
    EXPECT_NEAR(RegenerativeCooling::formTable(20), 22.477 / 16, 1e-3);
    EXPECT_DOUBLE_EQ(RegenerativeCooling::formTable(25), RegenerativeCooling::formTable(20));
    // Never above the parallel-plate limit 24/16.
    for (double x = 0; x <= 20; x += 0.25) EXPECT_LE(RegenerativeCooling::formTable(x), 1.5) << x;
}

TEST(Coolant, WaterCoefficientIsDittusBoelterFromThePropertyTables)
{
    auto water = coolant("H2O(L)", 300, 5e6);
    const thermo::Species& s = *water->getSpecies(0);
    const double mu = s.getInterpolatedMu(300, 5e6, false), k = s.getInterpolatedLambda(300, 5e6, false);
    const double cp = 1000 * s.getInterpolatedCp(300, 5e6, false) / s.getM();
    const double de = 0.004, area = 1e-4, mdot = 0.5;
    const double Re = mdot * de / (area * mu), Pr = cp * mu / k;
    const double alpha = 0.023 * std::pow(Re, 0.8) * std::pow(Pr, 0.4) * k / de;

    CoaxialShellDesign jacket(water.get(), 1.0, false);
    EXPECT_NEAR(jacket.getHeatTransferCoefficient(de, area, 350, 300, 5e6, mdot), alpha, 2e-3 * alpha);
    // Roughness only raises it.
    jacket.setHrg(2e-5);
    EXPECT_GT(jacket.getHeatTransferCoefficient(de, area, 350, 300, 5e6, mdot), alpha);
}

TEST(Coolant, TablesWhereTheyHoldTheStateElseOwnData)
{
    // The property tables answer wherever they hold the state; outside them
    // the species' own polynomials and transport sets, their ends included.
    for (const char* name : {"H2(L)", "H2", "H2O(L)", "CH4(L)", "RP-1", "C2H5OH(L)"}) {
        auto m = coolant(name, 0, 0);
        const thermo::Species& s = *m->getSpecies(0);
        std::vector<double> Ts = {25, 90, 300, 600, 1500};
        for (unsigned i = 0; i < s.getIntervalSize(); ++i)
            for (double T : {s.getInterval(i)->getT1(), s.getInterval(i)->getT2()})
                for (double d : {-1e-9, 0.0, 1e-9}) Ts.push_back(T * (1 + d));
        if (const auto* t = s.getTransportProperties()) {
            for (std::size_t i = 0; i < t->sizeV(); ++i)
                for (double T : {t->getVSet(i).getT1(), t->getVSet(i).getT2()})
                    for (double d : {-1e-9, 0.0, 1e-9}) Ts.push_back(T * (1 + d));
            for (std::size_t i = 0; i < t->sizeC(); ++i)
                for (double T : {t->getCSet(i).getT1(), t->getCSet(i).getT2()})
                    for (double d : {-1e-9, 0.0, 1e-9}) Ts.push_back(T * (1 + d));
        }
        const double p = 5e6;
        for (double T : Ts) {
            // What each source gives: the species' own data throw outside.
            auto own = [](auto f) {
                try {
                    return f();
                } catch (const thermo::Exception&) {
                    return std::nan("");
                }
            };
            const double cp = own([&] { return 1000 * s.Cp0(T) / s.getM(); });
            const double mu = own([&] { return s.getViscosity(T); });
            const double k = own([&] { return s.getConductivity(T); });
            using coolant::Context;
            if (s.getCpTable() && s.checkCpTable(T, p, false)) {
                EXPECT_EQ(coolant::heatCapacity(*m, T, p, Context::MARCH),
                          1000 * s.getInterpolatedCp(T, p, false) / s.getM())
                    << name << " " << T;
            } else if (!std::isnan(cp)) {
                EXPECT_EQ(coolant::heatCapacity(*m, T, p, Context::MARCH), cp) << name << " " << T;
            }
            if (s.getMuTable() && s.checkMuTable(T, p, false)) {
                EXPECT_EQ(coolant::viscosity(*m, T, p, Context::MARCH), s.getInterpolatedMu(T, p, false))
                    << name << " " << T;
            } else if (!std::isnan(mu)) {
                EXPECT_EQ(coolant::viscosity(*m, T, p, Context::MARCH), mu) << name << " " << T;
            }
            if (s.getLambdaTable() && s.checkLambdaTable(T, p, false)) {
                EXPECT_EQ(coolant::conductivity(*m, T, p), s.getInterpolatedLambda(T, p, false)) << name << " " << T;
            } else if (!std::isnan(k)) {
                EXPECT_EQ(coolant::conductivity(*m, T, p), k) << name << " " << T;
            }
        }
    }
}

// Across the ends of a liquid's own (1-bar) polynomial inside its table the
// properties are continuous: ethanol at 20 MPa on either side of 390 K, and
// every liquid with a table at the ends of each of its intervals, from low
// to high pressure.
TEST(Coolant, ContinuousAcrossTheEndsOfTheSpeciesOwnData)
{
    using coolant::Context;
    {
        auto m = coolant("C2H5OH(L)", 0, 0);
        const double below = coolant::heatCapacity(*m, 389.9, 20e6, Context::MARCH);
        const double above = coolant::heatCapacity(*m, 390.1, 20e6, Context::MARCH);
        EXPECT_NEAR(below, above, 0.002 * above);
        EXPECT_NEAR(above, 3237, 0.01 * 3237); // the table's
    }
    for (const char* name : {"H2O(L)", "N2H4(L)", "H2O2(L)", "C2H5OH(L)", "CH4(L)", "H2(L)", "RP-1", "O2(L)"}) {
        auto m = coolant(name, 0, 0);
        const thermo::Species& s = *m->getSpecies(0);
        const auto* t = s.getCpTable();
        ASSERT_NE(t, nullptr) << name;
        std::vector<double> ends;
        for (unsigned i = 0; i < s.getIntervalSize(); ++i)
            for (double T : {s.getInterval(i)->getT1(), s.getInterval(i)->getT2()}) ends.push_back(T);
        for (double T : ends)
            for (double p : {1e6, 5e6, 20e6}) {
                if (!s.checkCpTable(T - 0.05, p, false) || !s.checkCpTable(T + 0.05, p, false)) continue;
                const double a = coolant::heatCapacity(*m, T - 0.05, p, Context::MARCH);
                const double b = coolant::heatCapacity(*m, T + 0.05, p, Context::MARCH);
                // No more than the table's own change over the 0.1 K.
                const double slope = 1000.0 / s.getM() *
                                     (s.getInterpolatedCp(T + 0.05, p, false) - s.getInterpolatedCp(T - 0.05, p, false));
                EXPECT_NEAR(a, b, std::fabs(slope) + 1e-3 * b) << name << " at " << T << " K, " << p / 1e6 << " MPa";
            }
    }
}

TEST(Coolant, CorrelationByCoolant)
{
    struct Case {
        const char* name;
        double Tw, Tc, K, F;
    };
    const Case cases[] = {
        {"H2(L)", 80, 40, 0.033, std::pow(2.0, -0.57)},
        {"RP-1", 400, 400, 0.021, 1.0},
        {"CH4(L)", 200, 100, 0.0185, std::pow(2.0, -0.1)},
        {"H2O(L)", 400, 300, 0.023, 1.0},
        {"N2", 400, 200, 0.023, std::pow(2.0, -0.57)},
    };
    for (const Case& c : cases) {
        auto m = coolant(c.name, 0, 0);
        double K, F;
        coolant::correlation(*m, c.Tw, c.Tc, K, F);
        EXPECT_DOUBLE_EQ(K, c.K) << c.name;
        EXPECT_NEAR(F, c.F, 1e-12) << c.name;
    }
    // Two components: the general form whatever the names.
    auto mix = coolant("H2(L)", 0, 0);
    mix->addSpecies("CH4(L)", 1.0);
    double K, F;
    coolant::correlation(*mix, 80, 40, K, F);
    EXPECT_EQ(K, 0.023);
    EXPECT_EQ(F, 1.0);
}

TEST(Coolant, MissingPropertyDataIsAnError)
{
    LogCapture log;
    auto methanol = coolant("CH3OH(L)", 300, 5e6);
    CoaxialShellDesign jacket(methanol.get(), 1.0, false);
    try {
        jacket.getHeatTransferCoefficient(0.004, 1e-4, 350, 300, 5e6, 0.5);
        FAIL() << "no exception";
    } catch (const thermo::Exception& e) {
        EXPECT_EQ(e.getType(), 0u);
        EXPECT_STREQ(e.what(), "Could not get coolant properties");
    }
    EXPECT_NE(log.errors().find("Could not get viscosity for CH3OH(L) at T=300.000 K, p=5.000 MPa"),
              std::string::npos)
        << log.errors();
    EXPECT_THROW(coolant::density(*methanol, 300, 5e6), thermo::Exception);
    EXPECT_NE(log.errors().find("Could not get density for CH3OH(L) at T=300.000 K p=5.000 MPa"), std::string::npos);
}

TEST(Jackets, GeometryByHand)
{
    auto& e = thermal_testing::loxLh2();
    Model model(e.nozzle.get(), 40);
    auto water = coolant("H2O(L)", 300, 5e6);
    const double Lcyl = e.chamber->getLcyl();
    auto* shell = new CoaxialShellDesign(water.get(), 0.1, false);
    shell->setH(0.001);
    shell->setHc(0.002);
    auto* tubes = new TubularWallDesign(water.get(), 0.1, false);
    tubes->setH(0.0005);
    tubes->setD(0.01, 60);
    auto* channels = new ChannelWallDesign(water.get(), 0.1, false);
    channels->setH(0.001);
    channels->setHc(0.003, 0);
    channels->setA(0.002, 0.002);
    channels->setB(0.001, 0.001);
    model.addCooling(shell, Lcyl / 4, 0.0);
    model.addCooling(tubes, Lcyl / 4, Lcyl / 4);
    model.addCooling(channels, Lcyl / 4, Lcyl / 2);
    model.init(700);
    for (RegenerativeCooling* s : {static_cast<RegenerativeCooling*>(shell), static_cast<RegenerativeCooling*>(tubes),
                                   static_cast<RegenerativeCooling*>(channels)})
        s->init(&model);

    const double r = model.getSection(0)->getR(); // the cylinder
    struct Row {
        RegenerativeCooling* jacket;
        double area, de, fin; // fin coefficient at alpha 20000 W/(m^2 K), lambda 300 W/(m K)
    };
    // Coaxial shell: the annulus outside the wall.
    const double rs = r + 0.001, hc = 0.002;
    const Row shellRow{shell, M_PI * (2 * rs * hc + hc * hc), 2 * hc, 1.0};
    // Tubes: 60 of 10 mm on the wall; they just touch at g = 2 pi r / (n -
    // pi) < d, so they are squeezed sideways to g and grow radially.
    const double g = 2 * M_PI * r / (60 - M_PI), tw = 0.001, d = 0.01;
    const double s = M_PI * (d - g) / 2, A1 = M_PI * (g - tw) * (g - tw) / 4 + s * (g - tw);
    const double v = g - tw, B = M_PI * (g - tw) / 4 + s + v / 2;
    const double mt = std::sqrt(2 * 20000 * tw / 300) / tw * B;
    const Row tubeRow{tubes, 60 * A1, 4 * A1 / (M_PI * (d - tw)), (2 * B * std::tanh(mt) / mt + v) / (tw + v)};
    // Channels: as many 2 mm channels with 1 mm fins as the circumference at
    // the wall's outer face takes; with the fins given the channels widen to
    // fill it.
    const double c = 2 * M_PI * (r + 0.001);
    const int n = int(std::floor(c / 0.003));
    const double b = 0.001, hch = 0.003, a = c / n - b;
    const double mc = hch * std::sqrt(2 * 20000 / (300 * b));
    const Row channelRow{channels, n * a * hch, 2 * a * hch / (hch + a), (2 * hch * std::tanh(mc) / mc + a) / (b + a)};
    EXPECT_EQ(channels->getN(), n);
    EXPECT_EQ(channels->getChannelType(), ChannelWallDesign::FIN_WIDTH);

    for (const Row& row : {shellRow, tubeRow, channelRow}) {
        RegenerativeCooling* j = row.jacket;
        j->setLambda(300);
        const int i = j->getStartIndex();
        ASSERT_NEAR(model.getSection(i)->getR(), r, 1e-12);
        EXPECT_NEAR(j->getFlowArea(&model, i), row.area, 1e-9 * row.area) << j->getId();
        EXPECT_NEAR(j->getEquivalentDiameter(&model, i), row.de, 1e-9 * row.de) << j->getId();
        EXPECT_NEAR(j->getRibbingCoefficient(&model, i, i, 600, 20000), row.fin, 1e-9 * row.fin) << j->getId();
        EXPECT_EQ(j->getSinGamma(&model, i, -1), 1.0);
    }
    EXPECT_EQ(shell->getFormCoefficient(&model, 0, 1), 1.5);
}

TEST(Jackets, HelicalChannelsThroughTheThroat)
{
    auto& e = thermal_testing::loxLh2();
    auto water = coolant("H2O(L)", 300, 5e6);
    const double Lc = e.chamber->getLc();
    struct Case {
        double sinGamma;
    };
    for (double sinGamma : {1.0, 0.5}) {
        Model model(e.nozzle.get(), 40);
        auto* ch = new ChannelWallDesign(water.get(), 0.1, false);
        ch->setH(0.001);
        ch->setHc(0.003, 0.004);
        ch->setA(0.003, 0.004);
        ch->setB(0.001, 0.0015);
        ch->setAmin(0.0015, -1);
        ch->setBmin(0.001, -1);
        ch->setGamma(std::asin(sinGamma));
        model.addCooling(ch, 0.1, Lc - 0.05);
        model.init(700);
        ch->init(&model);
        ASSERT_EQ(ch->getControlStation(), model.getThroatIdx());
        const double rs = model.getSection(ch->getStartIndex())->getR();
        const double re = model.getSection(ch->getEndIndex())->getR();
        const double rt = model.getSection(model.getThroatIdx())->getR();
        auto fit = [](double r, double w) { return std::floor(2 * M_PI * (r + 0.001) / w); };
        // The helix sine enters the count once.
        const int n = int(sinGamma * std::min({fit(rs, 0.004), fit(re, 0.0055), fit(rt, 0.0025)}));
        EXPECT_EQ(ch->getN(), n) << sinGamma;
        // The missing control height is the mean of the ends.
        EXPECT_DOUBLE_EQ(ch->getHcmin(), 0.0035);
        ChannelParameters p;
        ch->getChannelParameters(&model, model.getThroatIdx(), p);
        EXPECT_NEAR(p.b, 0.001, 1e-12);
        EXPECT_NEAR(p.a, sinGamma * 2 * M_PI * (rt + 0.001) / n - 0.001, 1e-12);
        EXPECT_DOUBLE_EQ(ch->getSinGamma(&model, 0, -1), sinGamma);
    }
}

// Helical tubes are round: n tubes of outer diameter d wound on the wall of
// radius r cover the share n d / (2 pi (r + d/2)) of the circumference at
// their centres (the sine of the helix angle), each has the inner diameter
// d - 2h as hydraulic diameter and the bundle the flow area n pi (d - 2h)^2 / 4.
// Tubes that just fill the circumference, d = 2 pi r / (n - pi) (as the
// jacket design lays them), are at sine 1, however the division rounds.
TEST(Jackets, HelicalTubesByHand)
{
    LogCapture log;
    auto& e = thermal_testing::loxLh2();
    auto water = coolant("H2O(L)", 300, 5e6);
    Model model(e.nozzle.get(), 40);
    auto* tubes = new TubularWallDesign(water.get(), 0.1, false);
    const double h = 0.0004, tw = 2 * h;
    tubes->setH(h);
    tubes->setHelix(true);
    model.addCooling(tubes, e.chamber->getLcyl() / 2, 0.0);
    model.init(700);
    tubes->init(&model);
    const int i = tubes->getStartIndex();
    const double r = model.getSection(i)->getR();
    ASSERT_NEAR(r, e.chamber->getDc() / 2, 1e-12);

    struct Case {
        int n;
        double d;
    };
    auto fill = [r](int n) { return 2 * M_PI * r / (n - M_PI); };
    // Bundles with gaps between the turns, then bundles that fill the wall.
    std::vector<Case> cases{{60, 0.5 * fill(60)}, {120, 0.9 * fill(120)}, {30, 0.004}};
    int roundedAbove = 0;
    for (int n = 40; n <= 400; ++n) {
        const double d = fill(n);
        cases.push_back({n, d});
        if (n * d / (2 * M_PI * (r + d / 2)) > 1.0) ++roundedAbove;
    }
    // The table holds bundles whose sine the plain division puts above 1.
    EXPECT_GT(roundedAbove, 10);
    for (const Case& c : cases) {
        tubes->setD(c.d, c.n);
        const double share = c.n * c.d / (2 * M_PI * (r + c.d / 2));
        const double area = c.n * M_PI * (c.d - tw) * (c.d - tw) / 4;
        for (int j : {-1, i + 1}) {
            EXPECT_NEAR(tubes->getSinGamma(&model, i, j), share, 1e-12) << c.n;
            EXPECT_LE(tubes->getSinGamma(&model, i, j), 1.0) << c.n;
        }
        ASSERT_NO_THROW(tubes->getFlowArea(&model, i)) << c.n;
        EXPECT_NEAR(tubes->getFlowArea(&model, i), area, 1e-12 * area) << c.n;
        EXPECT_NEAR(tubes->getEquivalentDiameter(&model, i), c.d - tw, 1e-12) << c.n;
        EXPECT_EQ(tubes->getFormCoefficient(&model, i, i + 1), 1.0);
    }

    // One percent more than fill the circumference overlap: refused.
    tubes->setD(1.01 * fill(180), 180);
    EXPECT_GT(tubes->getSinGamma(&model, i, -1), 1.001);
    try {
        tubes->getFlowArea(&model, i);
        FAIL() << "no exception";
    } catch (const thermo::Exception& ex) {
        EXPECT_EQ(std::string(ex.what()).rfind("Invalid tube cross-section geometry in segment ", 0), 0u) << ex.what();
        EXPECT_NE(std::string(ex.what()).find("too large number of tubes"), std::string::npos) << ex.what();
    }
    EXPECT_NE(log.errors().find("too large number of tubes"), std::string::npos) << log.errors();
}

TEST(Jackets, ImpossibleGeometriesAreRefused)
{
    LogCapture log;
    auto& e = thermal_testing::loxLh2();
    auto water = coolant("H2O(L)", 300, 5e6);
    Model model(e.nozzle.get(), 40);
    auto* wide = new ChannelWallDesign(water.get(), 0.1, false);
    wide->setH(0.001);
    wide->setHc(0.003, 0);
    wide->setA(0.5, 0.5); // no channel of 0.5 m fits
    wide->setB(0.5, 0.5);
    wide->setId("wide");
    auto* thin = new TubularWallDesign(water.get(), 0.1, false);
    thin->setId("thin");
    thin->setH(0.0005);
    thin->setD(0.005, 60); // 60 tubes of 5 mm cannot touch around the wall
    model.addCooling(wide, 0.05, 0.0);
    model.addCooling(thin, 0.05, 0.1);
    model.init(700);
    try {
        wide->init(&model);
        FAIL() << "no exception";
    } catch (const thermo::Exception& ex) {
        EXPECT_STREQ(ex.what(), "Invalid configuration of channel wall jacket in segment wide: no channel fits the "
                                "circumference");
    }
    try {
        thin->getFlowArea(&model, thin->getStartIndex());
        FAIL() << "no exception";
    } catch (const thermo::Exception& ex) {
        EXPECT_STREQ(ex.what(), "Invalid tube cross-section geometry in segment thin at x=100.00 mm: too small tube "
                                "diameter or the number of tubes");
    }
    EXPECT_NE(log.errors().find("too small tube diameter or the number of tubes"), std::string::npos) << log.errors();
}

} // namespace
