#include "thermal/cooling/SoundSpeedTables.h"

#include "thermo/Species.h"

#include <cmath>
#include <cstddef>
#include <memory>
#include <mutex>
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

std::shared_ptr<const math::interpolation::Interpolation2D> soundSpeedTable(const thermo::Species& s)
{
    using Table = math::interpolation::Interpolation2D;
    const Table* rho = s.getRhoTable();
    if (!rho) return nullptr;
    for (const SoundSpeedTable& t : TABLES) {
        if (s.getName() != t.name) continue;
        if (!sameAxis(rho->getXData(), t.T, t.temperatures, 1.0) || !sameAxis(rho->getYData(), t.p, t.pressures, 1e6))
            return nullptr;
        // Every march builds its coolant's tables, several times a solve:
        // a table once built on a density table's axes serves every later
        // one on the same axes.
        struct Built {
            const SoundSpeedTable* from;
            std::shared_ptr<const Table> table;
        };
        static std::mutex guard;
        static std::vector<Built> built;
        const std::lock_guard<std::mutex> lock(guard);
        for (const Built& b : built)
            if (b.from == &t && b.table->getXData() == rho->getXData() && b.table->getYData() == rho->getYData())
                return b.table;
        auto table = std::make_shared<const Table>(rho->getXData(), rho->getYData(), t.a, nullptr);
        built.push_back({&t, table});
        return table;
    }
    return nullptr;
}

} // namespace coolant
} // namespace thermal
} // namespace design
