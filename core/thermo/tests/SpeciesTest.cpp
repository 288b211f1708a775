#include "LogCapture.h"
#include "ThermoTesting.h"
#include "math/interpolation/Interpolation.h"
#include "math/interpolation/Interpolation2D.h"
#include "thermo/Constants.h"
#include "thermo/Database.h"
#include "thermo/Exception.h"
#include "thermo/nasa9/NASA9Species.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>

namespace {

using testing_support::code;
using testing_support::Interval;
using testing_support::load;
using testing_support::LogCapture;
using testing_support::record;
using testing_support::singleTemperatureRecord;
using thermo::Database;
using thermo::Species;
using thermo::nasa9::NASA9Species;
using Table2D = math::interpolation::Interpolation2D;
using Table1D = math::interpolation::Interpolation;

constexpr double R = thermo::constants::R;

// A gas with Cp = 3.5 R up to 1000 K and 4.5 R above; a condensed phase of
// the same data from 300 K; a liquid of M 18 known at 90 K.
std::string fixture()
{
    const Interval low{200, 1000, {0, 0, 3.5, 0, 0, 0, 0}, {-1000, 2}};
    const Interval high{1000, 6000, {0, 0, 4.5, 0, 0, 0, 0}, {-2000, 1}};
    const Interval solid{300, 900, {0, 0, 3.0, 0, 0, 0, 0}, {-500, 3}};
    return record("XG                test gas", "H   2.00                                ", 0, 2.01588, 0,
                  {low, high}) +
           record("XS(cr)            test solid", "C   1.00                                ", 1, 12.0107, 0,
                  {solid}) +
           "END PRODUCTS\n" +
           singleTemperatureRecord("XL(L)             test liquid", "H   2.00O   1.00                        ", 1,
                                   18.0, -250000, 90.0);
}

TEST(Species, TheFirstIntervalHoldingTIsUsed)
{
    auto db = load(fixture());
    const Species* s = db->find("XG");
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->getIntervalSize(), 2u);
    EXPECT_DOUBLE_EQ(s->Cp0(1000), 3.5 * R);
    EXPECT_DOUBLE_EQ(s->Cp0(6000), 4.5 * R);
    EXPECT_DOUBLE_EQ(s->H0(500), R * (3.5 * 500 - 1000));
    EXPECT_DOUBLE_EQ(s->S0(500), R * (3.5 * std::log(500) + 2));
    EXPECT_DOUBLE_EQ(s->G0(500), s->H0(500) - 500 * s->S0(500));
    for (double T : {199.9, 6000.001}) {
        EXPECT_EQ(code([&] { s->Cp0(T); }), 1u) << T;
        EXPECT_EQ(code([&] { s->H0_tilde(T); }), 1u) << T;
        EXPECT_EQ(code([&] { s->G0(T); }), 1u) << T;
        EXPECT_EQ(code([&] { s->getT(T); }), 1u) << T;
        thermo::StandardState state;
        EXPECT_EQ(code([&] { s->evaluate(T, state); }), 1u) << T;
    }
    EXPECT_EQ(s->getT(150.0 + 50.0), 200.0);
    EXPECT_EQ(s->getMinimalT(), 200.0);
    EXPECT_EQ(s->getMaximalT(), 6000.0);
}

TEST(Species, GasAndCondensedDerivedFunctions)
{
    auto db = load(fixture());
    const Species* gas = db->find("XG");
    const Species* solid = db->find("XS(cr)");
    ASSERT_TRUE(gas && solid);
    const double T = 600;
    EXPECT_DOUBLE_EQ(gas->Cv0(T), gas->Cp0(T) - R);
    EXPECT_DOUBLE_EQ(gas->Cv0_tilde(T), gas->Cp0_tilde(T) - 1);
    EXPECT_DOUBLE_EQ(gas->U0(T), gas->H0(T) - R * T);
    EXPECT_DOUBLE_EQ(gas->U0_tilde(T), gas->H0_tilde(T) - 1);
    EXPECT_EQ(solid->Cv0(T), solid->Cp0(T));
    EXPECT_EQ(solid->U0(T), solid->H0(T));
    EXPECT_EQ(code([&] { solid->U0(950); }), 1u);
    // The reference temperature of a condensed phase is 298.15 K even outside
    // its data; a gas whose data start above it has none.
    EXPECT_EQ(solid->getT0(), 298.15);
    EXPECT_EQ(gas->getT0(), 298.15);
}

