// Rocket performance in shifting equilibrium against NASA's CEA, computed
// with the same thermo.inp: three propellants (infinite-area combustor, exit
// at an area ratio), RP-1311 example 8 (sub- and supersonic area ratios and
// pressure ratios) and a finite-area combustor.
#include "PerformanceTesting.h"
#include "performance/equilibrium/Chamber.h"
#include "performance/equilibrium/NozzleSectionConditions.h"
#include "reaction/Derivatives.h"
#include "reaction/Equilibrium.h"

#include <gtest/gtest.h>

#include "ValidationRecord.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace performance_testing;
using performance::equilibrium::Chamber;
using performance::equilibrium::NozzleSectionConditions;

constexpr double BAR = 1e5;
// Chamber and throat state, c*, impulses, velocity and thrust coefficient.
constexpr double TIGHT = 5e-4;
// Pressure of a section given by its area ratio, and the area ratio of one
// given by its pressure.
constexpr double LOOSE = 5e-3;

// One nozzle section: how it is given, then CEA's pressure (bar),
// temperature, velocity (CEA's Isp, the velocity at the section), vacuum
// impulse and thrust coefficient (0 where CEA's value is not compared) and
// area ratio.
struct Section {
    NozzleSectionConditions::CONDITION_TYPE type;
    double value;
    bool supersonic;
    double p, T, w, ivac, cf, areaRatio;
};

struct Case {
    const char* name;
    const char* oxidizer;
    const char* fuel;
    double ratio;
    double pc; // bar
    double Tc;
    double Tt, pt; // K, bar
    double cstar;
    std::vector<Section> sections;
};

const NozzleSectionConditions::CONDITION_TYPE AREA = NozzleSectionConditions::AREA_RATIO;
const NozzleSectionConditions::CONDITION_TYPE RATIO = NozzleSectionConditions::PRESSURE_RATIO;

const std::vector<Case> CASES = {
    {"O2(L)/H2(L) 70 bar O/F 6", "O2(L)", "H2(L)", 6.0, 70.0, 3485.02, 3292.37, 40.341, 2304.6,
     {{AREA, 40.0, true, 0.15242, 1440.64, 4228.8, 4429.5, 1.8350, 40.0}}},
    {"O2(L)/RP-1 70 bar O/F 2.6", "O2(L)", "RP-1", 2.6, 70.0, 3672.33, 3487.74, 40.443, 1793.6,
     {{AREA, 40.0, true, 0.17054, 1781.18, 3326.4, 3501.2, 1.8545, 40.0}}},
    {"N2O4(L)/CH6N2(L) 10 bar O/F 2", "N2O4(L)", "CH6N2(L)", 2.0, 10.0, 3170.37, 3007.81, 5.7755, 1727.8,
     {{AREA, 100.0, true, 0.00628, 996.40, 3316.3, 3424.8, 1.9194, 100.0}}},
    {"example 8", "O2(L)", "H2(L)", 5.55157, 53.3172, 3383.84, 3185.67, 30.655, 2332.3,
     {{RATIO, 10.0, true, 5.3317, 2567.34, 2967.4, 3515.5, 1.2723, 2.3503},
      {RATIO, 100.0, true, 0.53317, 1759.89, 3882.1, 4167.6, 1.6645, 12.238},
      {RATIO, 1000.0, true, 0.05332, 1115.87, 4380.8, 4541.2, 1.8783, 68.753},
      {AREA, 1.58, false, 48.382, 3348.69, 653.6, 0, 0, 1.58},
      {AREA, 25.0, true, 0.20491, 1468.16, 4124.4, 4348.5, 1.7684, 25.0},
      {AREA, 50.0, true, 0.08146, 1219.61, 4309.1, 4487.3, 1.8476, 50.0},
      {AREA, 75.0, true, 0.04749, 1088.64, 4399.1, 4554.9, 1.8861, 75.0}}},
};

void expectRelative(double actual, double expected, double tolerance, const char* what)
{
    EXPECT_NEAR(actual, expected, tolerance * expected) << what;
}

