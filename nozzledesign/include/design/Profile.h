#pragma once

#include <array>

namespace design {

// One piece of a wall contour in the meridian plane: x along the axis, r the
// radius. Pieces are lines, circular arcs and quadratic Bezier curves (a
// parabola segment); each is single-valued in x over [x0, x1] with x0 < x1.
struct ProfileSegment {
    enum Kind { LINE, ARC, BEZIER };

    Kind kind = LINE;
    // End points.
    double x0 = 0, r0 = 0, x1 = 0, r1 = 0;
    // ARC: centre (cx, cr) and radius R; side +1 for the part of the circle
    // above its centre (a blend turning towards the axis), -1 for the part
    // below it (a throat arc). BEZIER: control point (cx, cr).
    double cx = 0, cr = 0, R = 0;
    int side = -1;

    static ProfileSegment line(double x0, double r0, double x1, double r1);
    // The arc of the circle about (cx, cr) of radius R between the abscissae
    // xa < xb, on the given side of the centre.
    static ProfileSegment arc(double cx, double cr, double R, int side, double xa, double xb);
    // The parabola from (x0, r0) to (x1, r1) whose end tangents meet at
    // (qx, qr); qx must lie strictly between x0 and x1.
    static ProfileSegment bezier(double x0, double r0, double qx, double qr, double x1, double r1);

    double radius(double x) const;
    // dr/dx.
    double slope(double x) const;
    double length() const;
    // Wall area and enclosed volume of the surface of revolution between x0
    // and x1 (exact; not provided for a Bezier piece, which gives 0).
    double surface() const;
    double volume() const;
    // The point at fraction s (0 to 1) of the piece's own parameter: arc
    // length for lines and arcs, the curve parameter for a Bezier piece.
    void point(double s, double& x, double& r) const;
};

// A contour of a few joined pieces, ordered along x; no heap storage.
class Profile {
public:
    static constexpr int capacity = 6;

    void clear() { count_ = 0; }
    // Appends a piece; pieces of zero length are dropped.
    void add(const ProfileSegment& s);
    int size() const { return count_; }
    const ProfileSegment& operator[](int i) const { return segments_[i]; }
    bool empty() const { return count_ == 0; }

    double begin() const { return segments_[0].x0; }
    double end() const { return segments_[count_ - 1].x1; }
    // Radius and slope at x, which is pulled into [begin, end]. At a join
    // the downstream piece answers (both agree on joined contours).
    double radius(double x) const;
    double slope(double x) const;
    double length() const;
    double surface() const;
    double volume() const;

    // Samples the contour into x[0..n], y[0..n] with n <= points and
    // returns n (-1 when points < 0, nothing written). Coordinates are
    // scaled by `scale` and x is shifted by `shift` after scaling. With
    // step <= 0 the contour's own grid: every join is a point and the
    // pieces share the intervals in proportion to their length (uniform in
    // arc length when points is smaller than the number of pieces). With
    // step > 0 (in output units) the points lie on the multiples of step
    // counted from the output origin, plus both ends; the step is widened
    // when it would need more than `points` intervals.
    int sample(int points, double* x, double* y, double step, double scale, double shift) const;

private:
    int find(double x) const;

    std::array<ProfileSegment, capacity> segments_{};
    int count_ = 0;
};

} // namespace design
