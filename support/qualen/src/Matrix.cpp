#include "math/matrix/LinearSystem.h"

#include "math/matrix/Exception.h"
#include "util/VectorClones.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace math {
namespace matrix {

void Matrix::reset()
{
    std::fill(values_.begin(), values_.end(), 0.0);
}

double LinearSystem::pivotThreshold = 1e-14;

LinearSystem::LinearSystem(std::size_t n)
    : Matrix(n, n), work_(n * n + 5 * n), orders_(3 * n)
{
}

namespace {

// The small kernels below load values they have just stored one at a time;
// GCC's vectoriser would load them in pairs, and a pair waits until both of
// its stores leave the store buffer. Clang keeps its own choices.
#if defined(__GNUC__) && !defined(__clang__)
#define ZORVAN_NOT_VECTORISED __attribute__((optimize("no-tree-slp-vectorize", "no-tree-loop-vectorize")))
#else
#define ZORVAN_NOT_VECTORISED
#endif

// Partial-pivot LU of the leading m x m block of the n x n values into lu
// (row-major m x m), for m = M fixed at compile time (the small systems of
// the equilibrium iteration, unrolled) or any m with M = 0. The pivot rows
// are swapped in place (with their scales); rowOrder[k] is the original row
// now at k.
template <std::size_t M>
void factorPartialBlock(const double* values, std::size_t n, std::size_t m_, double* lu, double* scale,
                        std::size_t* rowOrder, std::size_t* columnOrder, std::size_t* nonzero, double threshold)
{
    const std::size_t m = M ? M : m_;
    for (std::size_t i = 0; i < m; ++i)
        for (std::size_t j = 0; j < m; ++j) lu[i * m + j] = values[i * n + j];
    // Row scales of the original rows.
    for (std::size_t i = 0; i < m; ++i) {
        double largest = 0.0;
        for (std::size_t j = 0; j < m; ++j) largest = std::max(largest, std::fabs(lu[i * m + j]));
        if (!(largest > 0.0)) throw Exception(3); // a zero (or NaN) row
        scale[i] = 1.0 / largest;
        rowOrder[i] = i;
        columnOrder[i] = i;
    }
    for (std::size_t k = 0; k < m; ++k) {
        std::size_t best = k;
        double bestMeasure = -1.0;
        for (std::size_t i = k; i < m; ++i) {
            double measure = std::fabs(lu[i * m + k]) * scale[i];
            if (measure > bestMeasure) {
                bestMeasure = measure;
                best = i;
            }
        }
        if (!(bestMeasure > threshold)) throw Exception(3);
        if (best != k) {
            for (std::size_t j = 0; j < m; ++j) std::swap(lu[k * m + j], lu[best * m + j]);
            std::swap(scale[k], scale[best]);
            std::swap(rowOrder[k], rowOrder[best]);
        }
        const double* pivotRow = &lu[k * m];
        const double pivot = pivotRow[k];
        if constexpr (M == 0) {
            // Large systems (flow networks) are mostly zeros: only the pivot
            // row's nonzero columns change the rows below, and subtracting
            // nothing from the others leaves them as they are.
            std::size_t count = 0;
            for (std::size_t j = k + 1; j < m; ++j)
                if (pivotRow[j] != 0.0) nonzero[count++] = j;
            for (std::size_t i = k + 1; i < m; ++i) {
                double* row = &lu[i * m];
                const double factor = row[k] / pivot;
                row[k] = factor;
                if (factor == 0.0) continue;
                for (std::size_t t = 0; t < count; ++t) row[nonzero[t]] -= factor * pivotRow[nonzero[t]];
            }
            continue;
        }
        // The small systems multiply by the pivot's reciprocal, which also
        // takes the pivot's place for the back substitution: one division a
        // column, none waited on there.
        const double inverse = 1.0 / pivot;
        for (std::size_t i = k + 1; i < m; ++i) {
            double* row = &lu[i * m];
            const double factor = row[k] * inverse;
            row[k] = factor;
            if (factor == 0.0) continue;
            for (std::size_t j = k + 1; j < m; ++j) row[j] -= factor * pivotRow[j];
        }
        lu[k * m + k] = inverse;
    }
}

// One column K of solvePartialSmall: the pivot search, the swap, the
// reduction of the rows below with their right-hand sides; every index is
// known when it compiles (the swap tests each row below for the pivot's),
// so every loop unrolls.
template <std::size_t M, std::size_t K>
ZORVAN_ALWAYS_INLINE void reduceColumn(double (&a)[M][M], double (&r)[M], double (&scale)[M], double (&inverse)[M],
                                       double threshold)
{
    std::size_t best = K;
    double bestMeasure = -1.0;
    for (std::size_t i = K; i < M; ++i) {
        const double measure = std::fabs(a[i][K]) * scale[i];
        if (measure > bestMeasure) {
            bestMeasure = measure;
            best = i;
        }
    }
    if (!(bestMeasure > threshold)) throw Exception(3);
    for (std::size_t i = K + 1; i < M; ++i) {
        if (best != i) continue;
        for (std::size_t j = K; j < M; ++j) std::swap(a[K][j], a[i][j]);
        std::swap(r[K], r[i]);
        scale[i] = scale[K];
    }
    inverse[K] = 1.0 / a[K][K];
    for (std::size_t i = K + 1; i < M; ++i) {
        const double factor = a[i][K] * inverse[K];
        r[i] -= factor * r[K];
        if (factor == 0.0) continue;
        for (std::size_t j = K + 1; j < M; ++j) a[i][j] -= factor * a[K][j];
    }
    if constexpr (K + 1 < M) reduceColumn<M, K + 1>(a, r, scale, inverse, threshold);
}

// The small systems' partial-pivot solve in one pass: the factor above with
// the right-hand side carried along its rows, each of whose entries takes the
// products of its row's multipliers in the order the forward substitution
// below subtracts them (a zero multiplier too), then the back substitution.
// The same operations in the same order as factorPartialBlock<M> followed by
// substitutePartial<M>, so the same bits; but the work stays in local values
// of known size and place, the multipliers are used where they are made and
// never stored, and a pivot row swaps only the columns still to be reduced.
template <std::size_t M>
ZORVAN_NOT_VECTORISED void
solvePartialSmall(const double* values, std::size_t n, const double* b, double* x, double threshold)
{
    double a[M][M], r[M], scale[M], inverse[M];
    for (std::size_t i = 0; i < M; ++i) {
        for (std::size_t j = 0; j < M; ++j) a[i][j] = values[i * n + j];
        r[i] = b[i];
    }
    for (std::size_t i = 0; i < M; ++i) {
        double largest = 0.0;
        for (std::size_t j = 0; j < M; ++j) largest = std::max(largest, std::fabs(a[i][j]));
        if (!(largest > 0.0)) throw Exception(3); // a zero (or NaN) row
        scale[i] = 1.0 / largest;
    }
    reduceColumn<M, 0>(a, r, scale, inverse, threshold);
    double out[M];
    for (std::size_t k = M; k-- > 0;) {
        double sum = r[k];
        for (std::size_t j = k + 1; j < M; ++j) sum -= a[k][j] * out[j];
        out[k] = sum * inverse[k];
        x[k] = out[k];
    }
}

// Forward and back substitution with an LU factor of size m (M as above):
// b is read in the pivot order, times its row's scale where SCALED; the
// forward pass leaves its values in y, the back substitution writes out
// (which may be y itself). Not vectorised: each sum is taken in order in
// any case.
template <std::size_t M, bool SCALED>
ZORVAN_NOT_VECTORISED void
substituteLU(const double* lu, const std::size_t* rowOrder, const double* rowScale, std::size_t m_, const double* b,
             double* y, double* out)
{
    const std::size_t m = M ? M : m_;
    for (std::size_t k = 0; k < m; ++k) {
        const double* row = &lu[k * m];
        double sum = SCALED ? b[rowOrder[k]] * rowScale[rowOrder[k]] : b[rowOrder[k]];
        for (std::size_t j = 0; j < k; ++j) sum -= row[j] * y[j];
        y[k] = sum;
    }
    for (std::size_t k = m; k-- > 0;) {
        const double* row = &lu[k * m];
        double sum = y[k];
        for (std::size_t j = k + 1; j < m; ++j) sum -= row[j] * out[j];
        // A small system's factor holds the reciprocal of each pivot.
        out[k] = M ? sum * row[k] : sum / row[k];
    }
}

// With a partial-pivot factor, into x.
template <std::size_t M>
void substitutePartial(const double* lu, const std::size_t* rowOrder, std::size_t m, const double* b, double* x,
                       double* y)
{
    substituteLU<M, false>(lu, rowOrder, nullptr, m, b, y, x);
}

// Full-pivot LU of the n x n values into lu (row-major), for n = N fixed
// at compile time (the small derivative systems, unrolled) or any n with
// N = 0. Rows are equilibrated to a largest magnitude of 1 first, so that
// rows of very different size (trace species) do not look singular. Rows
// and columns are swapped physically; rowOrder[k] and columnOrder[k] are
// the original row and column now at k.
template <std::size_t N>
void factorFullBlock(const double* values, std::size_t n_, double* lu, double* rowScale, std::size_t* rowOrder,
                     std::size_t* columnOrder, double threshold)
{
    const std::size_t n = N ? N : n_;
    for (std::size_t i = 0; i < n; ++i) {
        double rowLargest = 0.0;
        for (std::size_t j = 0; j < n; ++j) rowLargest = std::max(rowLargest, std::fabs(values[i * n + j]));
        if (!(rowLargest > 0.0)) throw Exception(3);
        const double scale = 1.0 / rowLargest;
        rowScale[i] = scale;
        for (std::size_t j = 0; j < n; ++j) lu[i * n + j] = values[i * n + j] * scale;
        rowOrder[i] = i;
        columnOrder[i] = i;
    }
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t pr = k, pc = k;
        double best = -1.0;
        // Selects, not branches: where the largest lies changes from one
        // system to the next, and branches on it cost more than the selects.
        for (std::size_t i = k; i < n; ++i)
            for (std::size_t j = k; j < n; ++j) {
                const double v = std::fabs(lu[i * n + j]);
                const bool larger = v > best;
                best = larger ? v : best;
                pr = larger ? i : pr;
                pc = larger ? j : pc;
            }
        if (!(best > threshold)) throw Exception(3);
        if (pr != k) {
            for (std::size_t j = 0; j < n; ++j) std::swap(lu[k * n + j], lu[pr * n + j]);
            std::swap(rowOrder[k], rowOrder[pr]);
        }
        if (pc != k) {
            for (std::size_t i = 0; i < n; ++i) std::swap(lu[i * n + k], lu[i * n + pc]);
            std::swap(columnOrder[k], columnOrder[pc]);
        }
        const double* pivotRow = &lu[k * n];
        const double pivot = pivotRow[k];
        if constexpr (N == 0) {
            for (std::size_t i = k + 1; i < n; ++i) {
                double* row = &lu[i * n];
                const double factor = row[k] / pivot;
                row[k] = factor;
                if (factor == 0.0) continue;
                for (std::size_t j = k + 1; j < n; ++j) row[j] -= factor * pivotRow[j];
            }
            continue;
        }
        // As the partial-pivot factor of a small system: the pivot's
        // reciprocal multiplies, and is kept in its place.
        const double inverse = 1.0 / pivot;
        for (std::size_t i = k + 1; i < n; ++i) {
            double* row = &lu[i * n];
            const double factor = row[k] * inverse;
            row[k] = factor;
            if (factor == 0.0) continue;
            for (std::size_t j = k + 1; j < n; ++j) row[j] -= factor * pivotRow[j];
        }
        lu[k * n + k] = inverse;
    }
}

// With a full-pivot factor: b with its rows' scales, the solution written in
// the column order.
template <std::size_t M>
void substituteFull(const double* lu, const double* rowScale, const std::size_t* rowOrder,
                    const std::size_t* columnOrder, std::size_t m_, const double* b, double* x, double* y)
{
    const std::size_t m = M ? M : m_;
    substituteLU<M, true>(lu, rowOrder, rowScale, m, b, y, y);
    for (std::size_t k = 0; k < m; ++k) x[columnOrder[k]] = y[k];
}

// The residual b - A x of n = N values (any n with N = 0), each row summed
// in extended precision, with its largest magnitude (rNorm) and the largest
// magnitude of b and of the terms (scaleNorm, which comes in holding b's).
template <std::size_t N>
void residualOf(const double* values, std::size_t n_, const double* b, const double* x, double* residual,
                double& rNorm, double& scaleNorm)
{
    const std::size_t n = N ? N : n_;
    for (std::size_t i = 0; i < n; ++i) {
        long double sum = b[i];
        for (std::size_t j = 0; j < n; ++j) {
            const long double term = static_cast<long double>(values[i * n + j]) * x[j];
            sum -= term;
            scaleNorm = std::max(scaleNorm, static_cast<double>(std::fabs(term)));
        }
        residual[i] = static_cast<double>(sum);
        rNorm = std::max(rNorm, std::fabs(residual[i]));
    }
}

} // namespace