TEST(CeaRocket, InfiniteAreaChamberThroatAndNozzleSections)
{
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        auto p = propellant(c.oxidizer, c.fuel, c.ratio);
        auto chamber = solvedChamber(*p, c.pc * BAR);
        const reaction::Equilibrium& injector = *chamber->getReaction(Chamber::INJECTOR);
        const reaction::Equilibrium& throat = *chamber->getReaction(Chamber::THROAT);
        expectRelative(injector.getT(), c.Tc, TIGHT, "chamber T");
        expectRelative(throat.getT(), c.Tt, TIGHT, "throat T");
        expectRelative(throat.getP(), c.pt * BAR, TIGHT, "throat p");
        expectRelative(chamber->getCstar_core(), c.cstar, TIGHT, "c*");
        validation::record("rocket", c.name, "chamber T", c.Tc, injector.getT());
        validation::record("rocket", c.name, "throat p", c.pt * BAR, throat.getP());
        validation::record("rocket", c.name, "c*", c.cstar, chamber->getCstar_core());

        for (const Section& s : c.sections) {
            SCOPED_TRACE((s.type == AREA ? "area ratio " : "pressure ratio ") + std::to_string(s.value));
            NozzleSectionConditions section(chamber.get(), s.value, s.type, s.supersonic, false, true, -1);
            expectRelative(section.getP(), s.p * BAR, s.type == AREA ? LOOSE : TIGHT, "p");
            expectRelative(section.getFr(), s.areaRatio, s.type == AREA ? 1e-9 : LOOSE, "area ratio");
            expectRelative(section.getT(), s.T, TIGHT, "T");
            expectRelative(section.getW(), s.w, TIGHT, "velocity");
            validation::record("rocket", c.name, "section p", s.p * BAR, section.getP());
            validation::record("rocket", c.name, "section T", s.T, section.getT());
            if (s.ivac > 0) {
                validation::record("rocket", c.name, "vacuum impulse", s.ivac, section.getIs_v(0));
                expectRelative(section.getIs_v(0), s.ivac, TIGHT, "vacuum impulse");
                expectRelative(section.getIs(0), s.w, TIGHT, "specific impulse");
                expectRelative(section.getKp(0), s.cf, TIGHT, "thrust coefficient");
            }
        }
    }
}

// CEA's finite-area combustor at 70 bar at the injector, exit at area ratio
// 40, three propellants and two contraction ratios: chamber-end pressure and
// temperature (bar, K), throat pressure, c* and vacuum impulse (m/s). CEA's
// chamber end satisfies the momentum balance of a constant-area combustor,
// p_injector = p_end + rho_end u_end^2, to its printed digits.
struct FiniteCase {
    const char* oxidizer;
    const char* fuel;
    double ratio, contraction;
    double pEnd, TEnd, pThroat, cstar, ivac;
};

const std::vector<FiniteCase> FINITE = {
    {"O2(L)", "H2(L)", 6.0, 1.5, 57.313, 3436.42, 36.877, 2302.9, 4428.5},
    {"O2(L)", "H2(L)", 6.0, 2.5, 65.471, 3469.20, 39.059, 2304.0, 4429.2},
    {"O2(L)", "RP-1", 2.6, 1.5, 57.350, 3621.87, 36.978, 1791.8, 3499.6},
    {"O2(L)", "RP-1", 2.6, 2.5, 65.485, 3655.77, 39.161, 1793.0, 3500.6},
    {"N2O4(L)", "CH6N2(L)", 2.0, 1.5, 57.248, 3314.80, 36.726, 1754.9, 3323.8},
    {"N2O4(L)", "CH6N2(L)", 2.0, 2.5, 65.445, 3347.79, 38.910, 1755.6, 3324.2},
};

