#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace reaction {

// The storage of a transport calculation, kept between calls (one per
// thread) so that a repeated calculation allocates nothing new. Between
// calls every entry of `position` is -1.
struct TransportWork {
    // The involved gases (candidate entries), the basis first.
    std::vector<std::uint32_t> species;
    // The gases of the set that are neither traces nor basis species, in
    // set order, and the band of each (1 to 3, 0 for none).
    std::vector<std::uint32_t> aside;
    std::vector<unsigned char> band;
    std::size_t nBasis = 0;
    // Gases taken per band of mole fraction.
    std::size_t counts[3] = {0, 0, 0};
    double nSum = 0;
    double nElectron = 0;
    double xElectron = 0;
    // Per involved species: mole fraction, molar mass (g/mol), Cp0 (J/(mol
    // K)) and H0/(R T) at the calculation's temperature, conductivity
    // (W/(m K)), charge kind.
    std::vector<double> x, M, Cp, H, lambda;
    std::vector<unsigned char> ion, electron;
    // Viscosities, row-major n x n: own on the diagonal, pairs off it (Pa s).
    std::vector<double> eta;
    // The mixing sums of viscosity and conductivity per species, and the
    // own viscosities they and Wilke's rule are made from (the diagonal of
    // eta).
    std::vector<double> phi, psi, ownEta;
    // Place of a candidate entry among the involved species, or -1.
    std::vector<int> position;

    // Per involved species for Wilke's rule: the fourth root of the molar
    // mass, the square root of the own viscosity over it, and its inverse.
    std::vector<double> rootM, up, down;
    // Wilke's rule for the last group of a row of pairs, by partner.
    std::vector<double> wilke;
    // The pair viscosities of the transport data among the involved
    // species (Pa s): the one holding the data, its partner (places).
    struct PairValue {
        std::uint32_t i, j;
        double eta;
    };
    std::vector<PairValue> pairData;

    // The reaction part: participants (by decreasing mole fraction), the
    // components among them with the Gram-Schmidt factors of their formula
    // vectors (kept with the basis below), the species each reaction forms,
    // its coefficients of the components and its enthalpy.
    std::vector<std::size_t> participants;
    std::vector<std::size_t> components;
    std::vector<unsigned char> isComponent;
    std::vector<double> v;
    std::vector<std::size_t> formed;
    std::vector<double> nu;
    std::vector<double> dH;
    // The components' H~.
    std::vector<double> componentH;

    // A basis depends on the formulas of the participants alone, not on the
    // temperature: a calculation takes a basis the thread found before
    // where it would examine the same candidate entries of the same table in
    // the same order. An analysis's stations often lead to different bases
    // (the exit's most abundant gases are not the chamber's), so the thread
    // keeps a few, the least recently used giving way to a new one.
    struct Basis {
        // The table (its identity, 0 for none) and its number of elements,
        // the entries examined and which of them became components, and
        // whether they reached the full rank (else every participant was
        // examined).
        std::uint64_t table = 0;
        std::size_t elements = 0;
        std::vector<std::uint32_t> examined;
        std::vector<unsigned char> accepted;
        bool fullRank = false;
        // The Gram-Schmidt factors.
        std::vector<double> q, r;
        // The coefficients of the reaction forming each candidate entry from
        // the components (nc values an entry), where `known` is set.
        std::vector<double> nuOf;
        std::vector<unsigned char> known;
        // When it was last taken (of the thread's calculations).
        std::uint64_t used = 0;
    };
    static constexpr std::size_t BASES = 4;
    Basis bases[BASES];
    std::uint64_t clock = 0;
    // The formed species whose coefficients are still to be found (candidate
    // entries), their atoms and their coefficients.
    std::vector<std::size_t> missing;
    std::vector<const double*> missingAtoms;
    std::vector<double> missingNu;
    // Place of an involved species among the participants (components
    // first) and the species at each place, their mole fractions and molar
    // masses by place; the diffusion resistances of the pairs by place (K),
    // the conductivity's reaction matrix (A, rows padded to a multiple of
    // four) and the solution y of L y = dH, A = L D L^T with L of unit diagonal (y).
    std::vector<std::size_t> place, byPlace;
    std::vector<double> xp, Mp;
    // The products t = nu K of the reactions are kept by columns (tc).
    std::vector<double> K, tc, A, y;
    // The factorisation's work: the pivots' reciprocals, y_k / d_k and the
    // multipliers of a row.
    std::vector<double> pivots;
    // The small system of the heat capacity's reaction part.
    std::vector<double> small;
    // The diffusion coefficient of each pair of places k < l, np x np, and
    // the sums of the diagonal of K before their division.
    std::vector<double> D, diagonal;
};

} // namespace reaction
