#pragma once

namespace thermo {

class Species;

// The state functions of one reactant component at its own temperature and
// pressure, one rule for mixtures and propellants alike.
namespace component {

// Molar enthalpy, J/mol: H0 where the species' data hold T, else H0 at the
// nearer end of its data (its record temperature for a species known at one
// temperature) plus the heat taken up from there to T by its Cp table. The
// enthalpy of an ideal gas does not depend on pressure; a condensed species
// away from the default pressure (101325 Pa; a pressure of 0 stands for it)
// takes up the compression work from its density table.
double enthalpy(const Species& s, double T, double p);

// Molar internal energy, J/mol, without table additions: U0 at T, or at the
// nearer end of the species' data where they do not hold T.
double internalEnergy(const Species& s, double T);

// The density of a species from its table, kg/m^3: interpolated where the
// table holds (T, p), else at (T, p) pulled into the table (a pressure of 0
// stands for 101325 Pa). Logs and throws code 0 "Could not get mixture
// density" without a table.
double tableDensity(const Species& s, double T, double p);

} // namespace component
} // namespace thermo
