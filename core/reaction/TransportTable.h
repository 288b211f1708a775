#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace thermo {
namespace properties {
class TransportProperties;
}
} // namespace thermo

namespace reaction {

class CandidateTable;

// The transport coefficients of the gaseous candidates of one candidate
// table, gathered once so that a transport calculation looks nothing up by
// name: each gas's own viscosity and conductivity sets, and the interaction
// viscosity sets it holds for partners among the candidates (a pair's data
// sit with the first species of the pair as the transport file names it).
//
// Immutable once built; shared by every thread that reads the table. The
// coefficient sets belong to the database species, which are not changed
// while an analysis runs.
class TransportTable {
public:
    struct Gas {
        const thermo::properties::TransportProperties* pure = nullptr;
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
        const thermo::properties::TransportProperties* data;
    };

    explicit TransportTable(const CandidateTable& table);

    // By candidate entry; condensed entries hold nothing.
    const Gas& gas(std::size_t c) const { return gases_[c]; }
    const Pair* pairs(const Gas& g) const { return pairs_.data() + g.firstPair; }

    // Viscosity (Pa s) and conductivity (W/(m K)) of a set list at T: the
    // set that holds T, else the nearest one, extrapolated as NASA's program
    // does; 0 when the list has no set.
    static double viscosity(const thermo::properties::TransportProperties& p, double T, double lnT);
    static double conductivity(const thermo::properties::TransportProperties& p, double T, double lnT);

private:
    std::vector<Gas> gases_;
    std::vector<Pair> pairs_;
};

} // namespace reaction
