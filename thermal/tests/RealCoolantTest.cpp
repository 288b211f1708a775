// The coolant side on real properties: a property taken outside its table
// is said once; the march holds Bernoulli's and Rayleigh's closed forms; a
// jacket that cannot pass its flow stops where it chokes, a liquid where it
// boils, a jacket without flow before the solve; and a film above its critical pressure is never carried as a liquid past
// the critical temperature.
#include "LogCapture.h"
#include "ThermalTesting.h"
#include "math/interpolation/Interpolation.h"
#include "math/interpolation/Interpolation2D.h"
#include "thermal/Nozzle.h"
#include "thermal/NozzleSection.h"
#include "thermal/WallContour.h"
#include "thermal/cooling/ChannelWallDesign.h"
#include "thermal/cooling/CoaxialShellDesign.h"
#include "thermal/cooling/Coolant.h"
#include "thermo/Database.h"
#include "thermo/Exception.h"
#include "thermo/Mixture.h"
#include "thermo/Species.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace design::thermal;
using testing_support::LogCapture;

// A shell of the gap (m) from the injector over the length (m), the rest
// of the nozzle radiation-cooled.
CoaxialShellDesign* shellOf(Nozzle& m, thermo::Mixture& coolant, double flow, double gap, double length)
{
    auto* shell = static_cast<CoaxialShellDesign*>(m.addCoaxialShellDesign(gap, &coolant, flow, false, length, 0));
    shell->setH(0.001);
    shell->setLambda(350);
    shell->setId("shell");
    m.fillGapsWithRadiativeCooling(0.002, 80, 0.85);
    return shell;
}

// A shell over the chamber up to the throat.
CoaxialShellDesign* shellOverTheChamber(Nozzle& m, thermo::Mixture& coolant, double flow)
{
    return shellOf(m, coolant, flow, 0.002, thermal_testing::loxLh2().chamber->getLc());
}

// The friction of a shell's step to its result k (total mass flow mdot),
// summed over fine pieces along the wall's own contour between the two
// stations: each piece over its chord, through the shell's cross-section at
// its middle, at the coolant state taken linear between the stations' (the
// trapezoid of the two ends' friction in the limit of a straight, even
// step).
double stepFriction(CoaxialShellDesign& shell, Nozzle& m, thermo::Mixture& coolant, double mdot, int k)
{
    constexpr int PIECES = 256;
    const int j = shell.getStartIndex() + k;
    const NozzleSection& a = *m.getSection(j - 1);
    const NozzleSection& b = *m.getSection(j);
    auto passage = shell.getPassage(&m, j, j - 1);
    auto radius = [&](double t) { return wallRadius(*m.getNozzle(), a.getX() + (b.getX() - a.getX()) * t, false); };
    double sum = 0;
    for (int q = 0; q < PIECES; ++q) {
        const double t0 = double(q) / PIECES, t1 = double(q + 1) / PIECES, t = (t0 + t1) / 2.0;
        const double x = a.getX() + (b.getX() - a.getX()) * t;
        const auto section = shell.getCrossSection(&m, j, radius(t), x);
        passage.de = section.de;
        passage.area = section.area;
        passage.length = std::hypot((b.getX() - a.getX()) / PIECES, radius(t1) - radius(t0));
        auto lerp = [&](double u, double v) { return u + (v - u) * t; };
        const double T = lerp(shell.getTc(k - 1), shell.getTc(k)), p = lerp(shell.getPc(k - 1), shell.getPc(k));
        const double rho = lerp(shell.getRhoc(k - 1), shell.getRhoc(k));
        sum += shell.getFrictionDrop(passage, mdot, rho, coolant::viscosity(coolant, T, p, coolant::Context::MARCH));
    }
    return sum;
}

// That shell on a model of 20 stations, its coolant one species entering at
// (T, p).
struct ShellModel {
    Nozzle m;
    thermo::Mixture coolant;
    CoaxialShellDesign* shell;
    ShellModel(const char* species, double T, double p, double flow)
        : m(thermal_testing::loxLh2().nozzle.get(), false, 20, false)
    {
        coolant.addSpecies(species, T, p, 1.0);
        shell = shellOverTheChamber(m, coolant, flow);
    }
};

