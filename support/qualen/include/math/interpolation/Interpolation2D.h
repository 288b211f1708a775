#pragma once

#include "math/matrix/Matrix.h"

#include <cstddef>
#include <vector>

namespace math {
namespace interpolation {

// A table z(x, y) over ascending axes; the value at (x[i], y[j]) is element
// j + ny * i of the value array. The arrays are copied. bilinearInterpolation
// throws math::interpolation::Exception code 0 outside the grid (beyond a
// relative 1e-12 of each axis' span); an axis of one point is constant along
// that axis.
class Interpolation2D {
public:
    Interpolation2D(std::size_t nx, const double* x, std::size_t ny, const double* y, const double* z);
    Interpolation2D(const Interpolation2D&) = default;
    Interpolation2D& operator=(const Interpolation2D&) = default;
    virtual ~Interpolation2D() = default;

    static Interpolation2D* createInterpolation2D(std::size_t nx, const double* x, std::size_t ny, const double* y,
                                                  const double* z);

    double getMinX() const { return x_.front(); }
    double getMaxX() const { return x_.back(); }
    double getMinY() const { return y_.front(); }
    double getMaxY() const { return y_.back(); }
    std::size_t sizeX() const { return x_.size(); }
    std::size_t sizeY() const { return y_.size(); }

    double bilinearInterpolation(double x, double y) const;

    matrix::RowVector getX() const;
    matrix::RowVector getY() const;
    matrix::Matrix getValues() const;
    const std::vector<double>& getXData() const { return x_; }
    const std::vector<double>& getYData() const { return y_; }
    const std::vector<double>& getZData() const { return z_; }

private:
    std::vector<double> x_, y_, z_;
};

} // namespace interpolation
} // namespace math
