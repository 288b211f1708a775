#pragma once

#include <functional>
#include <vector>

// The points of the off-design analyses that "Start analysis" adds to the
// results: altitudes for an ambient pressure range, throttle ratios for a
// throttle range and the flow separation point between them. Pure functions;
// the driver evaluates the points, tests evaluate them with stubs.
namespace analysis {

// The altitude table ends at this altitude; a range above it gets one more
// point at its true top.
constexpr double altitudeCap = 50000.0; // m
constexpr int altitudeIntervals = 20;
constexpr int throttleIntervals = 10;

struct AltitudeLevel {
    double altitude; // m
    // The point beyond the cap: computed without a separated-flow section.
    bool beyondCap;
};

// 21 altitudes, evenly spaced from the altitude of the higher ambient
// pressure to that of the lower one (pressures in Pa, in either order), the
// upper one capped at 50 km with one more point at the true top; the
// altitude of the critical pressure pCrit (Pa) of flow separation, when it
// lies below sea-level pressure, gets a point of its own inside an interval
// other than the last.
std::vector<AltitudeLevel> altitudeLevels(double pMin, double pMax, double pCrit);

// 11 throttle ratios from the smaller end to the larger one, with the
// nominal level 1 inserted inside an interval other than the last (a level
// within 1e-9 of a step from 1 becomes exactly 1).
std::vector<double> throttleLevels(double rMin, double rMax);

// True when the flow separates in the nozzle at that throttle ratio; throws
// when the ratio cannot be evaluated.
using SeparationTest = std::function<bool(double ratio)>;

struct SeparationEstimate {
    // The ratio evaluated last, whose result stands for the onset of
    // separation.
    double ratio;
    bool separated;
    int evaluations;
};

// Narrows the onset of flow separation between lo (separated) and hi (not)
// by golden-section steps until the bracket is within a tenth of its width
// relative to the candidate, or after ten evaluations; when the last ratio
// evaluated does not separate, one more below it.
SeparationEstimate findSeparation(double lo, double hi, const SeparationTest& separates);

struct ThrottlePoint {
    double ratio;
    bool separationPoint;
};

// The points of a throttle range in table order: every level, and before the
// first level free of separation that follows a separated one, the estimated
// onset of separation when it lies between the smallest ratio and that
// level. Every ratio is evaluated through `separates` once (the search's
// ratios included); the first failure is thrown on.
std::vector<ThrottlePoint> throttlePlan(double rMin, double rMax, const SeparationTest& separates);

} // namespace analysis