TEST(OutsideTables, SaidOncePerSpeciesWithTheStatesAskedAndTheTablesRange)
{
    LogCapture log;
    // Kerosene fed above the top pressure of its tables.
    ShellModel rp1("RP-1", 300.0, 45e6, 0.35);
    Nozzle& m = rp1.m;
    CoaxialShellDesign* shell = rp1.shell;
    m.solve(700, 0.05, true, false, false);
    const thermo::Species& s = *rp1.coolant.getSpecies(0);
    const auto* t = s.getRhoTable();
    ASSERT_NE(t, nullptr);
    ASSERT_GT(shell->getCoolantOutputP(), t->getMaxY());

    const auto notes = m.getPropertiesOutsideTables();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].species, "RP-1");
    EXPECT_EQ(notes[0].askedPmax, 45e6);
    // The span asked covers the march from inlet to outlet (and the states
    // of the steps' iterations and of the wall-side coefficient).
    EXPECT_LE(notes[0].askedPmin, shell->getCoolantOutputP());
    EXPECT_GT(notes[0].askedPmin, t->getMaxY());
    EXPECT_EQ(notes[0].askedTmin, 300.0);
    EXPECT_GE(notes[0].askedTmax, shell->getCoolantOutputT());
    EXPECT_EQ(notes[0].heldTmin, t->getMinX());
    EXPECT_EQ(notes[0].heldTmax, t->getMaxX());
    EXPECT_EQ(notes[0].heldPmin, t->getMinY());
    EXPECT_EQ(notes[0].heldPmax, t->getMaxY());
    // Hundreds of look-ups, one line, once the solve has ended.
    EXPECT_EQ(LogCapture::count(log.warnings(), "Coolant properties taken outside their tables"), 1u) << log.warnings();
    EXPECT_NE(log.warnings().find("RP-1: T "), std::string::npos);

    // A coolant that stays inside its tables leaves nothing to say, and a
    // new solve forgets the last one's notes.
    ShellModel water("H2O(L)", 300.0, 10e6, 2.0);
    water.m.solve(700, 0.05, true, false, false);
    EXPECT_TRUE(water.m.getPropertiesOutsideTables().empty());
}

// A wall conductivity asked outside its table is taken at the table's
// nearest end, and said: in the solve's record, with the segment, the
// temperatures asked and the table's range, and once in the log.
TEST(OutsideTables, WallConductivityIsNotedWithItsSegment)
{
    LogCapture log;
    ShellModel water("H2O(L)", 300.0, 10e6, 2.0);
    Nozzle& m = water.m;
    CoaxialShellDesign* shell = water.shell;
    // A copper-like table over 500 to 600 K only; the wall runs hotter
    // near the throat.
    double T[] = {500.0, 600.0}, k[] = {360.0, 350.0};
    shell->setLambda(T, k, 2);
    m.solve(700, 0.05, true, false, false);
    const auto walls = m.getWallClamps();
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_EQ(walls[0].kind, coolant::WallClamp::CONDUCTIVITY);
    EXPECT_EQ(walls[0].segment, "shell");
    EXPECT_GT(walls[0].askedMax, 600.0);
    EXPECT_EQ(walls[0].heldMin, 500.0);
    EXPECT_EQ(walls[0].heldMax, 600.0);
    EXPECT_GT(walls[0].stations, 0);
    EXPECT_EQ(LogCapture::count(log.warnings(), "Wall values pulled into range: wall of segment shell: conductivity"),
              1u)
        << log.warnings();
    // The coolant stayed inside its tables: nothing else to say.
    EXPECT_TRUE(m.getPropertiesOutsideTables().empty());
}