TEST(Species, SingleTemperatureSpecies)
{
    auto db = load(fixture());
    Species* s = db->findForUpdate("XL(L)");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isSingleTemperature());
    EXPECT_TRUE(s->isReactantOnly());
    EXPECT_TRUE(s->isLiquid());
    EXPECT_EQ(s->getT(90.6), 90.0);
    EXPECT_EQ(code([&] { s->getT(91.2); }), 1u);
    EXPECT_EQ(s->H0(90), -250000.0);
    EXPECT_DOUBLE_EQ(s->H0_tilde(90), -250000.0 / (90 * R));
    EXPECT_EQ(code([&] { s->H0(90.5); }), 1u);
    EXPECT_EQ(code([&] { s->Cp0(90); }), 1u);
    EXPECT_EQ(s->getT0(), 90.0);
    s->setT0(95);
    EXPECT_EQ(s->getT0(), 95.0);
    EXPECT_EQ(code([&] { db->findForUpdate("XG")->setT0(95); }), 1u);
}

TEST(Species, IdsAreGivenOnce)
{
    std::unique_ptr<NASA9Species> s(NASA9Species::create("Q  new", false, true));
    EXPECT_EQ(s->getType(), -1);
    s->setType(5);
    EXPECT_EQ(code([&] { s->setType(6); }), 4u);
    EXPECT_EQ(s->getType(), 5);
    s->setSourceId(2);
    EXPECT_EQ(code([&] { s->setSourceId(3); }), 15u);
    s->setTableSourceId(1);
    EXPECT_EQ(code([&] { s->setTableSourceId(3); }), 15u);
    s->resetIds();
    s->setType(6);
    s->setSourceId(3);
    s->setTableSourceId(3);
    EXPECT_EQ(s->getType(), 6);
    EXPECT_EQ(s->getSourceId(), 3);
}

TEST(Species, CopiesShareDataThatOutlivesEitherOfThem)
{
    auto db = load(fixture());
    const auto* source = static_cast<const NASA9Species*>(db->find("XG"));
    auto* copy = new NASA9Species(*source);
    EXPECT_EQ(copy->getType(), source->getType());
    EXPECT_EQ(copy->getInterval(0), source->getInterval(0));
    delete copy;
    EXPECT_DOUBLE_EQ(source->Cp0(500), 3.5 * R);

    std::unique_ptr<NASA9Species> survivor(new NASA9Species(*source));
    db.reset();
    EXPECT_DOUBLE_EQ(survivor->Cp0(500), 3.5 * R);
    EXPECT_EQ(survivor->size(), 1u);
}

TEST(Species, GasesSortBeforeCondensedPhasesThenByName)
{
    auto db = load(fixture());
    std::vector<const Species*> v = {db->find("XS(cr)"), db->find("XL(L)"), db->find("XG")};
    std::sort(v.begin(), v.end(), [](const Species* a, const Species* b) { return *a < b; });
    EXPECT_EQ(v[0]->getName(), "XG");
    EXPECT_EQ(v[1]->getName(), "XL(L)");
    EXPECT_EQ(v[2]->getName(), "XS(cr)");
    EXPECT_TRUE(*v[2] > v[1]);
}

// Property tables.

// A table over 90..300 K and 0.1..10 MPa whose value is a + b T + c p.
Table2D* linearTable(double a, double b, double c)
{
    const double T[] = {90, 200, 300};
    const double p[] = {0.1e6, 1e6, 10e6};
    double z[9];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) z[3 * i + j] = a + b * T[i] + c * p[j];
    return new Table2D(3, T, 3, p, z);
}

