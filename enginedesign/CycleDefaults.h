#pragma once

// What the engine cycle takes for a generator's or turbine's setting that a
// project leaves out. The cycle builder reads them, and the feed page shows
// them for a setting its project does not hold, so that a project gives the
// same cycle whether it is run from its file or from the page.

namespace feedcycle::defaults {

// A generator or preburner whose pressure recovery ("sigma") is left out
// keeps its whole pressure.
constexpr double generatorSigma = 1.0;

// A turbine's efficiency ("turbineEfficiency") left out.
constexpr double turbineEfficiency = 0.7;

// A turbine pressure ratio ("turbinePressureRatio") at or below this is no
// pressure ratio at all: the staged cycles find their turbines' ratios by
// their balance and do not read it, the gas-generator cycle refuses it. The
// page shows its turbine ratio at this value as not given.
constexpr double noTurbinePressureRatio = 1.0;

} // namespace feedcycle::defaults
