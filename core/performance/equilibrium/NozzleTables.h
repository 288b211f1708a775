#pragma once

#include <vector>

// The points of a chamber's nozzle tables (area ratio -> pressure of the
// isentropic equilibrium expansion from the chamber end).
namespace performance {
namespace equilibrium {

// Input table (subsonic): n pressures from the throat's pt to the chamber
// end's pEnd, dense near both ends; the two middle points of the sine
// spacing coincide.
std::vector<double> nozzleInputPressures(int n, double pt, double pEnd);

// Exit table (supersonic): n pressures from the throat's pt to the exit's
// pe, crowding towards pe.
std::vector<double> nozzleExitPressures(int n, double pt, double pe);

// Every failed point (area ratio 0), in order, takes the mean of the
// (repaired) point before it and the first good point after it; the first
// point takes the first good one after it, points after the last good one
// take that one. With no good point at all nothing changes.
void repairTablePoints(std::vector<double>& areaRatio);

} // namespace equilibrium
} // namespace performance
