#include "performance/LevelGrid.h"

#include <cmath>

namespace performance {

std::vector<double> levelGrid(double lo, double hi, int intervals, double special)
{
    if (intervals < 1) return {lo};
    const double step = (hi - lo) / intervals;
    const double near = 1e-9 * std::fabs(step);
    std::vector<double> levels;
    levels.reserve(static_cast<std::size_t>(intervals) + 2);
    bool matched = false;
    for (int k = 0; k <= intervals; ++k) {
        double level = k == intervals ? hi : lo + k * step;
        if (!std::isnan(special) && std::fabs(level - special) <= near) {
            level = special;
            matched = true;
        }
        levels.push_back(level);
    }
    if (matched || std::isnan(special)) return levels;
    // Intervals other than the last: between levels k and k + 1, k + 1 < intervals.
    for (int k = 0; k + 1 < intervals; ++k) {
        const double a = levels[k], b = levels[k + 1];
        if ((a < special && special < b) || (b < special && special < a)) {
            levels.insert(levels.begin() + k + 1, special);
            break;
        }
    }
    return levels;
}

} // namespace performance
