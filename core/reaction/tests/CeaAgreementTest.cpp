// Equilibrium results against NASA CEA (RP-1311 examples and full rocket
// runs computed with the same thermo.inp): temperature, molar mass and every
// major mole fraction.
#include "ReactionTesting.h"
#include "reaction/Equilibrium.h"
#include "thermo/Mixture.h"
#include "thermo/Propellant.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace reaction_testing;
using reaction::Equilibrium;
using thermo::Propellant;

// Pressures are handed to the solver in Pa; these factors let the tables keep CEA's own units, so
// 0.10 * ATM is 10132.5 Pa.
constexpr double ATM = 101325.0;
constexpr double BAR = 100000.0;

// Example 1: H2 and air at two equivalence ratios (given as CEA's O/F), the
// products restricted to a list; p-T at 1, 0.1 and 0.01 atm and 3000 and
// 2000 K.
struct PTPoint {
    double OF;
    double p;
    // Its first value, the temperature, is used twice: as the temperature assigned to the problem
    // and as the expected one.
    Expected cea;
};

// Only the larger fractions are listed, so a row need not add up to 1: the first gives .99974. The
// smaller O/F is the fuel-rich mixture, which at 2000 K and 1 atm leaves .14737 of H2 against
// .00306.
const std::vector<PTPoint> EXAMPLE1 = {
    {34.296226, 1.00 * ATM, {3000, 22.594, {{"Ar", .00710}, {"H", .04075}, {"H2", .06728}, {"H2O", .20730}, {"NO", .01230}, {"N2", .58568}, {"O", .01540}, {"OH", .04517}, {"O2", .01876}}}},
    {34.296226, 1.00 * ATM, {2000, 24.600, {{"Ar", .00773}, {"H2", .00306}, {"H2O", .34207}, {"N2", .64414}, {"OH", .00113}, {"O2", .00102}}}},
    {34.296226, 0.10 * ATM, {3000, 19.903, {{"Ar", .00625}, {"H", .14289}, {"H2", .08272}, {"H2O", .09579}, {"NO", .01371}, {"N2", .51448}, {"O", .05787}, {"OH", .05953}, {"O2", .02650}}}},
    {34.296226, 0.10 * ATM, {2000, 24.544, {{"Ar", .00771}, {"H2", .00638}, {"H2O", .33714}, {"N2", .64255}, {"OH", .00244}, {"O2", .00228}}}},
    {34.296226, 0.01 * ATM, {3000, 16.281, {{"Ar", .00511}, {"H", .31894}, {"H2", .04121}, {"H2O", .01176}, {"NO", .00967}, {"N2", .42158}, {"O", .14261}, {"OH", .03275}, {"O2", .01610}}}},
    {34.296226, 0.01 * ATM, {2000, 24.412, {{"Ar", .00767}, {"H", .00186}, {"H2", .01319}, {"H2O", .32637}, {"NO", .00107}, {"N2", .63891}, {"OH", .00519}, {"O2", .00502}}}},
    {22.852550, 1.00 * ATM, {3000, 19.994, {{"Ar", .00619}, {"H", .06025}, {"H2", .14706}, {"H2O", .22224}, {"NO", .00565}, {"N2", .51356}, {"O", .00755}, {"OH", .03276}, {"O2", .00451}}}},
    {22.852550, 1.00 * ATM, {2000, 21.293, {{"Ar", .00660}, {"H2", .14737}, {"H2O", .29508}, {"N2", .54995}}}},
    {22.852550, 0.10 * ATM, {3000, 17.518, {{"Ar", .00543}, {"H", .18236}, {"H2", .13472}, {"H2O", .11131}, {"NO", .00912}, {"N2", .44786}, {"O", .04129}, {"OH", .05421}, {"O2", .01349}}}},
    {22.852550, 0.10 * ATM, {2000, 21.275, {{"Ar", .00659}, {"H", .00196}, {"H2", .14676}, {"H2O", .29450}, {"N2", .54948}}}},
    {22.852550, 0.01 * ATM, {3000, 13.962, {{"Ar", .00432}, {"H", .39312}, {"H2", .06261}, {"H2O", .01465}, {"NO", .00729}, {"N2", .35692}, {"O", .11694}, {"OH", .03310}, {"O2", .01082}}}},
    {22.852550, 0.01 * ATM, {2000, 21.219, {{"Ar", .00657}, {"H", .00616}, {"H2", .14490}, {"H2O", .29261}, {"N2", .54799}, {"OH", .00140}}}},
};

