#include "AnalysisPlan.h"

#include "performance/LevelGrid.h"
#include "performance/StandardAtmosphere.h"
#include "thermo/Constants.h"

#include <cmath>
#include <utility>

namespace analysis {

namespace {

constexpr double golden = 0.618;
constexpr int maxSearchEvaluations = 10;

} // namespace

std::vector<AltitudeLevel> altitudeLevels(double pMin, double pMax, double pCrit)
{
    if (pMin > pMax) std::swap(pMin, pMax);
    const double hLow = StandardAtmosphere::getAltitudeForPressure(pMax);
    double hHigh = StandardAtmosphere::getAltitudeForPressure(pMin);
    double top = -1;
    if (hHigh > altitudeCap && hLow < altitudeCap) {
        top = hHigh;
        hHigh = altitudeCap;
    }
    const double hSep = pCrit < thermo::constants::p0 ? StandardAtmosphere::getAltitudeForPressure(pCrit) : std::nan("");
    std::vector<AltitudeLevel> levels;
    for (double h : performance::levelGrid(hLow, hHigh, altitudeIntervals, hSep)) levels.push_back({h, false});
    if (top > 0) levels.push_back({top, true});
    return levels;
}

std::vector<double> throttleLevels(double rMin, double rMax)
{
    if (rMin > rMax) std::swap(rMin, rMax);
    return performance::levelGrid(rMin, rMax, throttleIntervals, 1.0);
}

SeparationEstimate findSeparation(double lo, double hi, const SeparationTest& separates)
{
    const double tolerance = 0.1 * (hi - lo);
    double x = lo + golden * (hi - lo);
    SeparationEstimate estimate{x, false, 0};
    bool evaluated = false;
    while (estimate.evaluations < maxSearchEvaluations && std::fabs(hi - lo) / x > tolerance) {
        estimate.ratio = x;
        estimate.separated = separates(x);
        ++estimate.evaluations;
        evaluated = true;
        if (estimate.separated) {
            lo = x;
            x += golden * (hi - x);
        } else {
            hi = x;
            x -= golden * (x - lo);
        }
    }
    if (!evaluated || !estimate.separated) {
        x -= golden * (hi - lo);
        estimate.ratio = x;
        estimate.separated = separates(x);
        ++estimate.evaluations;
    }
    return estimate;
}

std::vector<ThrottlePoint> throttlePlan(double rMin, double rMax, const SeparationTest& separates)
{
    const std::vector<double> levels = throttleLevels(rMin, rMax);
    const double lowest = levels.front();
    std::vector<ThrottlePoint> points;
    bool searched = false;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const double r = levels[i];
        const bool separated = separates(r);
        // Below the first level there is nothing to search: an onset found
        // there would lie outside the range.
        if (!separated && !searched) {
            searched = true;
            if (i > 0) {
                const SeparationEstimate onset = findSeparation(levels[i - 1], r, separates);
                if (lowest < onset.ratio && onset.ratio < r) points.push_back({onset.ratio, true});
            }
        }
        points.push_back({r, false});
    }
    return points;
}

} // namespace analysis