TEST(SpeciesTables, LookupsInsideOutsideAndClampedInPressure)
{
    auto db = load(fixture());
    Species* s = db->findForUpdate("XL(L)");
    s->setTableModified(false);
    s->removeCpTable();
    EXPECT_TRUE(s->isTableModified());

    s->setCpTable(linearTable(50, 0.1, 1e-6));
    EXPECT_TRUE(s->hasCpTable());
    EXPECT_DOUBLE_EQ(s->getInterpolatedCp(100, 20e6, true), 50 + 10 + 10);
    EXPECT_DOUBLE_EQ(s->getInterpolatedCp(100, 1e6, false), 50 + 10 + 1);
    EXPECT_EQ(code([&] { s->getInterpolatedCp(100, 20e6, false); }), 1u);
    EXPECT_EQ(code([&] { s->getInterpolatedCp(80, 1e6, true); }), 1u);
    EXPECT_EQ(code([&] { s->getInterpolatedRho(100, 1e6, true); }), 1u);
    EXPECT_TRUE(s->checkCpTable(100, 20e6, true));
    EXPECT_FALSE(s->checkCpTable(100, 20e6, false));
    EXPECT_TRUE(s->checkCpTable(100));
    EXPECT_FALSE(s->checkCpTable(301));
    // The Cp table widens the temperatures the species accepts.
    EXPECT_EQ(s->getT(150), 150.0);
    EXPECT_EQ(s->getP(5e6), 5e6);
    EXPECT_EQ(code([&] { s->getP(20e6); }), 2u);

    const double p[] = {0.1e6, 5e6};
    const double Ts[] = {90, 150};
    EXPECT_EQ(code([&] { s->getInterpolatedTs(1e6); }), 1u);
    s->setTsTable(new Table1D(2, p, Ts));
    EXPECT_EQ(s->getInterpolatedTs(10e6), 150.0);
    EXPECT_EQ(s->getInterpolatedTs(0.0), 90.0);
    EXPECT_TRUE(s->checkTsTable(1e6));
    EXPECT_FALSE(s->checkTsTable(6e6));
}

TEST(SpeciesTables, TemperatureCausedEnthalpyAddition)
{
    auto db = load(fixture());
    Species* s = db->findForUpdate("XL(L)");
    EXPECT_EQ(s->getDeltaH_Cp(100, 200, 1e6), 0.0); // no table
    s->setCpTable(linearTable(70, 0, 0));
    EXPECT_EQ(s->getDeltaH_Cp(100, 100.05, 1e6), 0.0);
    EXPECT_NEAR(s->getDeltaH_Cp(100, 100.25, 1e6), 0.25 * 70, 1e-9);
    EXPECT_NEAR(s->getDeltaH_Cp(100, 250, 1e6), 150 * 70, 1e-7);

    // Cp = 50 + 0.1 T: the integral is exact for the trapezoidal rule too.
    s->setCpTable(linearTable(50, 0.1, 0));
    double up = s->getDeltaH_Cp(100, 200, 1e6);
    EXPECT_NEAR(up, 50 * 100 + 0.05 * (200 * 200 - 100 * 100), 1e-6);
    EXPECT_NEAR(s->getDeltaH_Cp(200, 100, 1e6), -up, 1e-6);

    // A pressure outside the table is replaced by 101325 Pa.
    s->setCpTable(linearTable(50, 0, 1e-5));
    EXPECT_NEAR(s->getDeltaH_Cp(100, 110, 50e6), 10 * (50 + 1.01325), 1e-6);

    LogCapture log;
    EXPECT_EQ(s->getDeltaH_Cp(100, 400, 1e6), 0.0);
    EXPECT_NE(log.warnings().find("Could not calculate temperature-caused enthalpy addition"), std::string::npos);
}

TEST(SpeciesTables, PressureCausedEnthalpyAddition)
{
    auto db = load(fixture());
    Species* liquid = db->findForUpdate("XL(L)");
    const Species* gas = db->find("XG");
    const Species* solid = db->find("XS(cr)");
    // An ideal gas's enthalpy does not depend on pressure; a solid is taken
    // as incompressible.
    EXPECT_EQ(gas->getDeltaH_rho(298.15, 300, 1e6), 0.0);
    EXPECT_EQ(solid->getDeltaH_rho(298.15, 300, 1e6), 0.0);
    {
        LogCapture log;
        EXPECT_EQ(liquid->getDeltaH_rho(90, 95, 1e6), 0.0); // no density table
        EXPECT_NE(log.warnings().find("XL(L): could not calculate pressure-caused enthalpy addition"),
                  std::string::npos);
    }
    liquid->setRhoTable(linearTable(1000, 0, 0));
    EXPECT_EQ(liquid->getDeltaH_rho(90, 95, 1e5), 0.0);
    EXPECT_NEAR(liquid->getDeltaH_rho(100, 150, 1.1e6), 18.0, 1e-9);
    LogCapture log;
    // Above the table's pressures its highest is used; beyond its
    // temperatures the density at T1.
    EXPECT_NEAR(liquid->getDeltaH_rho(100, 150, 20.1e6), 20e6 * 0.018 / 1000, 1e-9);
    EXPECT_NEAR(liquid->getDeltaH_rho(100, 400, 1.1e6), 18.0, 1e-9);
    EXPECT_EQ(LogCapture::count(log.warnings(), "XL(L): using density"), 2u) << log.warnings();
}

} // namespace