// Every point builds its own propellant and its own solver, so no result can depend on the
// products of the point before it.
TEST(CeaAgreement, Example1AssignedTemperatureAndPressure)
{
    loadStandard();
    // Carbon species belong in the list although the fuel is hydrogen, because CEA's Air contains
    // a little carbon.
    const std::vector<std::string> only = {"Ar", "C", "CO", "CO2", "H", "H2", "H2O", "HNO", "HO2", "HNO2",
                                           "HNO3", "N", "NH", "NO", "N2", "N2O3", "O", "O2", "OH", "O3"};
    for (const PTPoint& point : EXAMPLE1) {
        // The reactant temperatures are given as 0 here. Pressure and temperature fix the state,
        // and unlike the p-H tests this one never reads the propellant's enthalpy.
        auto p = propellant(point.OF, {{Propellant::FUEL, "H2", 0, 1.0}, {Propellant::OXIDIZER, "Air", 0, 1.0}});
        Equilibrium e(*p, true, false);
        // The first list restricts the products to the named species and the second omits species;
        // here only the first is in use. Example 3 does the reverse.
        e.setSpecies(only, {});
        e.setPT(point.p, point.cea.T);
        e.solve();
        expectAgreement(e, point.cea, "O/F " + std::to_string(point.OF) + ", p " + std::to_string(point.p) +
                                          " Pa, T " + std::to_string(point.cea.T));
    }
}

// Example 3: toluene and n-octane burnt in air at 700 K, O/F 17, many
// products omitted; p-H at 100, 10 and 1 bar.
TEST(CeaAgreement, Example3AssignedEnthalpyAndPressure)
{
    loadStandard();
    // The names must keep the spelling of the thermodynamic data, shortened endings such as
    // C4H8,cis2-buten included, since a tidied name would no longer select the same species. The
    // list reaches condensed species too, such as H2O(L) and Jet-A(L).
    const std::vector<std::string> omit = {
        "CCN", "CNC", "C2N2", "C2O", "C3H4,allene", "C3H4,propyne", "C3H4,cyclo-", "C3", "C3H5,allyl",
        "C3H6,propylene", "C3H6,cyclo-", "C3H3,propargyl", "C3H6O", "C3H7,n-propyl", "C3H7,i-propyl", "Jet-A(g)",
        "C3O2", "C4", "C4H2", "C3H8O,2propanol", "C4H4,1,3-cyclo-", "C4H6,butadiene", "C4H6,2-butyne",
        "C3H8O,1propanol", "C4H8,tr2-butene", "C4H8,isobutene", "C4H8,cyclo-", "C4H6,cyclo-", "(CH3COOH)2",
        "C4H9,n-butyl", "C4H9,i-butyl", "C4H8,1-butene", "C4H9,s-butyl", "C4H9,t-butyl", "C4H10,isobutane",
        "C4H8,cis2-buten", "C4H10,n-butane", "C4N2", "C5", "C3H8", "C5H6,1,3cyclo-", "C5H8,cyclo-",
        "C5H10,1-pentene", "C10H21,n-decyl", "C5H10,cyclo-", "C5H11,pentyl", "C5H11,t-pentyl", "C12H10,biphenyl",
        "C5H12,n-pentane", "C5H12,i-pentane", "CH3C(CH3)2CH3", "C12H9,o-bipheny", "C6H6", "C6H5OH,phenol",
        "C6H10,cyclo-", "C6H2", "C6H12,1-hexene", "C6H12,cyclo-", "C6H13,n-hexyl", "C6H5,phenyl", "C7H7,benzyl",
        "C7H8", "C7H8O,cresol-mx", "C6H5O,phenoxy", "C7H14,1-heptene", "C7H15,n-heptyl", "C7H16,n-heptane",
        "C10H8,azulene", "C8H8,styrene", "C8H10,ethylbenz", "C8H16,1-octene", "C10H8,napthlene", "C8H17,n-octyl",
        "C8H18,isooctane", "C8H18,n-octane", "C9H19,n-nonyl", "Jet-A(L)", "C6H6(L)", "H2O(s)", "H2O(L)"};
    struct Point {
        double p;
        Expected cea;
    };
    // Here the temperature is a result, not an input. It falls from 2418.66 to 2338.84 K as the
    // pressure drops from 100 to 1 bar, because more of the products dissociate: CO rises from
    // 1.6773e-3 to 9.1860e-3 and takes up heat.
    const std::vector<Point> points = {
        {100 * BAR, {2418.66, 29.021, {{"Ar", 8.8617e-3}, {"CO", 1.6773e-3}, {"CO2", 1.1537e-1}, {"H2O", 1.0277e-1}, {"NO", 6.7762e-3}, {"N2", 7.3547e-1}, {"OH", 2.3483e-3}, {"O2", 2.6252e-2}}, 0}},
        {10 * BAR, {2390.59, 28.959, {{"Ar", 8.8430e-3}, {"CO", 4.3120e-3}, {"CO2", 1.1249e-1}, {"H2O", 1.0136e-1}, {"NO", 6.5527e-3}, {"N2", 7.3403e-1}, {"OH", 3.8160e-3}, {"O2", 2.7365e-2}}, 0}},
        {1 * BAR, {2338.84, 28.846, {{"Ar", 8.8084e-3}, {"CO", 9.1860e-3}, {"CO2", 1.0716e-1}, {"H2", 1.4836e-3}, {"H2O", 9.9015e-2}, {"NO", 6.1447e-3}, {"N2", 7.3136e-1}, {"O", 1.0664e-3}, {"OH", 5.7214e-3}, {"O2", 2.9599e-2}}, 0}},
    };
    // The last number of each entry is its share within its own side of the mixture: 0.4 and 0.6
    // make up the whole fuel, and air alone is the whole oxidizer. One propellant serves all three
    // pressures, as its enthalpy does not depend on them.
    auto p = propellant(17.0, {{Propellant::OXIDIZER, "Air", 700.0, 1.0},
                               {Propellant::FUEL, "C7H8(L)", 298.15, 0.4},
                               {Propellant::FUEL, "C8H18(L),n-octa", 298.15, 0.6}});
    for (const Point& point : points) {
        Equilibrium e(*p, true, false);
        e.setSpecies({}, omit);
        // The enthalpy is that of the reactants at the temperatures given above, so the air
        // preheated to 700 K raises the flame temperature.
        e.setPH(point.p, p->H());
        e.solve();
        expectAgreement(e, point.cea, "p " + std::to_string(point.p) + " Pa");
    }
}

