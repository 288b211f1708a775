#include "reaction/LeastGibbs.h"

#include <algorithm>
#include <cmath>

namespace reaction {

namespace {

constexpr double EPS = 1e-9;

// The tableau: E constraint rows and the row of reduced costs, each over the
// gases, the E artificial columns and the right-hand side.
struct Tableau {
    double* t;
    std::size_t rows, width;
    double& at(std::size_t r, std::size_t c) { return t[r * width + c]; }

    void pivot(std::size_t r, std::size_t c)
    {
        double* pr = t + r * width;
        const double p = pr[c];
        for (std::size_t k = 0; k < width; ++k) pr[k] /= p;
        for (std::size_t q = 0; q <= rows; ++q) {
            if (q == r) continue;
            double* row = t + q * width;
            const double f = row[c];
            if (f == 0) continue;
            for (std::size_t k = 0; k < width; ++k) row[k] -= f * pr[k];
            row[c] = 0;
        }
    }
};

// Simplex steps over the columns [0, columns) until no reduced cost is
// negative; Bland's rule. False when unbounded or past the step limit.
bool iterate(Tableau& T, std::size_t columns, std::size_t* basis)
{
    const std::size_t E = T.rows, rhs = T.width - 1;
    for (std::size_t step = 0; step < 50 * (columns + E); ++step) {
        std::size_t enter = columns;
        for (std::size_t j = 0; j < columns; ++j) {
            if (T.at(E, j) < -EPS) {
                enter = j;
                break;
            }
        }
        if (enter == columns) return true;
        std::size_t leave = E;
        double best = 0;
        for (std::size_t i = 0; i < E; ++i) {
            const double a = T.at(i, enter);
            if (a <= EPS) continue;
            const double ratio = T.at(i, rhs) / a;
            if (leave == E || ratio < best - EPS || (ratio <= best + EPS && basis[i] < basis[leave])) {
                leave = i;
                best = ratio;
            }
        }
        if (leave == E) return false;
        T.pivot(leave, enter);
        basis[leave] = enter;
    }
    return false;
}

} // namespace

bool leastGibbsAmounts(std::size_t count, std::size_t E, const double* atoms, const double* g, const double* b,
                       double* n, std::size_t* basis, std::vector<double>& work)
{
    if (E == 0 || count == 0) return false;
    const std::size_t width = count + E + 1, rhs = width - 1;
    work.assign((E + 1) * width, 0.0);
    Tableau T{work.data(), E, width};
    // Phase one: the artificial amounts, one per element, down to nothing.
    for (std::size_t i = 0; i < E; ++i) {
        if (!(b[i] >= 0) || !std::isfinite(b[i])) return false;
        for (std::size_t j = 0; j < count; ++j) T.at(i, j) = atoms[j * E + i];
        T.at(i, count + i) = 1;
        T.at(i, rhs) = b[i];
        basis[i] = count + i;
        for (std::size_t j = 0; j < count; ++j) T.at(E, j) -= T.at(i, j);
        T.at(E, rhs) -= b[i];
    }
    if (!iterate(T, count, basis)) return false;
    double scale = 0;
    for (std::size_t i = 0; i < E; ++i) scale = std::max(scale, b[i]);
    if (-T.at(E, rhs) > EPS * std::max(scale, 1.0)) return false;
    // An artificial left in the basis at nothing leaves for a gas of its
    // row; a row without one repeats the others.
    for (std::size_t i = 0; i < E; ++i) {
        if (basis[i] < count) continue;
        std::size_t c = count;
        for (std::size_t j = 0; j < count && c == count; ++j) {
            if (std::fabs(T.at(i, j)) > EPS) c = j;
        }
        if (c == count) return false;
        T.pivot(i, c);
        basis[i] = c;
    }
    // Phase two: the Gibbs energy, priced out over the basis.
    for (std::size_t k = 0; k < width; ++k) T.at(E, k) = 0;
    for (std::size_t j = 0; j < count; ++j) T.at(E, j) = g[j];
    for (std::size_t i = 0; i < E; ++i) {
        const double gb = g[basis[i]];
        for (std::size_t k = 0; k < width; ++k) T.at(E, k) -= gb * T.at(i, k);
    }
    if (!iterate(T, count, basis)) return false;
    std::fill(n, n + count, 0.0);
    for (std::size_t i = 0; i < E; ++i) n[basis[i]] = std::max(T.at(i, rhs), 0.0);
    return true;
}

} // namespace reaction