// Helium with the density of the ideal gas in a table, from 100 to 2000 K
// and 0.01 to 40 MPa; its heat capacity and transport properties are its
// own.
struct IdealHelium {
    thermo::Species* s;
    std::unique_ptr<thermo::Species::Table2D> kept;
    IdealHelium()
    {
        thermal_testing::loadDatabases();
        s = thermo::Database::getInstance()->findForUpdate("He");
        if (s->getRhoTable()) kept = std::make_unique<thermo::Species::Table2D>(*s->getRhoTable());
        std::vector<double> T, p = {1e4, 1e5, 1e6, 3e6, 1e7, 4e7}, rho;
        for (double t = 100; t <= 2000; t += 10) T.push_back(t);
        for (double t : T)
            for (double q : p) rho.push_back(q * s->getM() * 1e-3 / (8.314462618 * t));
        s->setRhoTable(new thermo::Species::Table2D(T.size(), T.data(), p.size(), p.data(), rho.data()));
    }
    // The shared database's helium as it was, for the tests that follow.
    ~IdealHelium() { s->setRhoTable(kept ? new thermo::Species::Table2D(*kept) : nullptr); }
};

// A jacket over the chamber up to the throat, passages of about 2 mm: the
// shell of a 2 mm gap, round tubes that fill the wall (3 mm at the throat), or
// 2 by 2 mm channels.
enum class Kind { SHELL, TUBES, CHANNELS };

RegenerativeCooling* jacketOverTheChamber(Nozzle& m, Kind kind, thermo::Mixture& coolant, double flow)
{
    auto& e = thermal_testing::loxLh2();
    const double length = e.chamber->getLc();
    WallCooling* w = nullptr;
    if (kind == Kind::SHELL) {
        w = m.addCoaxialShellDesign(0.002, &coolant, flow, false, length, 0);
    } else if (kind == Kind::TUBES) {
        const int n = int(M_PI * e.chamber->getDt() / 0.003 + M_PI);
        w = m.addTubularWallDesign(0, n, &coolant, flow, false, length, 0);
    } else {
        auto* c = static_cast<ChannelWallDesign*>(
            m.addChannelWallDesign(0.002, 0.002, 0.002, 0.002, &coolant, flow, false, length, 0));
        c->setN(int(M_PI * e.chamber->getDt() / 0.004));
        w = c;
    }
    w->setH(kind == Kind::TUBES ? 0.0003 : 0.001);
    w->setLambda(350);
    w->setId("jacket");
    m.fillGapsWithRadiativeCooling(0.002, 80, 0.85);
    return static_cast<RegenerativeCooling*>(w);
}

const char* nameOf(Kind k) { return k == Kind::SHELL ? "shell" : k == Kind::TUBES ? "tubes" : "channels"; }

// The message a failed solve gives, empty when it solves.
std::string failureOf(Nozzle& m)
{
    try {
        m.solve(700, 0.05, true, false, false);
    } catch (const thermo::Exception& ex) {
        return ex.what();
    }
    return "";
}

TEST(Jacket, ThatCannotPassItsFlowStopsWhereItChokesInEveryKind)
{
    const IdealHelium helium;
    auto& e = thermal_testing::loxLh2();
    struct Case {
        Kind kind;
        double flow; // of the chamber flow
        bool passes;
    };
    const Case cases[] = {{Kind::SHELL, 0.1, true},    {Kind::SHELL, 0.6, false}, {Kind::TUBES, 0.08, true},
                          {Kind::TUBES, 0.6, false},    {Kind::CHANNELS, 0.02, true},
                          {Kind::CHANNELS, 0.2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.kind)) + " at " + std::to_string(c.flow));
        LogCapture log;
        Nozzle m(e.nozzle.get(), false, 20, false);
        thermo::Mixture gas;
        gas.addSpecies("He", 300.0, 10e6, 1.0);
        RegenerativeCooling* jacket = jacketOverTheChamber(m, c.kind, gas, c.flow);
        const std::string failure = failureOf(m);
        if (c.passes) {
            ASSERT_EQ(failure, "");
            // A march that settles is subsonic: every station's velocity is
            // below the isothermal sound speed sqrt(p / rho), and the
            // pressure falls along the flow.
            for (std::size_t k = 0; k < jacket->getNumberOfResults(); ++k) {
                const int i = int(k);
                EXPECT_LT(jacket->getWc(i), std::sqrt(jacket->getPc(i) / jacket->getRhoc(i))) << k;
                if (k > 0) {
                    EXPECT_LT(jacket->getPc(i), jacket->getPc(i - 1)) << k;
                }
            }
            continue;
        }
        // Named as a choke, where it happens, and never as a pressure
        // below nought.
        EXPECT_NE(failure.find("Coolant flow choked in cooling jacket in segment jacket at station "),
                  std::string::npos)
            << failure;
        EXPECT_NE(failure.find(" mm)"), std::string::npos) << failure;
        EXPECT_EQ(failure.find("Negative pressure"), std::string::npos) << failure;
    }
}

