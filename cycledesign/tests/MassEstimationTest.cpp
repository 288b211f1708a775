#include "MassTesting.h"
#include "cycledesign/mass/Correlations.h"
#include "cycledesign/mass/NozzleWall.h"
#include "thermo/Exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using design::MassEstimation;
using design::mass::EngineData;
using mass_testing::handCase;
using mass_testing::handCaseNozzle;
using mass_testing::StubEstimation;

// The hand case's wall areas: a 15-degree cone from Rt 0.05 m to Re 0.2 m
// over its axial length L = 0.15 / tan 15, pi (Re + Rt) L / At; the inlet
// and cylinder (0.05 + 0.08) / At.
TEST(MassEstimationTest, HandCaseWallAreas)
{
    const EngineData d = handCase();
    const auto wall = design::mass::nozzleWall(handCaseNozzle(), d.At, 0, 1.0);
    EXPECT_NEAR(wall.main, 55.9808, 5e-5);
    EXPECT_EQ(wall.extension, 0.0);
    EXPECT_NEAR((d.Sinlet + d.Scyl) / d.At, 16.5521, 5e-5);
}

// The hand case and the thresholds of the correlations, one row each: the
// chamber, other components and total of the pressure-fed engine, the
// staged-combustion and expander chambers, the gas-generator turbopump
// (3000 rad/s; oxidizer 0.3 -> 7 MPa, 1140 kg/m^3; fuel 0.3 -> 8 MPa,
// 810 kg/m^3; W = 6844.18), then the 50 kN chamber switch, the turbopump
// bands at W = 30 000 and 800 000, the 980 kN and 2 MN bands of the other
// components and the single-shaft rule.
TEST(MassEstimationTest, HandCaseAndThresholds)
{
    using Engine = std::function<void(EngineData&)>;
    using Pumps = std::function<void(MassEstimation&)>;
    const Engine asGiven = [](EngineData&) {};
    const Pumps none = [](MassEstimation&) {};
    const Pumps handPumps = [](MassEstimation& m) {
        m.setTurbopum(3000, 0.3e6, 7e6, 1140, 3000, 0.3e6, 8e6, 810, false);
    };
    const auto thrust = [](double F) { return Engine([F](EngineData& d) { d.thrust = F; }); };
    // Only an oxidizer pump, (3.6 MPa / 1000 kg/m^3)^1.5 x 25 kg/s = 5.4e6:
    // W = 5.4e6 / n exactly.
    const auto oxidizerPumpAt = [](double n) {
        return Pumps([n](MassEstimation& m) { m.setTurbopum(n, 0, 3.6e6, 1000, n, 0, 0, 0, false); });
    };
    const auto pumps = [](double nOx, double nF, double rhoF, bool shaft) {
        return Pumps([=](MassEstimation& m) { m.setTurbopum(nOx, 0.3e6, 7e6, 1140, nF, 0.3e6, 8e6, rhoF, shaft); });
    };

    struct Case {
        const char* name;
        MassEstimation::ENGINE_CYCLE cycle;
        Engine engine;
        Pumps pumps;
        MassEstimation::ENGINE_UNIT unit;
        double expected;
    };
    const auto PF = MassEstimation::PRESSURE_FED, GG = MassEstimation::GAS_GENERATOR,
               SC = MassEstimation::STAGED_COMBUSTION, EX = MassEstimation::EXPANDER;
    const auto CHAMBER = MassEstimation::CHAMBER, TURBOPUMP = MassEstimation::TURBOPUMP,
               OTHER = MassEstimation::OTHER_COMPONENTS, TOTAL = MassEstimation::TOTAL;
    const Case cases[] = {
        {"pressure-fed chamber", PF, asGiven, none, CHAMBER, 38.961},
        {"pressure-fed other components", PF, asGiven, none, OTHER, 79.400},
        {"pressure-fed total", PF, asGiven, none, TOTAL, 118.361},
        {"pressure-fed turbopump", PF, asGiven, handPumps, TURBOPUMP, 0.0},
        {"staged-combustion chamber", SC, asGiven, none, CHAMBER, 54.123},
        {"staged-combustion other components", SC, asGiven, none, OTHER, 90.903},
        {"expander chamber", EX, asGiven, none, CHAMBER, 49.394},
        {"gas-generator turbopump", GG, asGiven, handPumps, TURBOPUMP, 13.004},
        {"gas-generator chamber equals the pressure-fed one", GG, asGiven, none, CHAMBER, 38.961},
        // The chamber fits switch above 50 kN; 50 kN itself is low thrust.
        {"chamber at 50 kN: low-thrust fit", GG, thrust(50000), none, CHAMBER, 37.243899},
        {"chamber at 50.001 kN: high-thrust fit", GG, thrust(50001), none, CHAMBER, 38.961282},
        {"turbopump just below W = 30 000", GG, asGiven, oxidizerPumpAt(180.001), TURBOPUMP, 35.719837},
        {"turbopump at W = 30 000", GG, asGiven, oxidizerPumpAt(180), TURBOPUMP, 21 + 0.00082 * 30000},
        {"turbopump at W = 800 000", GG, asGiven, oxidizerPumpAt(6.75), TURBOPUMP, 80 + 0.0003 * 800000},
        {"staged turbopump", SC, asGiven, handPumps, TURBOPUMP, 20.567341},
        {"staged turbopump, hydrogen fuel", SC, asGiven, pumps(3000, 3000, 70, false), TURBOPUMP, 29.606994},
        {"expander turbopump, two shafts", EX, asGiven, handPumps, TURBOPUMP, 31.785079},
        {"expander turbopump, single shaft", EX, asGiven, pumps(3000, 3000, 810, true), TURBOPUMP, 16.785079},
        // Other components: the 980 kN and 2 MN bands.
        {"other below 980 kN", PF, thrust(979999), none, OTHER, 270.359783},
        // No pump data: two shafts; a fuel density of 0 is not hydrogen.
        {"other at 980 kN, no pump data", PF, thrust(980000), none, OTHER, 323.275326},
        {"other at 980 kN, hydrogen fuel", GG, thrust(980000), pumps(3000, 3100, 70, false), OTHER, 387.930392},
        {"other at 980 kN, single shaft", GG, thrust(980000), pumps(3000, 3000, 810, true), OTHER, 276.36},
        {"other at 980 kN, two speeds on one shaft", GG, thrust(980000), pumps(3000, 3100, 810, true), OTHER,
         323.275326},
        {"other below 2 MN", EX, thrust(1999999), none, OTHER, 910.143075},
        {"other at 2 MN", EX, thrust(2000000), none, OTHER, 860.9},
        {"staged other below 980 kN", SC, thrust(979999), none, OTHER, 153.783101},
        {"staged other at 980 kN", SC, thrust(980000), none, OTHER, 258.400346},
        {"staged other at 980 kN, single shaft", SC, thrust(980000), pumps(3000, 3000, 810, true), OTHER, 220.9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineData d = handCase();
        c.engine(d);
        StubEstimation m(c.cycle, d);
        c.pumps(m);
        EXPECT_NEAR(m.getMass(c.unit, false), c.expected, 5e-4);
    }
}

// The total adds all chambers; the mass of one chamber does not depend on
// how many there are (the staged fit once grew with the chamber count).
TEST(MassEstimationTest, OneChamberDoesNotDependOnTheChamberCount)
{
    for (auto cycle : {MassEstimation::PRESSURE_FED, MassEstimation::GAS_GENERATOR,
                       MassEstimation::STAGED_COMBUSTION, MassEstimation::EXPANDER}) {
        SCOPED_TRACE(cycle);
        EngineData one = handCase(), four = handCase();
        four.chambers = 4;
        StubEstimation a(cycle, one), b(cycle, four);
        a.setTurbopum(3000, 0.3e6, 7e6, 1140, 3000, 0.3e6, 8e6, 810, false);
        b.setTurbopum(3000, 0.3e6, 7e6, 1140, 3000, 0.3e6, 8e6, 810, false);
        EXPECT_EQ(b.getNumberOfChambers(), 4u);
        EXPECT_DOUBLE_EQ(b.getMass(MassEstimation::CHAMBER, false), a.getMass(MassEstimation::CHAMBER, false));
        const double total = b.getMass(MassEstimation::TURBOPUMP, false) +
                             4 * b.getMass(MassEstimation::CHAMBER, false) +
                             b.getMass(MassEstimation::BOOSTER_TURBOPUMP, false) +
                             b.getMass(MassEstimation::OTHER_COMPONENTS, false);
        EXPECT_DOUBLE_EQ(b.getMass(MassEstimation::TOTAL, false), total);
        // Four chambers pump four times the flow on the same pumps.
        if (cycle != MassEstimation::PRESSURE_FED) {
            EXPECT_GT(b.getMass(MassEstimation::TURBOPUMP, false), a.getMass(MassEstimation::TURBOPUMP, false));
        }
    }
}

// The nozzle extension: a mass factor of 1 leaves the chamber as it is
// whatever the start; with another factor and start 0 the whole nozzle is
// extension; a start halfway weighs only the part beyond it.
TEST(MassEstimationTest, NozzleExtension)
{
    const EngineData d = handCase();
    const auto& nozzle = handCaseNozzle();
    const double S = 55.98076211353317;
    const auto wall = [&](double start, double factor) {
        const auto w = design::mass::nozzleWall(nozzle, d.At, start, factor);
        return w.main + factor * w.extension;
    };
    EXPECT_DOUBLE_EQ(wall(9, 1.0), wall(0, 1.0));
    EXPECT_NEAR(wall(0, 0.5), 0.5 * S, 1e-9 * S);
    // The cone up to area ratio 4 (r = 2 Rt): pi (0.1 + 0.05) (0.05 / tan 15) / At.
    const double inner = 0.15 * 0.05 / std::tan(15 * mass_testing::PI / 180) / (0.05 * 0.05);
    EXPECT_NEAR(wall(4, 0.5), inner + 0.5 * (S - inner), 1e-3 * S);

    StubEstimation m(MassEstimation::PRESSURE_FED, d);
    const double plain = m.getMass(MassEstimation::CHAMBER, false);
    m.setNozzleExtension(4, 1.0);
    EXPECT_DOUBLE_EQ(m.getMass(MassEstimation::CHAMBER, false), plain);
    m.setNozzleExtension(4, 0.5);
    const double lighter = m.getMass(MassEstimation::CHAMBER, false);
    // a = 56.577 per unit of relative wall area, times At.
    EXPECT_NEAR(plain - lighter, 56.57717220421435 * d.At * 0.5 * (S - inner), 1e-3 * plain);
}

// Speeds: a zero speed takes the other pump's; by suction coefficients both
// pumps take their suction-limited speeds, on one shaft the smaller.
TEST(MassEstimationTest, SpeedsFromEachOtherAndFromSuction)
{
    const EngineData d = handCase();
    StubEstimation given(MassEstimation::GAS_GENERATOR, d), shared(MassEstimation::GAS_GENERATOR, d);
    given.setTurbopum(3000, 0.3e6, 7e6, 1140, 3000, 0.3e6, 8e6, 810, false);
    shared.setTurbopum(0, 0.3e6, 7e6, 1140, 3000, 0.3e6, 8e6, 810, false);
    EXPECT_DOUBLE_EQ(shared.getMass(MassEstimation::TURBOPUMP, false), given.getMass(MassEstimation::TURBOPUMP, false));

    // Cs 3000, inlet 0.5 MPa less 0.1 + 0.05 MPa of deductions.
    const double nOx = design::mass::suctionSpeed(25, 3000, 0.5e6, 1140, 0.1e6, 0.05e6);
    const double nF = design::mass::suctionSpeed(10, 3000, 0.5e6, 810, 0.1e6, 0.05e6);
    EXPECT_NEAR(nOx, 3000 * std::pow(0.35e6 / 1140, 0.75) / (298 * std::sqrt(25.0 / 1140)), 1e-9 * nOx);
    ASSERT_GT(nF, nOx);
    const auto massAt = [&](double a, double b) {
        StubEstimation m(MassEstimation::GAS_GENERATOR, d);
        m.setTurbopum(a, 0.5e6, 7e6, 1140, b, 0.5e6, 8e6, 810, false);
        return m.getMass(MassEstimation::TURBOPUMP, false);
    };
    for (bool shaft : {false, true}) {
        SCOPED_TRACE(shaft);
        StubEstimation m(MassEstimation::GAS_GENERATOR, d);
        m.setTurbopum(3000, 0.1e6, 0.05e6, 0.5e6, 7e6, 1140, 3000, 0.1e6, 0.05e6, 0.5e6, 8e6, 810, shaft);
        EXPECT_NEAR(m.getMass(MassEstimation::TURBOPUMP, false), shaft ? massAt(nOx, nOx) : massAt(nOx, nF), 1e-9);
    }
}

// Boosters: one with a speed adds k W + 1.171; one with neither speed nor
// suction coefficient adds nothing, not 1.171; so does one without density.
TEST(MassEstimationTest, Boosters)
{
    StubEstimation m(MassEstimation::GAS_GENERATOR, handCase());
    EXPECT_EQ(m.getMass(MassEstimation::BOOSTER_TURBOPUMP, false), 0.0);
    m.setBoosterTurbopum(1000, 0.1e6, 0.5e6, 1140, 0, 0.1e6, 0.5e6, 810);
    EXPECT_NEAR(m.getMass(MassEstimation::BOOSTER_TURBOPUMP, false), 3.307073, 1e-6);
    m.setBoosterTurbopum(1000, 0.1e6, 0.5e6, 1140, 1000, 0.1e6, 0.5e6, 0);
    EXPECT_NEAR(m.getMass(MassEstimation::BOOSTER_TURBOPUMP, false), 3.307073, 1e-6);

    StubEstimation pressureFed(MassEstimation::PRESSURE_FED, handCase());
    pressureFed.setBoosterTurbopum(1000, 0.1e6, 0.5e6, 1140, 1000, 0.1e6, 0.5e6, 810);
    EXPECT_EQ(pressureFed.getMass(MassEstimation::BOOSTER_TURBOPUMP, false), 0.0);
}

// An engine burning one mixture of species has one pump, given in either
// slot, which carries the whole flow; the empty slot adds nothing (no NaN).
TEST(MassEstimationTest, SinglePropellantEngineHasOnePump)
{
    EngineData d = handCase();
    d.singlePropellant = true;
    d.mdotOx = 0;
    d.mdotF = d.mdot;
    StubEstimation asOxidizer(MassEstimation::GAS_GENERATOR, d), asFuel(MassEstimation::GAS_GENERATOR, d);
    asOxidizer.setTurbopum(3000, 0.3e6, 8e6, 810, 3000, 0, 0, 0, false);
    asFuel.setTurbopum(3000, 0, 0, 0, 3000, 0.3e6, 8e6, 810, false);
    const double W = std::pow(7.7e6 / 810, 1.5) * 35 / 3000;
    EXPECT_NEAR(asOxidizer.getMass(MassEstimation::TURBOPUMP, false), 6.29 + 0.000981 * W, 1e-9);
    EXPECT_NEAR(asFuel.getMass(MassEstimation::TURBOPUMP, false), 6.29 + 0.000981 * W, 1e-9);

    StubEstimation both(MassEstimation::GAS_GENERATOR, d);
    both.setTurbopum(3000, 0.3e6, 8e6, 810, 3000, 0.3e6, 8e6, 810, false);
    EXPECT_THROW(both.getMass(MassEstimation::TURBOPUMP, false), thermo::Exception);
}

// Data the correlations cannot take are errors, never an infinite or
// undefined mass; the parts that do not read them still answer.
TEST(MassEstimationTest, BadDataAreErrors)
{
    using Engine = std::function<void(EngineData&)>;
    using Pumps = std::function<void(MassEstimation&)>;
    const Pumps hand = [](MassEstimation& m) { m.setTurbopum(3000, 0.3e6, 7e6, 1140, 3000, 0.3e6, 8e6, 810, false); };
    struct Case {
        const char* name;
        Engine engine;
        Pumps pumps;
        MassEstimation::ENGINE_UNIT unit;
    };
    const Case cases[] = {
        {"zero chamber pressure", [](EngineData& d) { d.pc = 0; }, hand, MassEstimation::CHAMBER},
        {"zero c*", [](EngineData& d) { d.cstar = 0; }, hand, MassEstimation::CHAMBER},
        {"zero flow", [](EngineData& d) { d.mdot = 0; }, hand, MassEstimation::CHAMBER},
        {"zero throat", [](EngineData& d) { d.At = 0; d.Dt = 0; }, hand, MassEstimation::CHAMBER},
        {"NaN area ratio", [](EngineData& d) { d.areaRatio = std::nan(""); }, hand, MassEstimation::CHAMBER},
        {"zero thrust", [](EngineData& d) { d.thrust = 0; }, hand, MassEstimation::OTHER_COMPONENTS},
        {"no pumps", [](EngineData&) {}, [](MassEstimation&) {}, MassEstimation::TURBOPUMP},
        {"zero speeds", [](EngineData&) {},
         [](MassEstimation& m) { m.setTurbopum(0, 0.3e6, 7e6, 1140, 0, 0.3e6, 8e6, 810, false); },
         MassEstimation::TURBOPUMP},
        {"negative density", [](EngineData&) {},
         [](MassEstimation& m) { m.setTurbopum(3000, 0.3e6, 7e6, -1140, 3000, 0.3e6, 8e6, 810, false); },
         MassEstimation::TURBOPUMP},
        {"no oxidizer flow through a given oxidizer pump", [](EngineData& d) { d.mdotOx = 0; }, hand,
         MassEstimation::TURBOPUMP},
        {"suction coefficient without a suction margin", [](EngineData&) {},
         [](MassEstimation& m) {
             m.setTurbopum(3000, 0.3e6, 0.3e6, 0.5e6, 7e6, 1140, 3000, 0.1e6, 0.05e6, 0.5e6, 8e6, 810, false);
         },
         MassEstimation::TURBOPUMP},
        {"booster by suction coefficient without a suction margin", [](EngineData&) {},
         [](MassEstimation& m) {
             m.setBoosterTurbopum(3000, 0.1e6, 0.1e6, 0.1e6, 0.5e6, 1140, 0, 0, 0, 0, 0, 0);
         },
         MassEstimation::BOOSTER_TURBOPUMP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineData d = handCase();
        c.engine(d);
        StubEstimation m(MassEstimation::GAS_GENERATOR, d);
        c.pumps(m);
        EXPECT_THROW(m.getMass(c.unit, false), thermo::Exception);
        EXPECT_THROW(m.getMass(MassEstimation::TOTAL, false), thermo::Exception);
    }
    EXPECT_THROW(StubEstimation(static_cast<MassEstimation::ENGINE_CYCLE>(7), handCase()), thermo::Exception);
    StubEstimation m(MassEstimation::PRESSURE_FED, handCase());
    EXPECT_EQ(m.getMass(static_cast<MassEstimation::ENGINE_UNIT>(9), false), 0.0);
}

// Each part is kept until its data change; a setter drops every part that
// reads its data, a recalculation reads the engine again and keeps the pump
// and extension data.
TEST(MassEstimationTest, Invalidation)
{
    auto data = std::make_shared<EngineData>(handCase());
    data->thrust = 980000;
    StubEstimation m(MassEstimation::GAS_GENERATOR, handCaseNozzle(), data);
    m.setTurbopum(3000, 0.3e6, 7e6, 1140, 3100, 0.3e6, 8e6, 810, false);
    const double other = m.getMass(MassEstimation::OTHER_COMPONENTS, false);
    const double pump = m.getMass(MassEstimation::TURBOPUMP, false);
    EXPECT_NEAR(other, 323.275326, 1e-6);

    // Hydrogen fuel: both the turbopump and the other components change.
    m.setTurbopum(3000, 0.3e6, 7e6, 1140, 3100, 0.3e6, 8e6, 70, false);
    EXPECT_NEAR(m.getMass(MassEstimation::OTHER_COMPONENTS, false), 387.930392, 1e-6);
    EXPECT_NE(m.getMass(MassEstimation::TURBOPUMP, false), pump);

    // The engine changes unseen until a recalculation, which keeps the pumps.
    const double chamber = m.getMass(MassEstimation::CHAMBER, false);
    data->pc = 7e6;
    EXPECT_EQ(m.getMass(MassEstimation::CHAMBER, false), chamber);
    const double recalculated = m.getMass(MassEstimation::CHAMBER, true);
    EXPECT_NE(recalculated, chamber);
    EXPECT_NEAR(m.getMass(MassEstimation::OTHER_COMPONENTS, false), 387.930392, 1e-6);

    // A copy carries its own parts.
    MassEstimation copy = m;
    m.setNozzleExtension(0, 0.5);
    EXPECT_LT(m.getMass(MassEstimation::CHAMBER, false), recalculated);
    EXPECT_EQ(copy.getMass(MassEstimation::CHAMBER, false), recalculated);
}

TEST(MassEstimationTest, UnitConversions)
{
    EXPECT_DOUBLE_EQ(MassEstimation::rpm2rads(30000), 1000 * mass_testing::PI);
    EXPECT_DOUBLE_EQ(MassEstimation::rads2rpm(MassEstimation::rpm2rads(12345)), 12345);
    EXPECT_DOUBLE_EQ(MassEstimation::atm2pa(2), 202650);
    EXPECT_DOUBLE_EQ(MassEstimation::psi2pa(1000), 6894757.29316836);
}

} // namespace
