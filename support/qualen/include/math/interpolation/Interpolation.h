#pragma once

#include "math/matrix/Matrix.h"

#include <cstddef>
#include <vector>

namespace math {
namespace interpolation {

// A one-dimensional table y(x). The constructor copies the points and orders
// them by x (a stable sort, so repeated abscissae keep their order).
//
// linearInterpolation(): piecewise linear inside [getMinX(), getMaxX()].
// polynomialInterpolation(): a local cubic through the four distinct
// abscissae nearest to x (Neville's scheme); points whose abscissae differ
// by less than 1e-9 of the table's span are merged into one (their mean), so
// repeated and nearly equal abscissae do not spoil the polynomial. Both throw
// math::interpolation::Exception code 0 outside the range (beyond a relative
// 1e-12 of the span) or when the table has no two distinct abscissae.
class Interpolation {
public:
    Interpolation(std::size_t n, const double* x, const double* y);
    Interpolation(const Interpolation&) = default;
    Interpolation& operator=(const Interpolation&) = default;
    virtual ~Interpolation() = default;

    double getMinX() const { return x_.front(); }
    double getMaxX() const { return x_.back(); }
    std::size_t size() const { return x_.size(); }

    double linearInterpolation(double x) const;
    double polynomialInterpolation(double x) const;

    matrix::RowVector getValues() const;
    const std::vector<double>& getXData() const { return x_; }
    const std::vector<double>& getYData() const { return y_; }

private:
    void checkRange(double x) const;

    std::vector<double> x_, y_;
    std::vector<double> nodeX_, nodeY_; // merged distinct abscissae for the polynomial
};

} // namespace interpolation
} // namespace math