void LinearSystem::factorPartial(std::size_t m)
{
    const double* v = values_.data();
    double* lu = this->lu();
    double* scale = scratch(); // the row scales
    std::size_t* ro = rowOrder();
    std::size_t* co = columnOrder();
    std::size_t* nz = nonzero();
    switch (m) {
    case 4: return factorPartialBlock<4>(v, rows_, m, lu, scale, ro, co, nz, pivotThreshold);
    case 5: return factorPartialBlock<5>(v, rows_, m, lu, scale, ro, co, nz, pivotThreshold);
    case 6: return factorPartialBlock<6>(v, rows_, m, lu, scale, ro, co, nz, pivotThreshold);
    case 7: return factorPartialBlock<7>(v, rows_, m, lu, scale, ro, co, nz, pivotThreshold);
    default: return factorPartialBlock<0>(v, rows_, m, lu, scale, ro, co, nz, pivotThreshold);
    }
}

void LinearSystem::factorFull()
{
    const double* v = values_.data();
    double* lu = this->lu();
    double* scale = rowScale();
    std::size_t* ro = rowOrder();
    std::size_t* co = columnOrder();
    switch (rows_) {
    case 4: return factorFullBlock<4>(v, rows_, lu, scale, ro, co, pivotThreshold);
    case 5: return factorFullBlock<5>(v, rows_, lu, scale, ro, co, pivotThreshold);
    case 6: return factorFullBlock<6>(v, rows_, lu, scale, ro, co, pivotThreshold);
    case 7: return factorFullBlock<7>(v, rows_, lu, scale, ro, co, pivotThreshold);
    default: return factorFullBlock<0>(v, rows_, lu, scale, ro, co, pivotThreshold);
    }
}

