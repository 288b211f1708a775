#include "cycledesign/cycle/Density.h"
#include "thermo/LogChannel.h"

#include "math/interpolation/Interpolation2D.h"
#include "thermo/Exception.h"
#include "thermo/Mixture.h"
#include "thermo/Species.h"
#include "util/LineEnd.h"
#include "util/Log.h"

#include <algorithm>

namespace design {
namespace cycle {

namespace {

double speciesDensity(const thermo::Species& s, double p)
{
    const double T = s.getT0();
    if (s.checkRhoTable(T, p, false)) return s.getInterpolatedRho(T, p, false);
    const thermo::Species::Table2D* table = s.getRhoTable();
    if (!table) {
        util::Log::errorf(thermo::LOG_CHANNEL, "Could not get density for %s at T=%5.3f K, p=%5.3f MPa%s",
                          s.getName().c_str(), T, p / 1e6, util::EOL);
        throw thermo::Exception(0, "Could not get component properties");
    }
    const double Tc = std::min(std::max(T, table->getMinX()), table->getMaxX());
    const double pc = std::min(std::max(p, table->getMinY()), table->getMaxY());
    util::Log::warnf(thermo::LOG_CHANNEL,
                     "Could not get density for %s at T=%5.3f K, p=%5.3f MPa; replacing it by density at %5.3f K, "
                     "%5.3f MPa%s",
                     s.getName().c_str(), T, p / 1e6, Tc, pc / 1e6, util::EOL);
    return s.getInterpolatedRho(Tc, pc, true);
}

} // namespace

double liquidDensity(thermo::Mixture& mixture, double p)
{
    double volume = 0;
    for (unsigned i = 0; i < mixture.size(); ++i) {
        const int k = static_cast<int>(i);
        volume += mixture.getMassFraction(k) / speciesDensity(*mixture.getSpecies(k), p);
    }
    if (!(volume > 0)) {
        util::Log::errorf(thermo::LOG_CHANNEL, "Could not get density of a propellant without components.%s",
                          util::EOL);
        throw thermo::Exception(0, "Could not get component properties");
    }
    return 1 / volume;
}

} // namespace cycle
} // namespace design
