#pragma once

#include <cstddef>
#include <vector>

namespace reaction {

// The amounts n_j >= 0 of `count` gases that hold exactly the atoms b of E
// elements and have the least standard Gibbs energy sum_j n_j g_j: the
// equilibrium without the entropy of mixing, a linear programme whose answer
// puts every atom into at most E gases (the basis). It tells which gases
// carry the atoms when the mixing counts for little against the energies
// of formation, a start for an equilibrium far from its answer.
//
// atoms: gas j's atoms of element i at [j * E + i]; g: G0/(R T) of each gas;
// b: the atoms of each element (none negative). Writes the amounts into n
// (count values) and the basis, E gas indices, into basis (a basis gas may
// hold nothing where the programme is degenerate). False, with nothing to
// use, where no amounts hold b or the programme does not settle (an element
// no gas carries, a basis that cannot be completed).
//
// Dense two-phase simplex with Bland's rule (no cycling); `work` is its
// tableau, reused between calls.
bool leastGibbsAmounts(std::size_t count, std::size_t E, const double* atoms, const double* g, const double* b,
                       double* n, std::size_t* basis, std::vector<double>& work);

} // namespace reaction
