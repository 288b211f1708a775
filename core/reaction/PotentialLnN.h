#pragma once

// The ln n that the element potentials give gases, written once for one gas
// and for several side by side: every caller, whatever its lanes, adds the
// same terms in the same order, so a gas gets the same bits in any of them.
#include "math/Lanes.h"
#include "util/VectorClones.h"

#include <cstddef>

namespace reaction {

// -G~ - shift + sum_i a_i pi_i of N gases side by side, the atoms' terms
// added in element order: g holds their G~, atom(i) their atoms of element
// i and pi(i) that element's potential. elements is a count, or a
// std::integral_constant where the count is fixed.
template <int N, class Count, class Atom, class Potential>
ZORVAN_ALWAYS_INLINE math::Lanes<N> lnNFromPotentials(math::Lanes<N> g, math::Lanes<N> shift, Count elements,
                                                      Atom atom, Potential pi)
{
    math::Lanes<N> l = -g - shift;
    for (std::size_t i = 0; i < elements; ++i) l += atom(i) * pi(i);
    return l;
}

} // namespace reaction
