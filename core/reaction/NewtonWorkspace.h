#pragma once

#include "math/matrix/LinearSystem.h"
#include "reaction/ExpBatch.h"
#include "reaction/ReactingMixture.h"
#include "reaction/Scratch.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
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

// The storage of an equilibrium's Newton iteration, made once and grown only
// when a larger system is needed, so that the iteration allocates nothing.
// The scratch of the gases is not filled when it grows (a new equilibrium of
// an analysis makes its own): each pass writes what it reads.
struct NewtonWorkspace {
    // Room for systems of dimension up to `dimension` over `elements` elements
    // and corrections of `products` products.
    void reserve(std::size_t dimension, std::size_t elements, std::size_t products)
    {
        if (!system || system->size() < dimension) {
            system = std::make_unique<math::matrix::LinearSystem>(dimension + 4);
            rhs.assign(dimension + 4, 0.0);
            x.assign(dimension + 4, 0.0);
        }
        if (elementSums.size() < 6 * elements) elementSums.assign(6 * elements, 0.0);
        if (aan.size() < elements * elements) aan.assign(elements * elements, 0.0);
        if (delta.size() < products) delta.resize(products);
        if (lnScratch.size() < products) {
            lnScratch.resize(products);
            nScratch.resize(products);
        }
        if (active.size() < products) active.resize(products);
        if (iterated.size() < products) iterated.resize(products);
        const std::size_t rows = 4 * ((products + 3) / 4 * 4);
        if (weights.size() < rows) weights.resize(rows);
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

    std::unique_ptr<math::matrix::LinearSystem> system;
    std::vector<double> rhs;
    std::vector<double> x;
    std::size_t dimension = 0;
    std::vector<double> elementSums;
    std::vector<double> aan;
    // Correction of ln n of each gas (or of n of each condensed product), by
    // set position.
    Scratch<double> delta;
    // ln n and n of the gases by set position, for the exponentials.
    Scratch<double> lnScratch;
    Scratch<double> nScratch;
    // The gases that are no traces, by entry (the Newton sums' scratch).
    Scratch<std::uint32_t> active;
    // The groups of four banded gases that the Newton step moves (the first
    // place of each), from the corrections to the convergence tests.
    Scratch<std::uint32_t> iterated;
    // The gases' weights in the Newton sums, four rows (the sums' scratch).
    Scratch<double> weights;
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
};

} // namespace reaction
