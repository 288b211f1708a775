#pragma once

namespace thermo {
class Mixture;
}

namespace design {
namespace cycle {

// The density of a liquid propellant side or species mixture (kg/m^3) at the
// pressure p (Pa): 1 / sum(w_i / rho_i) over its components, each species at
// its reference temperature. A species whose density table does not reach
// that point takes the table's nearest edge, with a warning on "THERMO"; a
// species without a density table, or a mixture without components, is an
// error logged on "THERMO" and thrown as thermo::Exception (code 0, "Could
// not get component properties").
double liquidDensity(thermo::Mixture& mixture, double p);

} // namespace cycle
} // namespace design
