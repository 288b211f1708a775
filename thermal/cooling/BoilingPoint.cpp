#include "thermal/cooling/BoilingPoint.h"

#include "math/interpolation/Interpolation.h"
#include "thermo/Mixture.h"
#include "thermo/Species.h"

#include <algorithm>
#include <cmath>

namespace design {
namespace thermal {
namespace coolant {

namespace {

// A saturation temperature this close to the table's top one is the top.
constexpr double TOP = 1e-6;

double top(const thermo::Species& s)
{
    const auto& ts = s.getTsTable()->getYData();
    return *std::max_element(ts.begin(), ts.end());
}

// Whether the saturation table reaches the critical point: its heat of
// vaporization is 0 at its top temperature. A table that stops below it
// holds its last temperature on, which is no critical point.
bool reachesCritical(const thermo::Species& s)
{
    return !s.getQsTable() || !(s.getInterpolatedQs(top(s)) > 1e-9);
}

// The first pressure at which the table holds its top temperature.
std::size_t topIndex(const thermo::Species& s)
{
    const auto& ts = s.getTsTable()->getYData();
    const double Tc = top(s);
    for (std::size_t i = 0; i < ts.size(); ++i)
        if (ts[i] >= Tc - TOP) return i;
    return ts.size() - 1;
}

// The Clausius-Clapeyron line, ln p linear in 1/T, through the points i
// and j of the table: the slope d ln p / d(1/T) (negative).
double clapeyron(const thermo::Species& s, std::size_t i, std::size_t j)
{
    const auto& p = s.getTsTable()->getXData();
    const auto& ts = s.getTsTable()->getYData();
    return std::log(p[j] / p[i]) / (1.0 / ts[j] - 1.0 / ts[i]);
}

// The last two distinct points of a table that stops short, below its top
// temperature: the first point at the top is where the table stopped, its
// temperature held and no saturation temperature of that pressure.
bool lastTwo(const thermo::Species& s, std::size_t& i, std::size_t& j)
{
    const auto& ts = s.getTsTable()->getYData();
    j = topIndex(s);
    if (j < 2) return false;
    --j;
    i = j - 1;
    while (i > 0 && ts[i] >= ts[j]) --i;
    return ts[i] < ts[j];
}

// A table that stops below the critical point: beyond its top, the
// saturation temperature at p by the line through its last two points.
double beyondTop(const thermo::Species& s, double p)
{
    std::size_t i, j;
    if (!lastTwo(s, i, j)) return top(s);
    const auto& ps = s.getTsTable()->getXData();
    const auto& ts = s.getTsTable()->getYData();
    return 1.0 / (1.0 / ts[j] + std::log(p / ps[j]) / clapeyron(s, i, j));
}

double saturation(const thermo::Species& s, double p)
{
    const auto& ps = s.getTsTable()->getXData();
    std::size_t i, j;
    if (!reachesCritical(s) && lastTwo(s, i, j) && p > ps[j]) return beyondTop(s, p);
    return s.getInterpolatedTs(p);
}

// The critical pressure of a table that reaches the critical point, else
// infinity.
double criticalPressure(const thermo::Species& s)
{
    return reachesCritical(s) ? s.getTsTable()->getXData()[topIndex(s)] : HUGE_VAL;
}

} // namespace

BoilingPoint::BoilingPoint(thermo::Mixture& c)
{
    for (unsigned i = 0; i < c.size(); ++i) {
        const thermo::Species* s = c.getSpecies(int(i));
        if (!s || !s->getTsTable()) {
            parts.clear();
            return;
        }
        const double x = c.size() == 1 ? 1.0 : c.getMolarFraction(int(i));
        auto same = std::find_if(parts.begin(), parts.end(), [&](const Part& q) { return q.species == s; });
        if (same != parts.end())
            same->x += x;
        else
            parts.push_back({s, x, criticalPressure(*s)});
    }
    lowestCritical = HUGE_VAL;
    for (const Part& q : parts) lowestCritical = std::min(lowestCritical, q.critical);
}

double BoilingPoint::vapourPressure(const thermo::Species& s, double T)
{
    const auto& p = s.getTsTable()->getXData();
    const auto& ts = s.getTsTable()->getYData();
    std::size_t i, j;
    if (!reachesCritical(s) && lastTwo(s, i, j) && T > ts[j]) {
        // Beyond a table that stops short: its last line on.
        return p[j] * std::exp(clapeyron(s, i, j) * (1.0 / T - 1.0 / ts[j]));
    }
    if (T >= top(s) - TOP) return HUGE_VAL;
    if (T <= ts.front()) {
        // Below the table: the line through its first two distinct points.
        std::size_t k = 1;
        while (k < ts.size() && ts[k] <= ts[0]) ++k;
        if (k == ts.size()) return p.front();
        return p[0] * std::exp(clapeyron(s, 0, k) * (1.0 / T - 1.0 / ts[0]));
    }
    const std::size_t k = std::size_t(std::upper_bound(ts.begin(), ts.end(), T) - ts.begin());
    if (k >= ts.size()) return HUGE_VAL;
    const double f = (T - ts[k - 1]) / (ts[k] - ts[k - 1]);
    return p[k - 1] + f * (p[k] - p[k - 1]);
}

bool BoilingPoint::boils(double T, double p) const
{
    if (parts.empty() || !(p < lowestCritical)) return false;
    // A mixture's bubble point lies at or above its components' lowest
    // boiling point: a liquid below that one needs no search for it.
    if (parts.size() > 1) {
        double lowest = HUGE_VAL;
        for (const Part& q : parts) lowest = std::min(lowest, saturation(*q.species, p));
        if (T < lowest) return false;
    }
    if (T < at(p)) return false;
    return !std::isfinite(lowestCritical) || T < at(lowestCritical * (1.0 - 1e-9));
}

double BoilingPoint::at(double pressure) const
{
    if (parts.empty() || !(pressure < lowestCritical)) return HUGE_VAL;
    if (parts.size() == 1) return saturation(*parts[0].species, pressure);
    // Raoult's sum rises with the temperature: it is below the pressure at
    // the lowest boiling point of the components and above it at the
    // highest.
    double lo = HUGE_VAL, hi = 0;
    for (const Part& q : parts) {
        const double t = saturation(*q.species, pressure);
        lo = std::min(lo, t);
        hi = std::max(hi, t);
    }
    auto excess = [&](double T) {
        double sum = 0;
        for (const Part& q : parts) sum += q.x * vapourPressure(*q.species, T);
        return sum - pressure;
    };
    for (int k = 0; k < 60 && hi - lo > 1e-9 * hi; ++k) {
        const double T = (lo + hi) / 2.0;
        (excess(T) < 0 ? lo : hi) = T;
    }
    return hi;
}

} // namespace coolant
} // namespace thermal
} // namespace design
