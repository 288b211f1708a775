#pragma once

#include <utility>

namespace thermo {
namespace input {

// A record held by value inside another record. Records keep their move
// assignment protected; this wrapper lends it to the owner, so the owner can
// adopt a freshly read copy of itself in one step.
template <class R>
class Embedded : public R {
public:
    using R::R;
    Embedded() = default;
    Embedded(const Embedded&) = default;
    Embedded& operator=(Embedded&&) = default;
};

} // namespace input
} // namespace thermo
