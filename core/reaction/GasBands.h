#pragma once

#include "thermo/StandardState.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace reaction {

// The polynomials of a run of gases laid out per temperature band, so that
// all of them are evaluated at one temperature in a single flat pass.
//
// The bounds of every gas's intervals (and the start of its extension below
// its data) cut the temperature axis into bands; strictly inside a band each
// gas takes one and the same interval. A band keeps those intervals'
// coefficients as one array per coefficient over the gases, and the pass
// computes exactly the expressions of a single interval's evaluation, so the
// values are bit for bit those of the per-gas evaluation.
//
// Immutable once built.
class GasBands {
public:
    // The coefficients of one interval, in the order of `Row`.
    enum Row : std::size_t { A0, A1, A2, A3, A4, A5, A6, B0, B1, H0, H1, H2, H3, S0, S1, S2, S3, ROWS };

    GasBands() = default;
    // For `count` gases; `rows(k, T, out)` writes the coefficients (ROWS
    // values) of the interval that gas k takes at T, false where it has
    // none. `bounds` are the temperatures at which some gas changes interval
    // or loses its data.
    using IntervalAt = std::function<bool(std::size_t, double, double*)>;
    GasBands(std::size_t count, std::vector<double> bounds, const IntervalAt& rows);

    std::size_t count() const { return count_; }
    // The coefficients of the band that holds T strictly inside; null when T
    // lies on a bound or some gas has no data in the band (the caller
    // evaluates gas by gas then). The gases come in groups of four, each
    // group's ROWS rows of four values one after another (GROUP values a
    // group, the places after the last gas zero): a pass reads one run of
    // memory instead of ROWS of them.
    const double* find(double T) const;
    static constexpr std::size_t GROUP = 4 * ROWS;

    // Cp0/R, H0/(R T), S0/R and G0/(R T) of every gas of the band at T, into
    // arrays of count() values.
    void evaluate(const double* band, const thermo::TemperaturePowers& t, double* G, double* H, double* S,
                  double* Cp) const;
    // The same for the gases of the groups of four that start at
    // groups[0, count) and the gases [from, count()) after them (every start
    // a multiple of four); the other places of the arrays keep their values.
    void evaluateGroups(const double* band, const thermo::TemperaturePowers& t, const std::uint32_t* groups,
                        std::size_t count, std::size_t from, double* G, double* H, double* S, double* Cp) const;
    // The same, gas k's values into place places[k] of the arrays.
    void evaluate(const double* band, const thermo::TemperaturePowers& t, const std::uint32_t* places, double* G,
                  double* H, double* S, double* Cp) const;

private:
    std::size_t count_ = 0;
    // Band k lies between bounds_[k - 1] and bounds_[k] (open at both ends);
    // band 0 below the first bound, band bounds_.size() above the last.
    std::vector<double> bounds_;
    // Offset of each band's coefficients in data_, or NONE.
    std::vector<std::size_t> offsets_;
    std::vector<double> data_;
    static constexpr std::size_t NONE = static_cast<std::size_t>(-1);
};

} // namespace reaction