TEST(CeaRocket, FiniteAreaChamberEndThroatAndExit)
{
    for (const FiniteCase& c : FINITE) {
        SCOPED_TRACE(std::string(c.fuel) + " Ac/At " + std::to_string(c.contraction));
        auto p = propellant(c.oxidizer, c.fuel, c.ratio);
        auto chamber = solvedChamber(*p, 70 * BAR, c.contraction);
        const reaction::Equilibrium& end = *chamber->getReaction(Chamber::CHAMBER_END);
        expectRelative(end.getP(), c.pEnd * BAR, TIGHT, "chamber-end p");
        expectRelative(end.getT(), c.TEnd, TIGHT, "chamber-end T");
        expectRelative(chamber->getReaction(Chamber::THROAT)->getP(), c.pThroat * BAR, TIGHT, "throat p");
        expectRelative(chamber->getCstar_core(), c.cstar, TIGHT, "c*");
        NozzleSectionConditions exit(chamber.get(), 40.0, AREA, true, false, false, -1);
        expectRelative(exit.getIs_v(0), c.ivac, TIGHT, "vacuum impulse");
        char row[64];
        std::snprintf(row, sizeof row, "%s/%s Ac/At %.1f", c.oxidizer, c.fuel, c.contraction);
        validation::record("finite", row, "chamber-end p", c.pEnd * BAR, end.getP());
        validation::record("finite", row, "chamber-end T", c.TEnd, end.getT());
        validation::record("finite", row, "throat p", c.pThroat * BAR, chamber->getReaction(Chamber::THROAT)->getP());
        validation::record("finite", row, "c*", c.cstar, chamber->getCstar_core());
        validation::record("finite", row, "vacuum impulse", c.ivac, exit.getIs_v(0));

        // The momentum balance itself.
        const reaction::Derivatives& d = *chamber->getDerivatives(Chamber::CHAMBER_END);
        const double u = chamber->getWc();
        EXPECT_NEAR(end.getP() + d.getRho() * u * u, 70 * BAR, 1e-5 * 70 * BAR);
    }
}

// The same chamber given by the mass flux it yields is the same chamber.
TEST(CeaRocket, FiniteAreaChamberByContractionRatioAndByMassFlux)
{
    auto p = propellant("O2(L)", "H2(L)", 6.0);
    auto byRatio = solvedChamber(*p, 70 * BAR, 2.5);
    const double pEnd = byRatio->getReaction(Chamber::CHAMBER_END)->getP();
    NozzleSectionConditions exit(byRatio.get(), 40.0, AREA, true, false, false, -1);
    EXPECT_DOUBLE_EQ(byRatio->getFcr(), 2.5);
    ASSERT_GT(byRatio->getMr(), 0);

    auto byFlux = std::make_unique<Chamber>(*p, true, false);
    byFlux->setP(70 * BAR);
    byFlux->setMr(byRatio->getMr());
    byFlux->solve(true, false, false);
    EXPECT_DOUBLE_EQ(byFlux->getMr(), byRatio->getMr());
    expectRelative(byFlux->getFcr(), 2.5, 1e-3, "contraction ratio");
    expectRelative(byFlux->getReaction(Chamber::CHAMBER_END)->getP(), pEnd, 1e-4, "chamber-end p");
    expectRelative(byFlux->getCstar_core(), byRatio->getCstar_core(), 1e-5, "c*");
    NozzleSectionConditions exit2(byFlux.get(), 40.0, AREA, true, false, false, -1);
    expectRelative(exit2.getIs_v(0), exit.getIs_v(0), 1e-5, "vacuum impulse");
}

// Very fuel-rich oxygen and hydrogen expanded until the water condenses
// (exit 250-295 K, ice, liquid or both at the melting point), against CEA:
// chamber pressure (bar), O/F, area ratio, then CEA's exit pressure (bar),
// temperature and vacuum impulse (m/s).
struct CondensingCase {
    double pc, ratio, areaRatio;
    double p, T, ivac;
};

const std::vector<CondensingCase> CONDENSING = {
    {10, 1.3, 50, 0.01052, 255.81, 3887.0},   {10, 1.6, 30, 0.01623, 272.60, 3978.9},
    {30, 1.0, 50, 0.03958, 260.20, 3716.7},   {30, 1.3, 30, 0.0584, 276.55, 3829.5},
    {30, 1.6, 30, 0.04986, 279.97, 3979.0},   {70, 1.0, 30, 0.16851, 278.23, 3652.9},
    {70, 1.3, 30, 0.14103, 288.77, 3834.0},   {70, 1.3, 50, 0.07783, 277.31, 3899.6},
    {70, 1.3, 100, 0.03569, 265.42, 3981.4},  {70, 1.6, 30, 0.12107, 293.13, 3979.7},
    {70, 2.0, 100, 0.02605, 273.03, 4248.2},  {150, 1.0, 50, 0.20236, 273.12, 3738.2},
    {150, 1.3, 50, 0.17119, 287.74, 3906.7},  {150, 1.3, 100, 0.07768, 273.12, 3989.6},
    {150, 1.3, 300, 0.02235, 252.80, 4107.1}, {150, 2.0, 100, 0.05739, 283.83, 4250.5},
    {250, 1.3, 100, 0.12921, 277.39, 3996.2}, {250, 1.6, 200, 0.0521, 273.12, 4189.4},
    {250, 2.0, 200, 0.0444, 278.00, 4313.4},
};

