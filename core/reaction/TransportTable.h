#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace reaction {

class CandidateTable;

// The transport coefficients of the gaseous candidates of one candidate
// table, gathered once so that a transport calculation looks nothing up by
// name: each gas's own viscosity and conductivity sets, and the interaction
// viscosity sets it holds for partners among the candidates (a pair's data
// sit with the first species of the pair as the transport file names it).
//
// Immutable once built; shared by every thread that reads the table. It
// holds its own copy of the coefficient sets.
class TransportTable {
public:
    // One set of coefficients, ln(value) = A ln T + B/T + C/T^2 + D up to
    // T2 (K), and the sets of one property, in rising temperature, as a
    // range of the table's sets.
    struct Fit {
        double T2, A, B, C, D;
    };
    struct Fits {
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };
    struct Gas {
        Fits viscosity, conductivity;
        std::uint32_t firstPair = 0;
        std::uint32_t pairCount = 0;
        double M = 0;            // g/mol
        double rootM = 0;        // its fourth root
        double lnM = 0;          // its logarithm
        bool monatomic = false;  // one element with one atom (the electron too)
        bool ion = false;
        bool electron = false;   // an ion lighter than 1 g/mol
    };
    struct Pair {
        std::uint32_t partner;   // candidate entry
        Fits viscosity;
    };

    explicit TransportTable(const CandidateTable& table);

    // By candidate entry; condensed entries hold nothing.
    const Gas& gas(std::size_t c) const { return gases_[c]; }
    const Pair* pairs(const Gas& g) const { return pairs_.data() + g.firstPair; }

    // By candidate entry, one byte each: whether the gas is of the basis of
    // a transport calculation (monatomic or the electron), and whether it is
    // the electron. A calculation reads these for every gas of the set,
    // packed closer together than the gases' whole records.
    static constexpr unsigned char BASIS = 1, ELECTRON = 2;
    const unsigned char* kinds() const { return kinds_.data(); }

    // Viscosity (Pa s) and conductivity (W/(m K)) from their sets at T: the
    // set that holds T, else the nearest one, extrapolated as NASA's program
    // does; 0 without a set. Inline: a transport calculation takes some
    // fifty of them.
    double viscosity(Fits f, double T, double lnT) const { return 1e-7 * evaluate(f, T, lnT); }
    double conductivity(Fits f, double T, double lnT) const { return 1e-4 * evaluate(f, T, lnT); }

    // A number no other table of this process has had, so that a thread's
    // calculations can tell whether what they kept from the last one (by
    // candidate entry) came from this table.
    std::uint64_t identity() const { return identity_; }

private:
    // ln(value) = A ln T + B/T + C/T^2 + D of the set that holds T; below the
    // first set the first one, past a set's end the next one, past the last
    // the last one. NASA's units: micropoise, microwatts per cm and K.
    double evaluate(Fits f, double T, double lnT) const
    {
        if (f.count == 0) return 0;
        const Fit* set = fits_.data() + f.first;
        std::size_t k = 0;
        while (k + 1 < f.count && T > set[k].T2) ++k;
        const Fit& c = set[k];
        const double invT = 1.0 / T;
        return std::exp(c.A * lnT + (c.B + c.C * invT) * invT + c.D);
    }

    std::uint64_t identity_;
    std::vector<Gas> gases_;
    std::vector<unsigned char> kinds_;
    std::vector<Pair> pairs_;
    // Every set of the gases and pairs, copied side by side from the
    // database so that the sets of a calculation lie close together.
    std::vector<Fit> fits_;
};

} // namespace reaction
