// The coolant side on real properties: a property taken outside its table
// is said once, a jacket that cannot pass its flow stops where it chokes,
// and a film above its critical pressure is never carried as a liquid past
// the critical temperature.
#include "LogCapture.h"
#include "ThermalTesting.h"
#include "math/interpolation/Interpolation.h"
#include "math/interpolation/Interpolation2D.h"
#include "thermal/Nozzle.h"
#include "thermal/cooling/CoaxialShellDesign.h"
#include "thermo/Database.h"
#include "thermo/Exception.h"
#include "thermo/Mixture.h"
#include "thermo/Species.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace design::thermal;
using testing_support::LogCapture;

// A shell over the chamber up to the throat, the nozzle radiation-cooled.
CoaxialShellDesign* shellOverTheChamber(Nozzle& m, thermo::Mixture& coolant, double flow)
{
    auto& e = thermal_testing::loxLh2();
    auto* shell = static_cast<CoaxialShellDesign*>(
        m.addCoaxialShellDesign(0.002, &coolant, flow, false, e.chamber->getLc(), 0));
    shell->setH(0.001);
    shell->setLambda(350);
    shell->setId("shell");
    m.fillGapsWithRadiativeCooling(0.002, 80, 0.85);
    return shell;
}

TEST(OutsideTables, SaidOncePerSpeciesWithTheStatesAskedAndTheTablesRange)
{
    LogCapture log;
    auto& e = thermal_testing::loxLh2();
    Nozzle m(e.nozzle.get(), false, 20, false);
    thermo::Mixture rp1;
    // Kerosene fed above the top pressure of its tables.
    rp1.addSpecies("RP-1", 300.0, 45e6, 1.0);
    CoaxialShellDesign* shell = shellOverTheChamber(m, rp1, 0.35);
    m.solve(700, 0.05, true, false, false);
    const thermo::Species& s = *rp1.getSpecies(0);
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
    thermo::Mixture water;
    water.addSpecies("H2O(L)", 300.0, 10e6, 1.0);
    Nozzle w(e.nozzle.get(), false, 20, false);
    shellOverTheChamber(w, water, 2.0);
    w.solve(700, 0.05, true, false, false);
    EXPECT_TRUE(w.getPropertiesOutsideTables().empty());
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

TEST(Jacket, ThatCannotPassItsFlowStopsWhereItChokes)
{
    const IdealHelium helium;
    const thermo::Species& he = *helium.s;
    auto& e = thermal_testing::loxLh2();
    struct Case {
        double flow; // of the chamber flow
        bool passes;
    };
    for (const Case c : {Case{0.15, true}, Case{0.6, false}}) {
        LogCapture log;
        Nozzle m(e.nozzle.get(), false, 20, false);
        thermo::Mixture gas;
        gas.addSpecies("He", 300.0, 10e6, 1.0);
        CoaxialShellDesign* shell = shellOverTheChamber(m, gas, c.flow);
        if (c.passes) {
            ASSERT_NO_THROW(m.solve(700, 0.05, true, false, false)) << c.flow;
            // A march that settles is subsonic: every station's velocity is
            // below the isothermal sound speed sqrt(p / rho), and the
            // pressure falls along the flow.
            for (std::size_t k = 0; k < shell->getNumberOfResults(); ++k) {
                const int i = int(k);
                EXPECT_LT(shell->getWc(i), std::sqrt(shell->getPc(i) / shell->getRhoc(i))) << k;
                if (k > 0) EXPECT_LT(shell->getPc(i), shell->getPc(i - 1)) << k;
            }
            EXPECT_EQ(he.getName(), "He");
            continue;
        }
        try {
            m.solve(700, 0.05, true, false, false);
            FAIL() << "a choked jacket gave a result";
        } catch (const thermo::Exception& ex) {
            const std::string what = ex.what();
            EXPECT_NE(what.find(" in segment shell at station "), std::string::npos) << what;
            EXPECT_TRUE(what.rfind("Coolant flow choked in cooling jacket", 0) == 0 ||
                        what.rfind("Negative pressure in cooling jacket", 0) == 0)
                << what;
        }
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
        EXPECT_EQ(std::string(ex.what()).rfind("Film cooling: the vapour of H2 forms at ", 0), 0u) << ex.what();
        EXPECT_NE(std::string(ex.what()).find("outside the temperatures its data hold (200.00 to"), std::string::npos)
            << ex.what();
    }
}

} // namespace
