#include "math/matrix/SparseSystem.h"

#include "math/matrix/Exception.h"
#include "math/matrix/LinearSystem.h"

#include <algorithm>
#include <cmath>

namespace math {
namespace matrix {

SparseSystem::SparseSystem(std::size_t n)
    : n_(n), a_(n * n, 0.0), present_(n * n, 0), rowColumns_(n), lu_(n * n, 0.0), luPresent_(n * n, 0),
      luRowColumns_(n), luColumnRows_(n), scale_(n), pivoted_(n), pivotRow_(n), y_(n)
{
}

double& SparseSystem::operator()(std::size_t i, std::size_t j)
{
    const std::size_t at = i * n_ + j;
    if (!present_[at]) {
        present_[at] = 1;
        rowColumns_[i].push_back(j);
    }
    return a_[at];
}

void SparseSystem::clear()
{
    for (std::size_t i = 0; i < n_; ++i) {
        for (std::size_t j : rowColumns_[i]) {
            a_[i * n_ + j] = 0.0;
            present_[i * n_ + j] = 0;
        }
        rowColumns_[i].clear();
    }
}

void SparseSystem::factor()
{
    const std::size_t n = n_;
    // The factor starts as the matrix, with the places of the last one's
    // fill forgotten.
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j : luRowColumns_[i]) {
            lu_[i * n + j] = 0.0;
            luPresent_[i * n + j] = 0;
        }
        luRowColumns_[i].clear();
        luColumnRows_[i].clear();
    }
    for (std::size_t i = 0; i < n; ++i) {
        double largest = 0.0;
        for (std::size_t j : rowColumns_[i]) {
            const double v = a_[i * n + j];
            lu_[i * n + j] = v;
            luPresent_[i * n + j] = 1;
            luRowColumns_[i].push_back(j);
            luColumnRows_[j].push_back(i);
            largest = std::max(largest, std::fabs(v));
        }
        if (!(largest > 0.0)) throw Exception(3); // a zero (or NaN) row
        scale_[i] = 1.0 / largest;
        pivoted_[i] = 0;
    }
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t best = n;
        double bestMeasure = -1.0;
        for (std::size_t i : luColumnRows_[k]) {
            if (pivoted_[i]) continue;
            const double measure = std::fabs(lu_[i * n + k]) * scale_[i];
            if (measure > bestMeasure) {
                bestMeasure = measure;
                best = i;
            }
        }
        if (!(bestMeasure > LinearSystem::pivotThreshold)) throw Exception(3);
        pivoted_[best] = 1;
        pivotRow_[k] = best;
        const double* pivotRow = &lu_[best * n];
        const double pivot = pivotRow[k];
        const std::vector<std::size_t>& pivotColumns = luRowColumns_[best];
        // Rows are only appended to a column's list while later columns
        // are updated, so the list of column k stays as it is here.
        const std::vector<std::size_t>& rows = luColumnRows_[k];
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const std::size_t i = rows[r];
            if (pivoted_[i]) continue;
            double* row = &lu_[i * n];
            const double factor = row[k] / pivot;
            row[k] = factor;
            if (factor == 0.0) continue;
            for (std::size_t c = 0; c < pivotColumns.size(); ++c) {
                const std::size_t j = pivotColumns[c];
                if (j <= k) continue;
                if (!luPresent_[i * n + j]) {
                    luPresent_[i * n + j] = 1;
                    luRowColumns_[i].push_back(j);
                    luColumnRows_[j].push_back(i);
                }
                row[j] -= factor * pivotRow[j];
            }
        }
    }
}

void SparseSystem::solveInto(const double* b, double* x)
{
    factor();
    const std::size_t n = n_;
    // Column k was eliminated by row pivotRow_[k]: its places left of k
    // hold the multipliers, the others the upper factor.
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t r = pivotRow_[k];
        double sum = b[r];
        for (std::size_t j : luRowColumns_[r])
            if (j < k) sum -= lu_[r * n + j] * y_[j];
        y_[k] = sum;
    }
    for (std::size_t k = n; k-- > 0;) {
        const std::size_t r = pivotRow_[k];
        double sum = y_[k];
        for (std::size_t j : luRowColumns_[r])
            if (j > k) sum -= lu_[r * n + j] * x[j];
        x[k] = sum / lu_[r * n + k];
    }
}

} // namespace matrix
} // namespace math
