#include "performance/StandardAtmosphere.h"

#include "thermo/Constants.h"

#include <cmath>
#include <limits>

const double StandardAtmosphere::htab[8] = {0.0, 11000.0, 20000.0, 32000.0, 47000.0, 51000.0, 71000.0, 84852.0};
const double StandardAtmosphere::ttab[8] = {288.15, 216.65, 216.65, 228.65, 270.65, 270.65, 214.65, 186.946};
const double StandardAtmosphere::ptab[8] = {1.0,
                                            0.223361105092158,
                                            0.05403295010784876,
                                            0.008566678359291667,
                                            0.0010945601337771145,
                                            0.0006606353132858367,
                                            3.904683373343926e-05,
                                            3.6850095235747942e-06};
const double StandardAtmosphere::gtab[8] = {-0.0065, 0.0, 0.001, 0.0028, 0.0, -0.0028, -0.002, 0.0};

namespace {

const double earthRadius = 6369000.0;          // m
const double seaLevelTemperature = 288.15;     // K
const double seaLevelPressure = thermo::constants::p0;
const double seaLevelDensity = 1.225054;       // kg/m3
const double seaLevelSpeedOfSound = 340.29396; // m/s
const double gmr = 0.034163195;                // g0 * M / R, K/m
const int layers = 8;

} // namespace

void StandardAtmosphere::setAltitude(double h)
{
    altitude = h;
    const double z = h * earthRadius / (h + earthRadius);

    // Binary search over all layer bases, the isothermal top layer included:
    // leaving it out would continue the falling temperature of the layer
    // below past 86 km until it reached zero.
    int lo = 0;
    int hi = layers;
    while (lo + 1 < hi) {
        const int mid = (lo + hi) / 2;
        if (htab[mid] > z)
            hi = mid;
        else
            lo = mid;
    }
    const int i = lo;

    const double dz = z - htab[i];
    const double t = ttab[i] + gtab[i] * dz;
    theta = t / ttab[0];
    if (gtab[i] != 0.0)
        delta = ptab[i] * std::pow(ttab[i] / t, gmr / gtab[i]);
    else
        delta = ptab[i] * std::exp(-gmr * dz / ttab[i]);
    sigma = delta / theta;
}

double StandardAtmosphere::getTemperature() const
{
    return theta * seaLevelTemperature;
}

double StandardAtmosphere::getPressure() const
{
    return delta * seaLevelPressure;
}

double StandardAtmosphere::getDensity() const
{
    return sigma * seaLevelDensity;
}

double StandardAtmosphere::getSpeedOfSound() const
{
    return std::sqrt(theta) * seaLevelSpeedOfSound;
}

double StandardAtmosphere::getAltitudeForPressure(double p)
{
    if (std::isnan(p) || p < 0.0) return std::numeric_limits<double>::quiet_NaN();
    const double ratio = seaLevelPressure / p;
    if (ratio > 0.999 && ratio < 1.001) return 0.0;
    if (p < 0.4) return getMaxAltitude();
    if (p >= seaLevelPressure) return 0.0;

    // Bracket [lo, hi] with p(lo) >= p > p(hi), narrowed by steps of 0.382 of
    // its width from the end whose pressure lies farther from p. The probe
    // replaces the end on its side of p, so the bracket always holds the
    // answer and shrinks to at most 0.618 of its width a step; the step limit
    // lies far beyond what double precision can still narrow.
    StandardAtmosphere atmosphere;
    double lo = 0.0;
    double hi = getMaxAltitude();
    atmosphere.setAltitude(lo);
    double pLo = atmosphere.getPressure();
    atmosphere.setAltitude(hi);
    double pHi = atmosphere.getPressure();
    if (!(p > pHi)) return hi;

    for (int step = 0; step < 200 && std::fabs(pHi - pLo) / p > 1e-4; ++step) {
        const double d = 0.382 * (hi - lo);
        const double h = p - pHi < pLo - p ? lo + d : hi - d;
        atmosphere.setAltitude(h);
        const double ph = atmosphere.getPressure();
        if (ph > p) {
            lo = h;
            pLo = ph;
        } else {
            hi = h;
            pHi = ph;
        }
    }
    return lo;
}
