#include "math/interpolation/Interpolation.h"

#include "math/interpolation/Exception.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace math {
namespace interpolation {

Interpolation::Interpolation(std::size_t n, const double* x, const double* y)
{
    if (n == 0 || !x || !y) throw Exception(0);
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [x](std::size_t a, std::size_t b) { return x[a] < x[b]; });
    x_.reserve(n);
    y_.reserve(n);
    for (std::size_t i : order) {
        x_.push_back(x[i]);
        y_.push_back(y[i]);
    }
    // Merge abscissae closer than 1e-9 of the span into one node at their mean.
    const double merge = 1e-9 * (x_.back() - x_.front());
    for (std::size_t i = 0; i < n;) {
        std::size_t j = i + 1;
        double sx = x_[i], sy = y_[i];
        while (j < n && x_[j] - x_[i] <= merge) {
            sx += x_[j];
            sy += y_[j];
            ++j;
        }
        const double count = static_cast<double>(j - i);
        nodeX_.push_back(sx / count);
        nodeY_.push_back(sy / count);
        i = j;
    }
}

void Interpolation::checkRange(double x) const
{
    const double slack = 1e-12 * (x_.back() - x_.front());
    if (!(x >= x_.front() - slack && x <= x_.back() + slack) || nodeX_.size() < 2) throw Exception(0);
}

double Interpolation::linearInterpolation(double x) const
{
    checkRange(x);
    // First point at or beyond x; repeated abscissae resolve to the segment that starts at the later one.
    auto upper = std::upper_bound(x_.begin(), x_.end(), x);
    std::size_t hi = static_cast<std::size_t>(upper - x_.begin());
    if (hi == 0) return y_.front();
    if (hi >= x_.size()) return y_.back();
    std::size_t lo = hi - 1;
    const double dx = x_[hi] - x_[lo];
    if (dx <= 0.0) return y_[lo];
    return y_[lo] + (y_[hi] - y_[lo]) * (x - x_[lo]) / dx;
}

double Interpolation::polynomialInterpolation(double x) const
{
    checkRange(x);
    const std::size_t n = nodeX_.size();
    auto upper = std::upper_bound(nodeX_.begin(), nodeX_.end(), x);
    std::size_t hi = static_cast<std::size_t>(upper - nodeX_.begin());
    hi = std::min(std::max<std::size_t>(hi, 1), n - 1);
    // Up to four nodes around the interval [hi-1, hi].
    const std::size_t count = std::min<std::size_t>(4, n);
    std::size_t first = hi >= 2 ? hi - 2 : 0;
    if (first + count > n) first = n - count;
    double p[4];
    for (std::size_t i = 0; i < count; ++i) p[i] = nodeY_[first + i];
    for (std::size_t level = 1; level < count; ++level)
        for (std::size_t i = 0; i + level < count; ++i) {
            const double xi = nodeX_[first + i], xj = nodeX_[first + i + level];
            p[i] = ((x - xj) * p[i] + (xi - x) * p[i + 1]) / (xi - xj);
        }
    if (!std::isfinite(p[0])) throw Exception(0);
    return p[0];
}

matrix::RowVector Interpolation::getValues() const
{
    matrix::RowVector values(y_.size());
    for (std::size_t i = 0; i < y_.size(); ++i) values.set(i, y_[i]);
    return values;
}

} // namespace interpolation
} // namespace math
