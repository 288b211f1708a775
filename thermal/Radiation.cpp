#include "thermal/Radiation.h"

#include "util/VectorClones.h"
#include "thermo/Database.h"
#include "thermo/Exception.h"
#include "thermo/Mixture.h"
#include "thermo/Species.h"

#include <cmath>
#include <cstring>

namespace design {
namespace thermal {
namespace radiation {

const double H2O[5][6] = {{22.72, 1594, 6.3, 0, 502, 1},
                          {18.59, 3700, 2.7, 0, 502, 1},
                          {2.048, 5340, 1.87, 0, 504, 1},
                          {1.583, 7240, 1.38, 0, 502, 1},
                          {0.036, 9100, 1.1, 0, 502, 1}};
const double OH[2][6] = {{8.598, 3569, 2.8, 461, 673, 0}, {0.513, 6953, 1.44, 230, 570, 0}};
const double CO2[3][6] = {{269.2, 2349, 4.3, 49, 396, 0}, {14.96, 3716, 2.7, 41, 407, 0}, {1.092, 5109, 1.96, 36, 472, 0}};
const double CO[2][6] = {{21.3, 2143, 4.7, 208, 219, 0}, {0.282, 4258, 2.35, 105, 218, 0}};
const double H2[1][6] = {{0.207, 4500, 2.22, 0, 466, 1}};
const double NO[2][6] = {{9.759, 1876, 5.33, 160, 204, 0}, {0.421, 3700, 2.7, 80, 200, 0}};

namespace {

// Interior points of the trapezoidal band integral: a fixed count, not one
// that depends on how the last step rounds.
constexpr int INTERIOR = 99;
// Points of the band integral taken side by side, as one vector of the
// compiler's (a vector register with AVX2, two without).
constexpr int LANES = 4;
using Lanes = double __attribute__((vector_size(LANES * sizeof(double))));

using Band = RadiatingGas::Band;

const Band BANDS[] = {{"H2O", H2O, 5, 1.09}, {"OH", OH, 2, 1.0}, {"CO2", CO2, 3, 1.0},
                      {"CO", CO, 2, 1.0},    {"H2", H2, 1, 1.0}, {"NO", NO, 2, 1.0}};

} // namespace

double planck(double T, double w)
{
    const double v = w / 1000.0;
    return 0.003742 * v * v * v / std::expm1(1.44 * w / T);
}

ZORVAN_AVX2_CLONES double bandIntegral(double T, double lo, double hi)
{
    const double h = (hi - lo) / (INTERIOR + 1);
    // exp(1.44 w / T) at equally spaced w is a geometric sequence, so the
    // denominator of each point follows from an earlier one by a multiply
    // and an add, expm1(a + d) = expm1(a) e^d + expm1(d), instead of a call of
    // expm1 per point. Four interleaved sequences, each four points apart,
    // fill the processor's vector lanes; over their 25 steps the rounding
    // this adds stays within a few units of the last digit.
    const double d = 1.44 * h / T;
    const double q = std::exp(d), q1 = std::expm1(d);
    const double q4 = std::exp(LANES * d), q41 = std::expm1(LANES * d);
    constexpr double C = 0.003742 / 1e9; // the Planck term's factor, w in 1/cm
    Lanes m, j = {1, 2, 3, 4}, sum = {0, 0, 0, 0};
    m[0] = std::expm1(1.44 * lo / T) * q + q1;
    for (int k = 1; k < LANES; ++k) m[k] = m[k - 1] * q + q1;
    // Points 1 .. 96 in whole groups, then 97 .. 99.
    for (int group = 0; group < INTERIOR / LANES; ++group) {
        const Lanes w = lo + j * h;
        sum += C * w * w * w / m;
        m = m * q4 + q41;
        j += LANES;
    }
    for (int k = 0; k < INTERIOR % LANES; ++k) {
        const double w = lo + j[k] * h;
        sum[k] += C * w * w * w / m[k];
    }
    const double ends = (planck(T, lo) + planck(T, hi)) / 2;
    return (ends + ((sum[0] + sum[1]) + (sum[2] + sum[3]))) * h;
}

double speciesEmissivity(double T, double T4, double pp, double L, double scale, const double table[][6], int rows)
{
    double E = 0;
    for (int r = 0; r < rows; ++r) {
        const double S = table[r][0], w0 = table[r][1], B = table[r][3], A = table[r][4], s = table[r][5];
        const double dw = (s + 1) * A * std::sqrt(T / 1000.0) + (1 - s) * B;
        const double lo = s < 1 ? w0 - dw / 2 : w0 - dw + B;
        const double hi = s < 1 ? w0 + dw / 2 : w0 + B;
        const double I = bandIntegral(T, lo, hi);
        const double a = 1.0 - std::exp(-S * 3000.0 * pp * L / (1000.0 * dw * T));
        E += I * a;
    }
    return scale * 10000.0 * E / (SIGMA * T4);
}

RadiatingGas::RadiatingGas(thermo::Mixture& m)
{
    for (unsigned i = 0; i < m.size(); ++i) {
        const thermo::Species* s = m.getSpecies(int(i));
        if (s->isCondensed() || s->isIon()) continue;
        const double x = m.getMolarFraction(int(i));
        if (x < 1e-6) continue;
        const Band* known = nullptr;
        for (const Band& b : BANDS)
            if (s->getName() == b.name) {
                known = &b;
                break;
            }
        if (known)
            radiating.push_back({known, x});
        else
            others.push_back({x, s->getR()});
    }
}

double RadiatingGas::emissivity(double T, double T4, double p, double L) const
{
    double eps = 0;
    for (const Radiating& r : radiating)
        eps += speciesEmissivity(T, T4, r.x * p, L, r.band->scale, r.band->table, r.band->rows);
    if (eps != 0) return eps;
    double pOther = 0, rxOther = 0;
    for (const Other& o : others) {
        pOther += o.x * p;
        rxOther += o.x * o.R;
    }
    if (pOther > 0) {
        const thermo::Species* water = thermo::Database::getInstance()->find("H2O");
        if (!water) throw thermo::Exception(0, "Gas radiation needs the species H2O in the database");
        return speciesEmissivity(T, T4, water->getR() * pOther / rxOther, L, 0.95, H2O, 5);
    }
    return eps;
}

double mixtureEmissivity(double T, double T4, double p, double L, thermo::Mixture& m)
{
    return RadiatingGas(m).emissivity(T, T4, p, L);
}

} // namespace radiation
} // namespace thermal
} // namespace design
