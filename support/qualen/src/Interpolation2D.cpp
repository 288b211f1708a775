#include "math/interpolation/Interpolation2D.h"

#include "math/interpolation/Exception.h"

#include <algorithm>

namespace math {
namespace interpolation {

namespace {

// An axis of n points copied from v.
std::vector<double> axisOf(std::size_t n, const double* v)
{
    if (n == 0 || !v) throw Exception(0);
    return std::vector<double>(v, v + n);
}

} // namespace

Interpolation2D::Interpolation2D(std::size_t nx, const double* x, std::size_t ny, const double* y, const double* z)
    : Interpolation2D(axisOf(nx, x), axisOf(ny, y), z ? std::vector<double>(z, z + nx * ny) : std::vector<double>())
{
}

Interpolation2D::Interpolation2D(std::size_t nx, const double* x, std::size_t ny, const double* y, const double* z,
                                 std::shared_ptr<const void> keeper)
    : Interpolation2D(axisOf(nx, x), axisOf(ny, y), z, std::move(keeper))
{
}

Interpolation2D::Interpolation2D(std::vector<double> x, std::vector<double> y, std::vector<double> z)
    : x_(std::move(x)), y_(std::move(y))
{
    if (z.size() != x_.size() * y_.size()) throw Exception(0);
    auto own = std::make_shared<const std::vector<double>>(std::move(z));
    z_ = own->data();
    keeper_ = std::move(own);
    prepare();
}

Interpolation2D::Interpolation2D(std::vector<double> x, std::vector<double> y, const double* z,
                                 std::shared_ptr<const void> keeper)
    : x_(std::move(x)), y_(std::move(y)), z_(z), keeper_(std::move(keeper))
{
    prepare();
}

void Interpolation2D::prepare()
{
    if (x_.empty() || y_.empty() || !z_) throw Exception(0);
    for (std::size_t i = 1; i < x_.size(); ++i)
        if (!(x_[i] > x_[i - 1])) throw Exception(0);
    for (std::size_t j = 1; j < y_.size(); ++j)
        if (!(y_[j] > y_[j - 1])) throw Exception(0);
    guideX_.build(x_);
    guideY_.build(y_);
}

Interpolation2D* Interpolation2D::createInterpolation2D(std::size_t nx, const double* x, std::size_t ny,
                                                        const double* y, const double* z)
{
    return new Interpolation2D(nx, x, ny, y, z);
}

// Buckets per point of an axis.
constexpr std::size_t BUCKETS_PER_POINT = 2;

void Interpolation2D::Guide::build(const std::vector<double>& axis)
{
    const std::size_t n = axis.size();
    origin = axis.front();
    const std::size_t buckets = BUCKETS_PER_POINT * n;
    scale = n > 1 ? double(buckets) / (axis.back() - axis.front()) : 0.0;
    // first[b]: the first point whose bucket is b or later. The bucket of a
    // value never falls as the value rises, so the points above v lie from
    // first[b] on and the points of later buckets all lie above v: the
    // search needs only [first[b], first[b + 1]]. Two buckets more than the
    // span holds take the end point however its bucket rounds.
    first.assign(buckets + 3, std::uint32_t(n));
    std::size_t i = 0;
    for (std::size_t b = 0; b < first.size(); ++b) {
        while (i < n && bucketOf(axis[i]) < double(b)) ++i;
        first[b] = std::uint32_t(i);
    }
}

inline std::size_t Interpolation2D::Guide::upper(const std::vector<double>& axis, double v) const
{
    const double b = std::min(std::max(bucketOf(v), 0.0), double(first.size() - 2));
    const std::size_t k = std::size_t(b);
    const auto begin = axis.begin() + first[k], end = axis.begin() + first[k + 1];
    return std::size_t(std::upper_bound(begin, end, v) - axis.begin());
}

// Cell of an ascending axis holding v and the weight of its upper end.
bool Interpolation2D::locate(const std::vector<double>& axis, const Guide& guide, double v, std::size_t& lo,
                             double& t)
{
    const double slack = 1e-12 * (axis.back() - axis.front());
    if (!(v >= axis.front() - slack && v <= axis.back() + slack)) return false;
    if (axis.size() == 1) {
        lo = 0;
        t = 0.0;
        return true;
    }
    std::size_t hi = guide.upper(axis, v);
    hi = std::min(std::max<std::size_t>(hi, 1), axis.size() - 1);
    lo = hi - 1;
    t = (v - axis[lo]) / (axis[hi] - axis[lo]);
    t = std::min(std::max(t, 0.0), 1.0);
    return true;
}

double Interpolation2D::bilinearInterpolation(double x, double y) const
{
    Cell c;
    if (!locateX(x, c) || !locateY(y, c)) throw Exception(0);
    return valueAt(c);
}

double Interpolation2D::valueAt(const Cell& c) const
{
    const std::size_t i = c.i, j = c.j;
    const double tx = c.tx, ty = c.ty;
    const std::size_t ny = y_.size();
    const std::size_t i1 = x_.size() > 1 ? i + 1 : i;
    const std::size_t j1 = ny > 1 ? j + 1 : j;
    const double z00 = z_[j + ny * i], z01 = z_[j1 + ny * i];
    const double z10 = z_[j + ny * i1], z11 = z_[j1 + ny * i1];
    return (1 - tx) * ((1 - ty) * z00 + ty * z01) + tx * ((1 - ty) * z10 + ty * z11);
}

matrix::RowVector Interpolation2D::getX() const
{
    matrix::RowVector v(x_.size());
    for (std::size_t i = 0; i < x_.size(); ++i) v.set(i, x_[i]);
    return v;
}

matrix::RowVector Interpolation2D::getY() const
{
    matrix::RowVector v(y_.size());
    for (std::size_t i = 0; i < y_.size(); ++i) v.set(i, y_[i]);
    return v;
}

matrix::Matrix Interpolation2D::getValues() const
{
    matrix::Matrix m(x_.size(), y_.size());
    for (std::size_t i = 0; i < x_.size(); ++i)
        for (std::size_t j = 0; j < y_.size(); ++j) m.set(i, j, z_[j + y_.size() * i]);
    return m;
}

} // namespace interpolation
} // namespace math
