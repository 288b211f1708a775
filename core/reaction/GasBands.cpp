#include "reaction/GasBands.h"
#include "math/Lanes.h"
#include "util/VectorClones.h"

#include <algorithm>

namespace reaction {

GasBands::GasBands(std::size_t count, std::vector<double> bounds, const IntervalAt& rows)
    : count_(count), bounds_(std::move(bounds))
{
    std::sort(bounds_.begin(), bounds_.end());
    bounds_.erase(std::unique(bounds_.begin(), bounds_.end()), bounds_.end());
    offsets_.assign(bounds_.size() + 1, NONE);
    const std::size_t size = (count_ + 3) / 4 * GROUP;
    double r[ROWS];
    // Below the first bound and above the last no gas has data.
    for (std::size_t b = 1; b < bounds_.size(); ++b) {
        // A temperature strictly inside the band stands for all of it.
        const double lo = bounds_[b - 1], hi = bounds_[b];
        const double mid = 0.5 * (lo + hi);
        if (!(lo < mid && mid < hi)) continue;
        const std::size_t offset = data_.size();
        data_.resize(offset + size, 0.0);
        bool all = true;
        for (std::size_t k = 0; k < count_ && all; ++k) {
            all = rows(k, mid, r);
            double* group = &data_[offset + k / 4 * GROUP + k % 4];
            for (std::size_t row = 0; row < ROWS && all; ++row) group[4 * row] = r[row];
        }
        if (all) offsets_[b] = offset;
        else data_.resize(offset);
    }
    data_.shrink_to_fit();
}

const double* GasBands::find(double T) const
{
    if (offsets_.empty()) return nullptr;
    const std::size_t b = static_cast<std::size_t>(std::upper_bound(bounds_.begin(), bounds_.end(), T) - bounds_.begin());
    if (b > 0 && !(bounds_[b - 1] < T)) return nullptr; // on a bound (or NaN)
    return offsets_[b] == NONE ? nullptr : data_.data() + offsets_[b];
}

namespace {

using math::Lanes;

// The values of one group of four gases.
struct Four {
    Lanes<4> G, H, S, Cp;
};

// The powers of T in every lane, made once a pass.
struct Powers {
    Lanes<4> T, lnT, invT, invT2;
    explicit Powers(const thermo::TemperaturePowers& t) : T(t.T), lnT(t.lnT), invT(t.invT), invT2(t.invT2) {}
};

// The expressions of CandidateTable::Interval::evaluate, term for term, for
// the four gases of a group (its GROUP coefficients at c).
ZORVAN_ALWAYS_INLINE Four evaluateGroup(const double* c, const Powers& p)
{
    const auto row = [c](std::size_t r) { return Lanes<4>::load(c + 4 * r); };
    const Lanes<4> T = p.T, lnT = p.lnT, invT = p.invT, invT2 = p.invT2;
    const Lanes<4> a0 = row(GasBands::A0), a1 = row(GasBands::A1), a2 = row(GasBands::A2), a3 = row(GasBands::A3);
    const Lanes<4> cp = (a0 * invT2 + a1 * invT) +
                        (a2 + T * (a3 + T * (row(GasBands::A4) + T * (row(GasBands::A5) + T * row(GasBands::A6)))));
    const Lanes<4> h =
        (-a0 * invT2 + (a1 * lnT + row(GasBands::B0)) * invT) +
        (a2 + T * (row(GasBands::H0) + T * (row(GasBands::H1) + T * (row(GasBands::H2) + T * row(GasBands::H3)))));
    const Lanes<4> s = (row(GasBands::S0) * invT2 - a1 * invT) + (a2 * lnT + row(GasBands::B1)) +
                       T * (a3 + T * (row(GasBands::S1) + T * (row(GasBands::S2) + T * row(GasBands::S3))));
    return {h - s, h, s, cp};
}

// The values of a group into places [k, k + 4) of the arrays.
ZORVAN_ALWAYS_INLINE void put(const Four& v, std::size_t k, double* G, double* H, double* S, double* Cp)
{
    v.Cp.store(Cp + k);
    v.H.store(H + k);
    v.S.store(S + k);
    v.G.store(G + k);
}

// The first `lanes` of them only: the places after them belong to other
// entries.
void putSome(const Four& v, std::size_t lanes, std::size_t k, double* G, double* H, double* S, double* Cp)
{
    alignas(32) double g[4], h[4], s[4], cp[4];
    put(v, 0, g, h, s, cp);
    for (std::size_t l = 0; l < lanes; ++l) {
        Cp[k + l] = cp[l];
        H[k + l] = h[l];
        S[k + l] = s[l];
        G[k + l] = g[l];
    }
}

// Gases [first, first + n) of the band, first a multiple of four.
ZORVAN_ALWAYS_INLINE void evaluateRun(const double* band, std::size_t first, std::size_t n, const Powers& t,
                                      double* G, double* H, double* S, double* Cp)
{
    const double* c = band + first / 4 * GasBands::GROUP;
    const std::size_t end = first + n;
    std::size_t k = first;
    for (; k + 4 <= end; k += 4, c += GasBands::GROUP) put(evaluateGroup(c, t), k, G, H, S, Cp);
    if (k < end) putSome(evaluateGroup(c, t), end - k, k, G, H, S, Cp);
}

} // namespace

// Where the processor has AVX2, a group's four gases in one register; the
// operations per gas are the same (no fused multiply-add), so are the
// values.
ZORVAN_AVX2_CLONES
void GasBands::evaluate(const double* band, const thermo::TemperaturePowers& t, double* __restrict G,
                        double* __restrict H, double* __restrict S, double* __restrict Cp) const
{
    evaluateRun(band, 0, count_, Powers(t), G, H, S, Cp);
}

ZORVAN_AVX2_CLONES
void GasBands::evaluateGroups(const double* band, const thermo::TemperaturePowers& t, const std::uint32_t* groups,
                              std::size_t count, std::size_t from, double* __restrict G, double* __restrict H,
                              double* __restrict S, double* __restrict Cp) const
{
    const Powers p(t);
    for (std::size_t q = 0; q < count; ++q) {
        const std::size_t k = groups[q];
        put(evaluateGroup(band + k / 4 * GROUP, p), k, G, H, S, Cp);
    }
    if (from < count_) evaluateRun(band, from, count_ - from, p, G, H, S, Cp);
}

// Each group's values to their places.
ZORVAN_AVX2_CLONES
void GasBands::evaluate(const double* band, const thermo::TemperaturePowers& t, const std::uint32_t* places,
                        double* G, double* H, double* S, double* Cp) const
{
    const Powers p(t);
    const double* c = band;
    for (std::size_t k = 0; k < count_; k += 4, c += GROUP) {
        alignas(32) double g[4], h[4], s[4], cp[4];
        put(evaluateGroup(c, p), 0, g, h, s, cp);
        const std::size_t lanes = std::min<std::size_t>(4, count_ - k);
        for (std::size_t l = 0; l < lanes; ++l) {
            const std::uint32_t e = places[k + l];
            G[e] = g[l];
            H[e] = h[l];
            S[e] = s[l];
            Cp[e] = cp[l];
        }
    }
}

} // namespace reaction
