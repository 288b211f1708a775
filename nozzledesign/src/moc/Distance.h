#pragma once

#include <cmath>

namespace design {
namespace moc {

// sqrt(dx^2 + dy^2): the net's lengths are far from overflow, and
// std::hypot's care for it costs a tenth of a unit process.
inline double distance(double dx, double dy)
{
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace moc
} // namespace design
