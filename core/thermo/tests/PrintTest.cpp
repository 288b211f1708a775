// The printed propellant and mixture tables, in SI and U.S. units.
#include "DataFiles.h"
#include "LogCapture.h"
#include "thermo/Database.h"
#include "thermo/Mixture.h"
#include "thermo/Propellant.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace testing_support;
using thermo::Database;
using thermo::Mixture;
using thermo::Propellant;

// Liquid oxygen and hydrogen at their boiling points, compressed to 5 MPa
// (the enthalpies carry the compression work), O/F 6.
const char* const PROPELLANT_SI =
    "\n"
    "Propellant:\n"
    "-------------------------------------------------------------\n"
    "    Component  Temp.\t Pressure\t   Enthalpy\t           \t       Mass\n"
    "                 [K]\t    [MPa]\t   [kJ/mol]\t    [kJ/kg]\t   fraction\n"
    "-------------------------------------------------------------\n"
    "        H2(L)   20.3\t   5.0000\t    -8.8742\t  -4402.141\t  0.1428571\n"
    "        O2(L)   90.2\t   5.0000\t   -12.8441\t   -401.392\t  0.8571429\n"
    "-------------------------------------------------------------\n"
    "      Mixture       \t         \t    -9.9631\t   -972.928\t\n"
    "-------------------------------------------------------------\n"
    "Propellant exploded formula: (O)0.548612 (H)1.451388 \n"
    "              alpha:\t  0.7559833 (oxidizer excess coefficient)\n"
    "                O/F:\t  6.0000000\n"
    "              O/F 0:\t  7.9366827 (stoichiometric)\n"
    "                rho:\t  366.20020\t     kg/m^3\n";

// The same propellant as in the SI table, with the state and energy columns converted: 20.27 K
// becomes -423.2 F, 5 MPa becomes 725.1887 psi and 366.2 kg/m^3 becomes 22.86 lbm/ft^3. Mass
// fractions, the exploded formula, alpha and both O/F ratios have no units and must stay digit for
// digit the same. The wider heading of the molar enthalpy column belongs to the expected text, as
// do the tabs and the blanks at the line ends, since the comparison is exact.
const char* const PROPELLANT_US =
    "\n"
    "Propellant:\n"
    "-------------------------------------------------------------\n"
    "    Component  Temp.\t Pressure\t   Enthalpy\t           \t       Mass\n"
    "                 [F]\t    [psi]\t [Btu/lb-mol]\t  [Btu/lbm]\t   fraction\n"
    "-------------------------------------------------------------\n"
    "        H2(L) -423.2\t 725.1887\t -3815.2141\t  -1892.580\t  0.1428571\n"
    "        O2(L) -297.4\t 725.1887\t -5521.9536\t   -172.568\t  0.8571429\n"
    "-------------------------------------------------------------\n"
    "      Mixture       \t         \t -4283.3834\t   -418.284\t\n"
    "-------------------------------------------------------------\n"
    "Propellant exploded formula: (O)0.548612 (H)1.451388 \n"
    "              alpha:\t  0.7559833 (oxidizer excess coefficient)\n"
    "                O/F:\t  6.0000000\n"
    "              O/F 0:\t  7.9366827 (stoichiometric)\n"
    "                rho:\t   22.86113\t   lbm/ft^3\n";

// Long form with formula and density.
const char* const MIXTURE_SI =
    "-------------------------------------------------------------\n"
    "     Reactant  Temp.\t Pressure\t   Enthalpy\t           \t       Mass\n"
    "                 [K]\t    [MPa]\t   [kJ/mol]\t    [kJ/kg]\t   fraction\n"
    "-------------------------------------------------------------\n"
    "        O2(L)   90.2\t   0.1013\t   -12.9790\t   -405.609\t  0.6000000\n"
    "        H2(L)   20.3\t   0.1013\t    -9.0120\t  -4470.504\t  0.4000000\n"
    "-------------------------------------------------------------\n"
    "      Mixture       \t         \t    -9.3545\t  -2031.567\t\n"
    "-------------------------------------------------------------\n"
    "Exploded formula   \n"
    "1)  based on 1 mole:\t (O)0.172678 (H)1.827322 \n"
    "         molar mass:\t    4.60458\t x10^-3 kg/mol\n"
    "2)   based on 100 g:\t (O)3.750141 (H)39.684902 \n"
    "         molar mass:\t  100.00000\t x10^-3 kg/mol\n"
    "\n"
    "  Equivalence ratio:\t    0.18900\t           \n"
    "            Density:\t  161.93142\t     kg/m^3\n";