// Example 8: liquid hydrogen and oxygen, O/F 5.55157, 53.3172 bar: the
// chamber (p-H) and isentropic expansion (p-S) to the throat and to pressure
// ratios 10, 100 and 1000, each on a copy of the chamber.
TEST(CeaAgreement, Example8ChamberAndIsentropicExpansion)
{
    loadStandard();
    // The stations below divide this same pressure by their ratios, so it must stay the chamber
    // value.
    const double pc = 53.3172 * BAR;
    auto p = propellant(5.55157, {{Propellant::FUEL, "H2(L)", 20.27, 1.0}, {Propellant::OXIDIZER, "O2(L)", 90.17, 1.0}});
    Equilibrium chamber(*p, true, false);
    chamber.setPH(pc, p->H());
    // The chamber has to be solved before its entropy is read and before the stations are copied
    // from it.
    chamber.solve();
    expectAgreement(chamber, {3383.84, 12.716, {{"H", .03350}, {"H2", .29479}, {"H2O", .63456}, {"O", .00207}, {"OH", .03334}, {"O2", .00172}}}, "chamber");

    struct Station {
        double ratio;
        Expected cea;
    };
    // A ratio is chamber pressure over station pressure: 1.7392 is the throat, at 53.3172 / 1.7392
    // = 30.656 bar. As the gas cools, the dissociated species recombine, and at ratio 100 only H2
    // and H2O remain in the list.
    const std::vector<Station> stations = {
        {1.7392, {3185.67, 12.843, {{"H", .02652}, {"H2", .29432}, {"H2O", .65280}, {"O", .00120}, {"OH", .02409}, {"O2", .00104}}}},
        {10.0, {2567.34, 13.123, {{"H", .00793}, {"H2", .29711}, {"H2O", .69030}, {"OH", .00452}}}},
        {100.0, {1759.89, 13.206, {{"H2", .30040}, {"H2O", .69937}}}},
        {1000.0, {1115.87, 13.207, {{"H2", .30052}, {"H2O", .69948}}}},
    };
    // The entropy held constant is that of the whole mixture, hence the molar value times the
    // amount. The molar value alone would not do: the molar mass rises from 12.716 to 13.207 along
    // the expansion, so the same mass holds fewer moles at each later station.
    const double S = chamber.getS() * chamber.getResultingMixtureQuantaty();
    for (const Station& s : stations) {
        // Copying leaves the chamber unchanged, so every station expands from it directly and
        // errors do not add up from one station to the next.
        Equilibrium station(chamber);
        station.setPS(pc / s.ratio, S);
        station.solve();
        expectAgreement(station, s.cea, "pressure ratio " + std::to_string(s.ratio));
        // Per unit mass the entropy can be compared directly, whatever the number of moles. This
        // checks that the solver kept the assigned entropy, apart from the agreement with CEA.
        EXPECT_NEAR(station.getSspec(), chamber.getSspec(), 1e-6 * chamber.getSspec());
    }
}

