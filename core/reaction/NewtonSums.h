#pragma once

#include <cstddef>
#include <cstdint>

namespace reaction {

class ReactingMixture;

// NASA's CEA's trace size (Gordon and McBride, RP-1311, part I): a gas whose
// ln of mole fraction falls below this leaves the Newton iteration and the
// derivative systems, and is tested again at the end.
constexpr double LN_TRACE_SIZE = -18.5;
// A set of fewer banded gases than this (hydrogen and oxygen's nine, say)
// keeps every gas in the iteration and the derivatives: with a group or two
// to leave there is nothing to save, and its answers stay the whole set's to
// the bit.
constexpr std::size_t TRACE_SIZE_GASES = 16;

// The sums over the product set that the Newton systems of the equilibrium
// are made of, gathered in one pass. Without a prefix, sums over the gases;
// "c", over the condensed products; the arrays hold one sum per element.
// For a fixed-pressure problem the energy of a gas is H0/(RT) and its log
// partial pressure ln n_j - ln n + pi_p; at fixed volume the energy is
// U0/(RT) = H0/(RT) - 1 and the log partial pressure ln n_j + lambda_v.
struct NewtonSums {
    double n = 0, nE = 0, nPSI = 0, nEPSI = 0, nE2 = 0, nCp = 0;
    double nS_L = 0, nES_L_1 = 0, nS_L_1_PSI = 0;
    double cE = 0, cCp = 0, cS = 0;
    double* an;
    double* anE;
    double* anPSI;
    double* anS_L_1;
    double* anCondensed;
    double* aan; // E x E
    std::uint32_t* active; // room for every gas (the gases, or groups of four, that hold no trace only)
    double* weights; // four rows of room for every gas, rounded up to four
};

// The most elements the systems take.
constexpr std::size_t MAX_NEWTON_ELEMENTS = 32;

// The order in which the gas sums take their terms. Both orders give the
// same sums but for their last bits; a problem always takes the one its
// size chooses, so that its answer never depends on anything else.
enum class GasSumOrder {
    // Banded where the set's gases are the table's in order, at least 32 of
    // them, with up to four elements; gas by gas otherwise.
    Chosen,
    // Gas by gas in set order over the gases that are no traces, the
    // elements side by side.
    GasByGas,
    // The table's gases four side by side, each gas's weights first; a
    // trace's weights are zeros.
    Banded,
};

// Gathers every sum of the systems over m's product set: shift is pi_p -
// ln n at fixed pressure, lambda_v at fixed volume; entropy adds the sums of
// the entropy row. Banded falls back to gas by gas where the set does not
// allow it; returns the order taken (GasByGas or Banded).
// math::matrix::Exception code 3 for more than MAX_NEWTON_ELEMENTS elements.
GasSumOrder gatherNewtonSums(const ReactingMixture& m, double shift, bool pressure, bool entropy, NewtonSums& s,
                             GasSumOrder order = GasSumOrder::Chosen);

} // namespace reaction
