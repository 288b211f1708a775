#pragma once

#include <cstddef>

namespace thermo {
namespace properties {
// The columns of a component properties file: every data line has up to eight
// fields of 14 columns, starting at these columns (counted from 1).
namespace layout {

enum Field { PRESSURE, TEMPERATURE, CP, DENSITY, VISCOSITY, CONDUCTIVITY, SATURATION_T, VAPORIZATION_HEAT, FIELDS };

constexpr std::size_t START[FIELDS] = {1, 16, 31, 46, 61, 76, 91, 106};
constexpr std::size_t WIDTH = 14;
// How the writer prints each field.
constexpr const char* FORMAT[FIELDS] = {"%10.6f", "%6.2f", "%8.5f", "%9.4f", "%9.4f", "%9.5f", "%6.2f", "%8.4f"};

// Counts of pressures and temperatures a block may declare.
constexpr int MAX_POINTS = 1000;

} // namespace layout
} // namespace properties
} // namespace thermo