// Water, nearly unheated at its large flow, through a shell over the chamber
// that narrows to the throat and widens again behind it: the static pressure
// falls by Bernoulli's 1/2 rho (w^2 - w0^2) beside the friction, and comes
// back where the area does.
TEST(Jacket, LiquidThroughANarrowingAndWideningPassageFollowsBernoulli)
{
    auto& e = thermal_testing::loxLh2();
    Nozzle m(e.nozzle.get(), false, 20, false);
    thermo::Mixture water;
    water.addSpecies("H2O(L)", 300.0, 10e6, 1.0);
    CoaxialShellDesign* shell = shellOf(m, water, 2.0, 0.003, e.chamber->getLc() + 1.5 * e.chamber->getDt());
    ASSERT_EQ(failureOf(m), "");

    const double mdot = m.getMdot() * 2.0;
    const int first = shell->getStartIndex(), n = int(shell->getNumberOfResults());
    // The friction of each step at its downstream state, summed from the
    // inlet.
    std::vector<double> friction(std::size_t(n), 0.0);
    for (int k = 1; k < n; ++k)
        friction[std::size_t(k)] = friction[std::size_t(k - 1)] + stepFriction(*shell, m, water, mdot, k);
    auto dynamic = [&](int k) { return 0.5 * shell->getRhoc(k) * shell->getWc(k) * shell->getWc(k); };
    const int throat = m.getThroatIdx() - first;
    ASSERT_GT(throat, 1);
    ASSERT_LT(throat, n - 2);
    EXPECT_GT(shell->getRhoc(n - 1), 0.98 * shell->getRhoc(0)); // nearly incompressible
    EXPECT_GT(shell->getWc(throat), 1.3 * shell->getWc(0));
    int rises = 0;
    for (int k = 1; k < n; ++k) {
        // Bernoulli from the inlet, to 1 % of the dynamic pressure at the
        // station and 2 % of the friction so far (the march settles the
        // temperature, and with it the viscosity, to 1 %).
        const double bernoulli = dynamic(k) - dynamic(0);
        const double dropped = shell->getPc(0) - shell->getPc(k) - friction[std::size_t(k)];
        EXPECT_NEAR(dropped, bernoulli, 0.01 * dynamic(k) + 0.02 * friction[std::size_t(k)])
            << "station " << k << " of " << n << ", throat " << throat;
        if (shell->getPc(k) > shell->getPc(k - 1)) ++rises;
    }
    // Behind the throat the widening passage gives the pressure back faster
    // than the friction takes it: those steps rise, and they settle.
    EXPECT_GT(rises, 0);
}