TEST(CeaRocket, WaterCondensingInTheNozzle)
{
    for (const CondensingCase& c : CONDENSING) {
        SCOPED_TRACE(std::to_string(c.pc) + " bar O/F " + std::to_string(c.ratio) + " Ae/At " +
                     std::to_string(c.areaRatio));
        auto p = propellant("O2(L)", "H2(L)", c.ratio);
        auto chamber = solvedChamber(*p, c.pc * BAR);
        NozzleSectionConditions exit(chamber.get(), c.areaRatio, AREA, true, false, false, -1);
        const char* row = "O2(L)/H2(L), 10-250 bar, O/F 1-2";
        validation::record("condensing", row, "exit p", c.p * BAR, exit.getP());
        validation::record("condensing", row, "exit T", c.T, exit.getT());
        validation::record("condensing", row, "vacuum impulse", c.ivac, exit.getIs_v(0));
        validation::point("condensing", "exit T", c.T, exit.getT() / c.T - 1);
        validation::point("condensing", "vacuum impulse", c.T, exit.getIs_v(0) / c.ivac - 1);
        expectRelative(exit.getT(), c.T, 1e-3, "T");
        expectRelative(exit.getP(), c.p * BAR, LOOSE, "p");
        expectRelative(exit.getIs_v(0), c.ivac, TIGHT, "vacuum impulse");
        // The same exit given by CEA's pressure.
        NozzleSectionConditions atPressure(chamber.get(), c.pc / c.p, RATIO, true, false, false, -1);
        EXPECT_TRUE(atPressure.getReaction()->isConverged());
        expectRelative(atPressure.getT(), c.T, 1e-3, "T at CEA's pressure");
        expectRelative(atPressure.getFr(), c.areaRatio, LOOSE, "area ratio at CEA's pressure");
        expectRelative(atPressure.getIs_v(0), c.ivac, TIGHT, "vacuum impulse at CEA's pressure");
    }
}

// Fuel-rich carbon propellants expanded until soot (and methane) holds much
// of the carbon at the exit, 700-900 K, against CEA (its deck: the
// reactants at their thermo.inp temperatures, "rocket equilibrium", supar
// at the area ratio): fuel, chamber pressure (bar), O/F, area ratio, then
// CEA's exit pressure (bar), temperature and vacuum impulse (m/s); the exit
// given by its area ratio and by that pressure. Down there the gases of a
// few atoms alone are no answer: an exit started from their equilibrium
// with the rest as its potentials give them begins far off, and may end
// without its water and methane.
struct SootCase {
    const char* oxidizer;
    const char* fuel;
    double pc, ratio, areaRatio;
    double p, T, ivac;
};

const std::vector<SootCase> SOOT = {
    {"O2(L)", "C2H5OH(L)", 15, 0.67, 5.6, 0.46384, 893.52, 2172.7},
    {"O2(L)", "CH4(L)", 6.6, 1.75, 80, 0.0060567, 703.19, 3147.5},
    {"N2O4(L)", "CH6N2(L)", 290, 0.95, 100, 0.19622, 745.96, 3092.4},
    {"O2(L)", "RP-1", 20, 1.2, 60, 0.031943, 818.75, 2808.6},
};

TEST(CeaRocket, SootAtAFuelRichExit)
{
    for (const SootCase& c : SOOT) {
        SCOPED_TRACE(std::string(c.oxidizer) + "/" + c.fuel + " " + std::to_string(c.pc) + " bar O/F " +
                     std::to_string(c.ratio) + " Ae/At " + std::to_string(c.areaRatio));
        auto p = propellant(c.oxidizer, c.fuel, c.ratio);
        auto chamber = solvedChamber(*p, c.pc * BAR);
        NozzleSectionConditions exit(chamber.get(), c.areaRatio, AREA, true, false, false, -1);
        EXPECT_TRUE(exit.getReaction()->isConverged());
        EXPECT_TRUE(exit.getReaction()->hasCondensedPhase());
        expectRelative(exit.getT(), c.T, 1e-3, "T");
        expectRelative(exit.getP(), c.p * BAR, LOOSE, "p");
        expectRelative(exit.getIs_v(0), c.ivac, TIGHT, "vacuum impulse");
    }
}

} // namespace