// Short form with totals: argon's trace is left out of the rows but counted,
// and has no density.
const char* const MIXTURE_US =
    "-------------------------------------------------------------\n"
    "            Reactant\t       Mass\t       Mole\n"
    "                    \t  fractions\t  fractions\n"
    "-------------------------------------------------------------\n"
    "               O2(L)\t  0.6000000\t  0.0863391\n"
    "               H2(L)\t  0.4000000\t  0.9136609\n"
    "-------------------------------------------------------------\n"
    "              Total:\t  1.0000000\t  1.0000000\n"
    "-------------------------------------------------------------\n"
    "Exploded formula   \n"
    "1)  based on 1 mole:\t (O)0.172678 (H)1.827322 (AR)0.000000 \n"
    "         molar mass:\t    4.60458\t lbm/lb-mol\n"
    "2)   based on 100 g:\t (O)3.750141 (H)39.684902 (AR)0.000000 \n"
    "         molar mass:\t  100.00000\t lbm/lb-mol\n"
    "\n"
    "  Equivalence ratio:\t    0.18900\t           \n"
    "            Density:\t    unknown\n";

// Every component.
const char* const MIXTURE_ALL =
    "-------------------------------------------------------------\n"
    "            Reactant\t       Mass\t       Mole\n"
    "                    \t  fractions\t  fractions\n"
    "-------------------------------------------------------------\n"
    "               O2(L)\t  0.6000000\t  0.0863391\n"
    "               H2(L)\t  0.4000000\t  0.9136609\n"
    "                  Ar\t  0.0000000\t  0.0000000\n"
    "-------------------------------------------------------------\n"
    "              Total:\t  1.0000000\t  1.0000000\n"
    "-------------------------------------------------------------\n";

// Builds one propellant and two mixtures, prints them with different flags and compares what
// reaches the info log with the tables above.
TEST(Print, PropellantAndMixtureTables)
{
    // The cryogens must be in the database before any component is added by name. Their density
    // tables also supply the rho and Density lines.
    standardWithCryogens();
    // An O/F of 6 gives mass fractions of 6/7 and 1/7, printed as 0.8571429 and 0.1428571. Alpha
    // is 6 / 7.9366827 = 0.7559833.
    Propellant p(6.0);
    // The last argument is the share within the oxidizer side, not within the propellant, so a
    // single component takes 1.0.
    p.addComponent(Propellant::OXIDIZER, "O2(L)", 90.17, 5e6, 1.0);
    p.addComponent(Propellant::FUEL, "H2(L)", 20.27, 5e6, 1.0);
    Mixture m;
    // The order of adding is the order of the rows, so here the oxygen comes first, while the
    // propellant prints its fuel first. The mass fractions 0.6 and 0.4 correspond to mole
    // fractions of 0.0863 and 0.9137 because hydrogen is so much lighter.
    m.addSpecies("O2(L)", 90.17, 101325, 0.6);
    m.addSpecies("H2(L)", 20.27, 101325, 0.4);
    // The argon goes into a copy, so m keeps two components and a known density for its own table.
    Mixture traced(m);
    // A mass fraction of 1e-9 is too small for seven decimals: its row reads 0.0000000 and the
    // totals still read 1.0000000. It is nevertheless enough to add AR to the exploded formula and
    // to make the density unknown.
    traced.addSpecies("Ar", 298.15, 101325, 1e-9);

    struct Case {
        const char* what;
        // The functions hold references to p, m and traced, which therefore have to outlive the
        // table of cases.
        std::function<void()> print;
        const char* expected;
    };
    // Judged by the tables, 2 selects the long form with temperature, pressure and enthalpy, 4 the
    // short form with totals, and 1 includes components too small to be listed otherwise. Together
    // 8 and 0x10 append the exploded formula, equivalence ratio and density, and 0x80 switches to
    // U.S. units. The last row leaves these out and so ends after the totals.
    const Case cases[] = {
        {"propellant, SI", [&] { p.print(0); }, PROPELLANT_SI},
        {"propellant, U.S.", [&] { p.print(0x80); }, PROPELLANT_US},
        {"mixture, long, SI", [&] { m.print("Reactant", 2 | 8 | 0x10); }, MIXTURE_SI},
        {"mixture, totals, U.S.", [&] { traced.print("Reactant", 4 | 8 | 0x10 | 0x80); }, MIXTURE_US},
        {"mixture, all", [&] { traced.print("Reactant", 1 | 4); }, MIXTURE_ALL},
    };
    for (const Case& c : cases) {
        // A new capture for each case means the log holds one table only; with a shared one, each
        // comparison after the first would fail.
        LogCapture log;
        c.print();
        // The full text is compared, so a change in column width, spacing or number of decimals
        // fails here even when the values are right.
        EXPECT_EQ(log.info(), c.expected) << c.what;
    }
}

} // namespace