// Helium heated in the shell over the chamber's cylinder, of one flow area:
// Rayleigh's line, p + G^2 / rho, is held beside the friction, whatever the
// density falls to.
TEST(Jacket, HeatedGasInAnEvenPassageFollowsRayleigh)
{
    const IdealHelium helium;
    auto& e = thermal_testing::loxLh2();
    Nozzle m(e.nozzle.get(), false, 40, false);
    thermo::Mixture gas;
    gas.addSpecies("He", 300.0, 10e6, 1.0);
    ASSERT_GT(e.chamber->getLcyl(), 0.05);
    CoaxialShellDesign* shell = shellOf(m, gas, 0.03, 0.0015, e.chamber->getLcyl());
    ASSERT_EQ(failureOf(m), "");

    const double mdot = m.getMdot() * 0.03;
    const int n = int(shell->getNumberOfResults());
    ASSERT_GT(n, 3);
    const double G = shell->getRhoc(0) * shell->getWc(0);
    double friction = 0;
    for (int k = 1; k < n; ++k) {
        friction += stepFriction(*shell, m, gas, mdot, k);
        EXPECT_NEAR(shell->getRhoc(k) * shell->getWc(k), G, 1e-9 * G) << k; // one flow area
        const double momentum = G * G * (1.0 / shell->getRhoc(k) - 1.0 / shell->getRhoc(0));
        EXPECT_NEAR(shell->getPc(0) - shell->getPc(k) - friction, momentum, 0.01 * momentum + 1e-3 * friction) << k;
    }
    // The gas has thinned enough for the acceleration to count.
    EXPECT_LT(shell->getRhoc(n - 1), 0.7 * shell->getRhoc(0));
}

// A liquid below its critical pressure boils where it reaches the boiling
// point of its pressure, and the march stops saying where; above the
// critical pressure it heats on.
TEST(Jacket, LiquidBelowItsCriticalPressureBoilsAtItsBoilingPoint)
{
    auto& e = thermal_testing::loxLh2();
    struct Case {
        double p;
        bool boils;
    };
    for (const Case c : {Case{2.5e6, true}, Case{12e6, false}}) {
        SCOPED_TRACE(c.p);
        LogCapture log;
        Nozzle m(e.nozzle.get(), false, 20, false);
        thermo::Mixture methane;
        methane.addSpecies("CH4(L)", 120.0, c.p, 1.0);
        jacketOverTheChamber(m, Kind::SHELL, methane, 0.15);
        const std::string failure = failureOf(m);
        if (!c.boils) {
            EXPECT_EQ(failure.find("boils"), std::string::npos) << failure;
            continue;
        }
        EXPECT_NE(failure.find("Coolant boils in cooling jacket in segment jacket at station "), std::string::npos)
            << failure;
        // The state it stops at, and the boiling point of that pressure.
        double T = 0, p = 0, Ts = 0;
        const std::size_t at = failure.find(" mm): ");
        ASSERT_NE(at, std::string::npos) << failure;
        ASSERT_EQ(std::sscanf(failure.c_str() + at, " mm): %lf K at %lf MPa, boiling point %lf K", &T, &p, &Ts), 3)
            << failure;
        const thermo::Species& s = *methane.getSpecies(0);
        EXPECT_NEAR(Ts, s.getInterpolatedTs(p * 1e6), 0.01);
        EXPECT_GE(T, Ts - 0.01);
        EXPECT_LT(T, Ts + 20.0);
        EXPECT_LT(p * 1e6, c.p);
        EXPECT_NE(log.errors().find("Coolant boils in cooling jacket"), std::string::npos);
    }
}

// No flow through a jacket that takes its own coolant is refused before the
// solve, naming the segment.
TEST(Jacket, WithoutFlowIsRefusedBeforeTheSolve)
{
    auto& e = thermal_testing::loxLh2();
    for (const double flow : {0.0, -0.1}) {
        LogCapture log;
        Nozzle m(e.nozzle.get(), false, 20, false);
        thermo::Mixture water;
        water.addSpecies("H2O(L)", 300.0, 10e6, 1.0);
        jacketOverTheChamber(m, Kind::CHANNELS, water, flow);
        const std::string failure = failureOf(m);
        EXPECT_EQ(failure.rfind("No coolant flow in cooling segment jacket: its relative mass flow rate is ", 0), 0u)
            << failure;
        EXPECT_EQ(m.getNumberOfPasses(), 0) << flow;
    }
}

