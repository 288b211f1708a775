#include "thermal/cooling/SoundSpeedTables.h"

#include "thermo/Species.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace design {
namespace thermal {
namespace coolant {

namespace {

// A fluid's speeds of sound over its table's grid.
struct SoundSpeedTable {
    const char* name; // the species
    std::size_t temperatures;
    const double* T; // K
    std::size_t pressures;
    const double* p; // MPa
    const double* a; // m/s at (T[i], p[j]): element j + pressures * i
};

#include "thermal/cooling/SoundSpeedData.inc"

// Axes agree where each point does to the figures the generator writes.
bool sameAxis(const std::vector<double>& axis, const double* values, std::size_t n, double scale)
{
    if (axis.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (!(std::fabs(axis[i] - values[i] * scale) <= 1e-9 * std::fabs(axis[i]))) return false;
    return true;
}

} // namespace

std::optional<math::interpolation::Interpolation2D> soundSpeedTable(const thermo::Species& s)
{
    const math::interpolation::Interpolation2D* rho = s.getRhoTable();
    if (!rho) return std::nullopt;
    for (const SoundSpeedTable& t : TABLES) {
        if (s.getName() != t.name) continue;
        if (!sameAxis(rho->getXData(), t.T, t.temperatures, 1.0) || !sameAxis(rho->getYData(), t.p, t.pressures, 1e6))
            return std::nullopt;
        return math::interpolation::Interpolation2D(rho->getXData(), rho->getYData(), t.a, nullptr);
    }
    return std::nullopt;
}

} // namespace coolant
} // namespace thermal
} // namespace design
