#include "thermo/ComponentState.h"

#include "math/interpolation/Interpolation2D.h"
#include "thermo/Constants.h"
#include "thermo/Exception.h"
#include "thermo/Species.h"
#include "util/LineEnd.h"
#include "util/Log.h"

#include <algorithm>

namespace thermo {
namespace component {

namespace {

// The end of the species' data nearest to T when its data do not reach T;
// T itself otherwise (a gap between intervals then fails in the evaluation).
double dataPoint(const Species& s, double T)
{
    if (s.isSingleTemperature()) return s.getT0();
    if (s.findInterval(T)) return T;
    const double low = s.getMinimalT(), high = s.getMaximalT();
    if (T < low) return low;
    if (T > high) return high;
    return T;
}

// The temperature from which the compression work is taken: 298.15 K, or
// the nearer end of the species' data.
double compressionReferenceT(const Species& s)
{
    return std::max(std::min(constants::T0, s.getMaximalT()), s.getMinimalT());
}

} // namespace

double enthalpy(const Species& s, double T, double p)
{
    const bool gas = !s.isCondensed();
    if (gas && !s.isSingleTemperature()) return s.H0(T);
    const double pressure = p > 0 ? p : constants::p0;
    const double from = dataPoint(s, T);
    double h = s.H0(from);
    if (from != T) h += s.getDeltaH_Cp(from, T, pressure);
    if (!gas && pressure != constants::p0) h += s.getDeltaH_rho(compressionReferenceT(s), T, pressure);
    return h;
}

double internalEnergy(const Species& s, double T)
{
    if (!s.isCondensed() && !s.isSingleTemperature()) return s.U0(T);
    return s.U0(dataPoint(s, T));
}

double tableDensity(const Species& s, double T, double p)
{
    if (!(p > 0)) p = constants::p0;
    if (s.checkRhoTable(T, p, false)) return s.getInterpolatedRho(T, p, false);
    const Species::Table2D* t = s.getRhoTable();
    if (!t) {
        util::Log::errorf("THERMO", "Could not get density for %s at T=%5.3f K, p=%5.3f MPa%s", s.getName().c_str(), T,
                          p / 1e6, util::EOL);
        throw Exception(0, "Could not get mixture density");
    }
    const double Tin = std::min(std::max(T, t->getMinX()), t->getMaxX());
    const double pin = std::min(std::max(p, t->getMinY()), t->getMaxY());
    return s.getInterpolatedRho(Tin, pin, true);
}

} // namespace component
} // namespace thermo