// Propane whose saturation tables reach the critical point (369.89 K,
// 4.2512 MPa): at and above the critical pressure the saturation
// temperature is the critical one and the heat of vaporization 0.
struct CriticalPropane {
    thermo::Species* s;
    std::shared_ptr<const thermo::Species::Table1D> ts, qs;
    CriticalPropane()
    {
        thermal_testing::loadDatabases();
        s = thermo::Database::getInstance()->findForUpdate("C3H8(L)");
        auto copy = [](const thermo::Species::Table1D* t) {
            return std::make_shared<thermo::Species::Table1D>(t->getXData().size(), t->getXData().data(),
                                                              t->getYData().data());
        };
        ts = copy(s->getTsTable());
        qs = copy(s->getQsTable());
        const double p[] = {0.1e6, 1e6, 3e6, 4.2512e6, 10e6, 40e6};
        const double T[] = {231.0, 299.4, 353.6, 369.89, 369.89, 369.89};
        const double Tq[] = {231.0, 299.4, 353.6, 369.89};
        const double Q[] = {426e3, 333e3, 210e3, 0};
        s->setTsTable(new thermo::Species::Table1D(6, p, T));
        s->setQsTable(new thermo::Species::Table1D(4, Tq, Q));
    }
    ~CriticalPropane()
    {
        s->setTsTable(new thermo::Species::Table1D(ts->getXData().size(), ts->getXData().data(), ts->getYData().data()));
        s->setQsTable(new thermo::Species::Table1D(qs->getXData().size(), qs->getXData().data(), qs->getYData().data()));
    }
};

// A radiation-cooled chamber with a film of the liquid at T (7 MPa) let in
// 20 mm from the injector, flow the share of the chamber's.
std::unique_ptr<Nozzle> filmOnly(const char* liquid, double T, double flow)
{
    auto& e = thermal_testing::loxLh2();
    auto m = std::make_unique<Nozzle>(e.nozzle.get(), false, 40, false);
    thermo::Mixture film;
    film.addSpecies(liquid, T, 7e6, 1.0);
    m->addFilmCoolingSlot(&film, flow, 0.02);
    m->fillGapsWithRadiativeCooling(0.002, 80, 0.85);
    return m;
}

TEST(Film, AboveItsCriticalPressureNoLiquidPassesTheCriticalTemperature)
{
    CriticalPropane propane;
    auto film = filmOnly("C3H8(L)", 240.0, 0.05);
    Nozzle& m = *film;
    m.solve(700, 0.05, false, true, false);

    const double Tc = 369.89, pc = 4.2512e6;
    int liquid = 0, gone = 0;
    for (int i = 0; i < m.getNumberOfSections(); ++i) {
        const NozzleSection& s = *m.getSection(i);
        if (s.getX() < 0.02 || s.getP() < pc) continue;
        if (s.getFilmT() > 0) {
            ++liquid;
            EXPECT_LT(s.getFilmT(), Tc) << "station " << i << " at " << s.getX() << " m carries liquid";
        } else if (s.getNumberOfLayers() > 0) {
            ++gone;
        }
    }
    // The film is heated as a liquid for a while and then is vapour.
    EXPECT_GT(liquid, 0);
    EXPECT_GT(gone, 0);
}

// A cryogen's film turns into vapour far below the temperatures its gas's
// data begin at: the run stops saying so, not with a bare "Invalid
// temperature".
TEST(Film, VapourBelowItsGasDataIsNamed)
{
    LogCapture log;
    auto m = filmOnly("H2(L)", 25.0, 0.02);
    try {
        m->solve(700, 0.05, false, true, false);
        FAIL() << "no exception";
    } catch (const thermo::Exception& ex) {
        EXPECT_EQ(std::string(ex.what()).rfind("Film cooling: the vapour of H2 from the film slot at 20.00 mm forms at ", 0),
                  0u)
            << ex.what();
        EXPECT_NE(std::string(ex.what()).find("outside the temperatures its data hold (200.00 to"), std::string::npos)
            << ex.what();
    }
}

} // namespace