void LinearSystem::substitute(const double* b, double* x, std::size_t m, bool full) const
{
    double* y = const_cast<double*>(scratch()) + rows_;
    if (full) {
        const double* f = lu();
        const double* scale = rowScale();
        const std::size_t* ro = rowOrder();
        const std::size_t* co = columnOrder();
        switch (m) {
        case 4: return substituteFull<4>(f, scale, ro, co, m, b, x, y);
        case 5: return substituteFull<5>(f, scale, ro, co, m, b, x, y);
        case 6: return substituteFull<6>(f, scale, ro, co, m, b, x, y);
        case 7: return substituteFull<7>(f, scale, ro, co, m, b, x, y);
        default: return substituteFull<0>(f, scale, ro, co, m, b, x, y);
        }
    }
    switch (m) {
    case 4: return substitutePartial<4>(lu(), rowOrder(), m, b, x, y);
    case 5: return substitutePartial<5>(lu(), rowOrder(), m, b, x, y);
    case 6: return substitutePartial<6>(lu(), rowOrder(), m, b, x, y);
    case 7: return substitutePartial<7>(lu(), rowOrder(), m, b, x, y);
    default: return substitutePartial<0>(lu(), rowOrder(), m, b, x, y);
    }
}

void LinearSystem::solveInto(const double* b, double* x, std::size_t m)
{
    if (m == 0 || m > rows_) m = rows_;
    // The equilibrium iteration's systems: one pass, and no factor kept.
    const double threshold = pivotThreshold;
    switch (m) {
    case 4: return solvePartialSmall<4>(values_.data(), rows_, b, x, threshold);
    case 5: return solvePartialSmall<5>(values_.data(), rows_, b, x, threshold);
    case 6: return solvePartialSmall<6>(values_.data(), rows_, b, x, threshold);
    case 7: return solvePartialSmall<7>(values_.data(), rows_, b, x, threshold);
    default: break;
    }
    factorPartial(m);
    // b may alias x: the forward pass reads b completely before x is written.
    substitute(b, x, m, false);
}

