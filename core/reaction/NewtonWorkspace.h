#pragma once

#include "math/matrix/LinearSystem.h"
#include "reaction/ExpBatch.h"
#include "reaction/ReactingMixture.h"
#include "reaction/Scratch.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace reaction {

// The cached values of a mixture's products by candidate entry, as the Newton
// iteration reads them:
//   const auto [N, LNN, G, H, S, CP, T] = ProductValues(m);
struct ProductValues {
    explicit ProductValues(const ReactingMixture& m)
        : N(m.field(ProductField::N)), LNN(m.field(ProductField::LN_N)), G(m.field(ProductField::G_TILDE)),
          H(m.field(ProductField::H_TILDE)), S(m.field(ProductField::S_TILDE)), CP(m.field(ProductField::CP_TILDE)),
          T(m.field(ProductField::T))
    {
    }
    const double *N, *LNN, *G, *H, *S, *CP, *T;
};

// A run of values inside a workspace's block, read and written as the
// vector it stands for.
template <class T>
struct Slice {
    T* data() const { return begin; }
    T& operator[](std::size_t k) const { return begin[k]; }
    std::size_t size() const { return count; }
    T* begin = nullptr;
    std::size_t count = 0;
};

// The storage of an equilibrium's Newton iteration, made once and grown only
// when a larger system is needed, so that the iteration allocates nothing.
// Its arrays are slices of two blocks, one of values and one of indices,
// laid out again (their contents kept) only when one of them must grow. The
// system has room for the pressure, every element and the temperature with
// a few condensed products from the first reservation on, so that the cold
// start's reservations (dimension 0 or E + 1) and the iteration's do not
// make a system each.
// The scratch of the gases is not filled when it grows (a new equilibrium of
// an analysis makes its own): each pass writes what it reads.
struct NewtonWorkspace {
    NewtonWorkspace() = default;
    // The slices point into this workspace's own blocks.
    NewtonWorkspace(const NewtonWorkspace&) = delete;
    NewtonWorkspace& operator=(const NewtonWorkspace&) = delete;

    // Room for systems of dimension up to `dimension` over `elements` elements
    // and corrections of `products` products.
    void reserve(std::size_t dimension, std::size_t elements, std::size_t products)
    {
        const std::size_t order = std::max(dimension, elements + 2);
        if (!system || system->size() < order) system.emplace(order + 4);
        const std::size_t rows = 4 * ((products + 3) / 4 * 4);
        const std::size_t n = system->size();
        if (rhs.size() < n || elementSums.size() < 6 * elements || aan.size() < elements * elements ||
            delta.size() < products || weights.size() < rows) {
            layOutValues(n, 6 * elements, elements * elements, products, rows);
        }
        if (active.size() < products || iterated.size() < products) layOutIndices(products);
    }
    // Coefficient (row, column) of the system.
    double& A(std::size_t row, std::size_t column) { return (*system)(row, column); }
    // The gases of the given entries take the amounts exp(lnScratch[k]) and
    // those logarithms, the exponentials in one batch (into nScratch);
    // returns their sum, taken in order.
    double setGases(ReactingMixture& m, std::size_t count, const std::uint32_t* entries)
    {
        expBatch(count, lnScratch.data(), nScratch.data());
        return storeGases(m, count, entries);
    }
    // As setGases, with the exponentials already in nScratch.
    double storeGases(ReactingMixture& m, std::size_t count, const std::uint32_t* entries)
    {
        double* N = m.field(ProductField::N);
        double* LNN = m.field(ProductField::LN_N);
        double total = 0;
        for (std::size_t k = 0; k < count; ++k) {
            N[entries[k]] = nScratch[k];
            LNN[entries[k]] = lnScratch[k];
            total += nScratch[k];
        }
        return total;
    }

    std::optional<math::matrix::LinearSystem> system;
    // The right-hand side and the solution of the system (zero where never
    // written).
    Slice<double> rhs;
    Slice<double> x;
    std::size_t dimension = 0;
    // The Newton sums' element sums and element pair sums (zero where never
    // written).
    Slice<double> elementSums;
    Slice<double> aan;
    // Correction of ln n of each gas (or of n of each condensed product), by
    // set position.
    Slice<double> delta;
    // ln n and n of the gases by set position, for the exponentials.
    Slice<double> lnScratch;
    Slice<double> nScratch;
    // The gases that are no traces, by entry (the Newton sums' scratch).
    Slice<std::uint32_t> active;
    // The groups of four banded gases that the Newton step moves (the first
    // place of each), from the corrections to the convergence tests.
    Slice<std::uint32_t> iterated;
    // The gases' weights in the Newton sums, four rows (the sums' scratch).
    Slice<double> weights;
    // The small gases of a start and the whole set they were taken from
    // (candidate entries).
    std::vector<std::uint32_t> smallGases;
    std::vector<std::uint32_t> wholeSet;
    // The small gases' ln n held before they settle on their own.
    std::vector<double> heldLnN;
    // The least-Gibbs start's atoms, energies, amounts and tableau.
    std::vector<double> lpAtoms;
    std::vector<double> lpWork;

    // Temperatures and Gibbs energies of the latest iterations, oldest first,
    // for the oscillation handling.
    static constexpr std::size_t HISTORY = 60;
    std::array<double, HISTORY> temperatures{};
    std::array<double, HISTORY> gibbs{};
    std::size_t historySize = 0;

private:
    // Slices are padded to a multiple of eight values.
    static std::size_t lined(std::size_t count) { return (count + 7) / 8 * 8; }

    // A new block of values: each slice as long as asked or as it was,
    // whichever is longer, keeping its values; the new room of the system's
    // vectors and of the sums zero, the gases' scratch unfilled.
    void layOutValues(std::size_t order, std::size_t sums, std::size_t pairs, std::size_t products, std::size_t rows)
    {
        Slice<double>* slices[] = {&rhs, &x, &elementSums, &aan, &delta, &lnScratch, &nScratch, &weights};
        const std::size_t wanted[] = {order, order, sums, pairs, products, products, products, rows};
        constexpr std::size_t ZEROED = 4; // rhs, x, elementSums, aan
        std::size_t total = 0;
        std::size_t counts[8];
        for (std::size_t k = 0; k < 8; ++k) {
            counts[k] = std::max(wanted[k], slices[k]->size());
            total += lined(counts[k]);
        }
        Scratch<double> block(total);
        double* next = block.data();
        for (std::size_t k = 0; k < 8; ++k) {
            Slice<double>& s = *slices[k];
            std::copy(s.begin, s.begin + s.count, next);
            if (k < ZEROED) std::fill(next + s.count, next + counts[k], 0.0);
            s = Slice<double>{next, counts[k]};
            next += lined(counts[k]);
        }
        values_ = std::move(block);
    }

    // A new block of indices for `products` products, keeping them.
    void layOutIndices(std::size_t products)
    {
        const std::size_t count = std::max(products, active.size());
        Scratch<std::uint32_t> block(2 * lined(count));
        std::copy(active.begin, active.begin + active.count, block.data());
        std::copy(iterated.begin, iterated.begin + iterated.count, block.data() + lined(count));
        active = Slice<std::uint32_t>{block.data(), count};
        iterated = Slice<std::uint32_t>{block.data() + lined(count), count};
        indices_ = std::move(block);
    }

    Scratch<double> values_;
    Scratch<std::uint32_t> indices_;
};

} // namespace reaction
