#pragma once

#include "math/matrix/Matrix.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace math {
namespace interpolation {

// A table z(x, y) over ascending axes; the value at (x[i], y[j]) is element
// j + ny * i of the value array. The axes are copied or taken over; the
// values are copied, taken over, or read in place where their owner lends
// them (a large table mapped from a file then costs a start nothing). A copy of a table shares its
// values, which never change. bilinearInterpolation
// throws math::interpolation::Exception code 0 outside the grid (beyond a
// relative 1e-12 of each axis' span); an axis of one point is constant along
// that axis.
class Interpolation2D {
public:
    // The values of a table, read where they lie.
    class Values {
    public:
        Values(const double* data, std::size_t size) : data_(data), size_(size) {}
        const double* data() const { return data_; }
        std::size_t size() const { return size_; }
        const double* begin() const { return data_; }
        const double* end() const { return data_ + size_; }
        double operator[](std::size_t i) const { return data_[i]; }
        double front() const { return data_[0]; }
        double back() const { return data_[size_ - 1]; }
        // A copy of the values.
        operator std::vector<double>() const { return std::vector<double>(begin(), end()); }

    private:
        const double* data_;
        std::size_t size_;
    };

    Interpolation2D(std::size_t nx, const double* x, std::size_t ny, const double* y, const double* z);
    // The values z are read in place; keeper keeps them alive as long as
    // the table or a copy of it lives.
    Interpolation2D(std::size_t nx, const double* x, std::size_t ny, const double* y, const double* z,
                    std::shared_ptr<const void> keeper);
    // The axes and values taken over, not copied (a loader's freshly built
    // arrays).
    Interpolation2D(std::vector<double> x, std::vector<double> y, std::vector<double> z);
    // The axes taken over; the values z (x.size() * y.size() of them) read
    // in place as above.
    Interpolation2D(std::vector<double> x, std::vector<double> y, const double* z, std::shared_ptr<const void> keeper);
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

    // Where a point lies in the grid: the lower corner of its cell and the
    // weights of the cell's upper ends. Tables over the same axes (the
    // properties of one species) share it, so a state is located once for
    // all of them; a point moved along one axis is located again along that
    // axis only. locate... return false outside the grid, as
    // bilinearInterpolation throws there; valueAt gives what it would.
    struct Cell {
        std::size_t i = 0, j = 0;
        double tx = 0, ty = 0;
    };
    bool locateX(double x, Cell& c) const { return locate(x_, guideX_, x, c.i, c.tx); }
    bool locateY(double y, Cell& c) const { return locate(y_, guideY_, y, c.j, c.ty); }
    double valueAt(const Cell& c) const;
    bool sameAxes(const Interpolation2D& o) const { return x_ == o.x_ && y_ == o.y_; }

    matrix::RowVector getX() const;
    matrix::RowVector getY() const;
    matrix::Matrix getValues() const;
    const std::vector<double>& getXData() const { return x_; }
    const std::vector<double>& getYData() const { return y_; }
    Values getZData() const { return Values(z_, x_.size() * y_.size()); }

private:
    // Where a value lies on an axis without a search over the whole axis:
    // the axis' span cut into equal buckets, with the first point of each.
    // A property table's axes are dense where its values change fast and
    // sparse elsewhere, and a search over them costs a lookup more than the
    // interpolation.
    struct Guide {
        void build(const std::vector<double>& axis);
        // The first point of axis above v (axis.size() when none is), as
        // std::upper_bound gives it.
        std::size_t upper(const std::vector<double>& axis, double v) const;
        double bucketOf(double v) const { return std::floor((v - origin) * scale); }

        double origin = 0, scale = 0;
        std::vector<std::uint32_t> first;
    };
    static bool locate(const std::vector<double>& axis, const Guide& guide, double v, std::size_t& lo, double& t);
    // Checks the axes and values and builds the guides.
    void prepare();

    std::vector<double> x_, y_;
    Guide guideX_, guideY_;
    const double* z_ = nullptr;
    std::shared_ptr<const void> keeper_;
};

} // namespace interpolation
} // namespace math