ColumnVector* LinearSystem::solveWith(ColumnVector* rhs, bool refine, bool full)
{
    const std::size_t n = rows_;
    if (!rhs || rhs->size() != n) throw Exception(1);
    if (full) factorFull();
    else factorPartial(n);
    auto x = std::make_unique<ColumnVector>(n);
    solveFactoredWith(rhs->data(), x->data(), refine, full);
    return x.release();
}

void LinearSystem::factor() { factorFull(); }

void LinearSystem::solveFactored(const double* b, double* x, bool refine) { solveFactoredWith(b, x, refine, true); }

void LinearSystem::solveFactoredWith(const double* b, double* x, bool refine, bool full)
{
    const std::size_t n = rows_;
    substitute(b, x, n, full);
    for (std::size_t i = 0; i < n; ++i)
        if (!std::isfinite(x[i])) throw Exception(3);
    if (!refine) return;

    double* residual = refinement();
    double* correction = residual + n;
    double bNorm = 0.0;
    for (std::size_t i = 0; i < n; ++i) bNorm = std::max(bNorm, std::fabs(b[i]));
    for (int pass = 0; pass < 5; ++pass) {
        double rNorm = 0.0, scaleNorm = bNorm;
        switch (n) {
        case 4: residualOf<4>(values_.data(), n, b, x, residual, rNorm, scaleNorm); break;
        case 5: residualOf<5>(values_.data(), n, b, x, residual, rNorm, scaleNorm); break;
        case 6: residualOf<6>(values_.data(), n, b, x, residual, rNorm, scaleNorm); break;
        case 7: residualOf<7>(values_.data(), n, b, x, residual, rNorm, scaleNorm); break;
        default: residualOf<0>(values_.data(), n, b, x, residual, rNorm, scaleNorm); break;
        }
        if (rNorm <= 1e-10 * scaleNorm || rNorm == 0.0) return;
        substitute(residual, correction, n, full);
        for (std::size_t i = 0; i < n; ++i) x[i] = x[i] + correction[i];
    }
    throw Exception(4);
}

ColumnVector* LinearSystem::solve(ColumnVector* rhs, bool refine) { return solveWith(rhs, refine, true); }
ColumnVector* LinearSystem::solveLU(ColumnVector* rhs, bool refine) { return solveWith(rhs, refine, false); }
ColumnVector* LinearSystem::solveFullPivLU(ColumnVector* rhs) { return solveWith(rhs, false, true); }

} // namespace matrix
} // namespace math