// Example 14: 100 mol of hydrogen and 60 of oxygen at 0.05 atm; water
// condenses between 305 and 304.3 K.
TEST(CeaAgreement, Example14WaterCondenses)
{
    loadStandard();
    // The amounts are mole fractions, 100 / 160 = 0.625 of hydrogen and 60 / 160 = 0.375 of
    // oxygen.
    thermo::Mixture reactants(thermo::_Species::MOLAR);
    reactants.addSpecies("H2(L)", 100.0 / 160.0);
    reactants.addSpecies("O2(L)", 60.0 / 160.0);
    struct Point {
        double T, vapour, liquid;
    };
    // Burning 0.625 mol of H2 with 0.375 of O2 gives 0.625 of water and leaves 0.0625 of O2,
    // 0.6875 in all, so water is .90909 and oxygen .09091. Fractions count the liquid as well, so
    // vapour and liquid add up to .90909 in every row, for example .76757 + .14152 at 304.3 K.
    const std::vector<Point> points = {{1000, .90909, 0},        {500, .90909, 0},         {350, .90909, 0},
                                       {305, .90909, 0},         {304.3, .76757, .14152},  {304.2, .72836, .18073},
                                       {304, .66025, .24884},    {300, .20960, .69949}};
    for (const Point& point : points) {
        SCOPED_TRACE("T " + std::to_string(point.T));
        Equilibrium e(reactants, true, false);
        e.setPT(0.05 * ATM, point.T);
        e.solve();
        // The molar mass and the oxygen fraction are the same at all temperatures, because
        // condensing moves water between phases without changing the total number of moles. The
        // label passed below is empty, as the trace already names the temperature.
        Expected cea{point.T, 19.287, {{"H2O", point.vapour}, {"O2", .09091}, {"H2O(L)", point.liquid}}};
        expectAgreement(e, cea, "");
        // The points at 305 and 304.3 K lie on either side of condensation, so this catches a
        // liquid phase that appears too early or is missed, whatever its amount.
        EXPECT_EQ(e.hasCondensedPhase(), point.liquid > 0);
    }
}

// The chambers of three full CEA rocket runs (ions off): p-H at the chamber
// pressure from the reactants' enthalpy.
TEST(CeaAgreement, RocketChambers)
{
    loadStandard();
    struct Chamber {
        const char* oxidizer;
        double Tox;
        const char* fuel;
        double Tfuel;
        double OF;
        double p;
        Expected cea;
    };
    // The three cases widen the chemistry step by step: hydrogen and oxygen alone, then carbon
    // with RP-1, then nitrogen as well with N2O4 and CH6N2. Both oxygen cases use the same tank
    // temperature and chamber pressure.
    const std::vector<Chamber> chambers = {
        {"O2(L)", 90.17, "H2(L)", 20.27, 6.0, 70 * BAR, {3485.02, 13.460, {{"H", .03404}, {"H2", .24831}, {"H2O", .66619}, {"O", .00332}, {"OH", .04467}, {"O2", .00343}}}},
        {"O2(L)", 90.17, "RP-1", 298.15, 2.6, 70 * BAR, {3672.33, 23.490, {{"CO", .31597}, {"CO2", .15085}, {"H", .02913}, {"H2", .08064}, {"H2O", .32804}, {"O", .01234}, {"OH", .06372}, {"O2", .01914}}}},
        {"N2O4(L)", 298.15, "CH6N2(L)", 298.15, 2.0, 10 * BAR, {3170.37, 21.868, {{"CO", .10527}, {"CO2", .05294}, {"H", .02470}, {"H2", .09057}, {"H2O", .35223}, {"NO", .00756}, {"N2", .31287}, {"O", .00589}, {"OH", .03895}, {"O2", .00897}}}},
    };
    for (const Chamber& c : chambers) {
        // The kind given with each entry, not its position, tells oxidizer from fuel; Example 8
        // lists them the other way round.
        auto p = propellant(c.OF, {{Propellant::OXIDIZER, c.oxidizer, c.Tox, 1.0}, {Propellant::FUEL, c.fuel, c.Tfuel, 1.0}});
        Equilibrium e(*p, true, false);
        // The temperature follows from the enthalpy balance, so the reactant temperatures in the
        // table, such as 90.17 K for liquid oxygen, have a direct effect on the expected chamber
        // temperature.
        e.setPH(c.p, p->H());
        e.solve();
        // The explicit std::string is needed because two C strings cannot be joined with +; the
        // label reads, for example, O2(L)/RP-1.
        expectAgreement(e, c.cea, std::string(c.oxidizer) + "/" + c.fuel);
    }
}

} // namespace
