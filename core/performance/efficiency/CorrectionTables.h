#pragma once

#include <cstddef>

namespace performance {
namespace efficiency {

// Built-in loss tables of the delivered-performance correction factors. Each
// table has an x array of `rows` entries (ascending), a y array of `cols`
// entries and `rows` x `cols` values stored row by row: the value for
// (x[i], y[j]) is values[i * cols + j]. Only a few rows of each were measured;
// the rows between them are authored by tools/correction_tables.py, which
// generates CorrectionTables.cpp and states its rule.

// Friction loss in percent; y runs 16 down to 0.
extern const std::size_t xi_friction_rows;
extern const std::size_t xi_friction_cols;
extern const double xi_friction_x[];
extern const double xi_friction_y[];
extern const double xi_friction_values[];

// Reaction (combustion) loss in percent over the oxidizer excess coefficient
// and the propellant class 1, 2, 3.
extern const std::size_t xi_reaction_rows;
extern const std::size_t xi_reaction_cols;
extern const double xi_reaction_x[];
extern const double xi_reaction_y[];
extern const double xi_reaction_values[];

// Divergence efficiency in percent over the bell-nozzle length (percent of
// the 15-degree cone) and the nozzle area ratio.
extern const std::size_t phi_divergence_rows;
extern const std::size_t phi_divergence_cols;
extern const double phi_divergence_x[];
extern const double phi_divergence_y[];
extern const double phi_divergence_values[];

} // namespace efficiency
} // namespace performance
