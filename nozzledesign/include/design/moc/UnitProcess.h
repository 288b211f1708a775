#pragma once

#include "design/moc/Gas.h"

namespace design {
namespace moc {

// A node of the characteristic net: position (x along the axis from the
// throat plane, y from the axis, in throat radii), flow angle theta,
// Prandtl-Meyer angle nu, Mach number M and Mach angle mu (rad).
struct Point {
    double x = 0, y = 0, theta = 0, nu = 0, M = 1, mu = 1.5707963267948966;
};

// Sets M and mu from nu (guess: a nearby Mach number).
void setFromNu(const Gas& gas, Point& p, double guess);
// Linear interpolation of every quantity between a (t = 0) and b (t = 1).
Point interpolate(const Point& a, const Point& b, double t);

// The wall downstream of the throat: a circular arc of radius Rn (in throat
// radii) tangent to the throat at x = 0, y = 1; Rn = 0 is a sharp corner.
struct ThroatArc {
    double Rn = 0;

    double radiusAt(double x) const;
    // Wall point of wall angle theta (rad).
    void pointAt(double theta, double& x, double& y) const;
    // The first crossing of the ray from (x0, y0) at angle phi with the
    // arc; false when it misses (or the arc is a corner).
    bool intersect(double x0, double y0, double phi, double& x, double& y, double& theta) const;
};

// The unit processes of the irrotational, isentropic method of
// characteristics. Along a left-running characteristic C+ (slope
// tan(theta + mu)) and a right-running one C- (tan(theta - mu)):
//     d(nu - theta) = delta sin(mu) sin(theta) / y ds   on C+,
//     d(nu + theta) = delta sin(mu) sin(theta) / y ds   on C-,
// with ds the arc length counted positive downstream. Each process is a
// predictor step and average-property corrector steps (Zucrow and Hoffman,
// Gas Dynamics, vol. 2, 1977); on the axis the source term takes its value
// from the neighbouring point. They return false when the characteristics
// do not meet downstream (a net that does not close).

// The point where the C+ through a meets the C- through b. Either point may
// lie upstream or downstream of the result along its characteristic.
bool interiorPoint(const Gas& gas, const Point& a, const Point& b, Point& out);
// Up to interiorLanes interior points at once, each of the C+ through a[k]
// and the C- through b[k] (k < n) exactly as interiorPoint finds it; ok[k]
// tells whether out[k] holds one. The points must not depend on each other:
// their passes run side by side in the lanes of vectors, each lane taking
// the steps of interiorPoint, so that one instruction serves four points.
constexpr int interiorLanes = 4;
void interiorPoints(const Gas& gas, int n, const Point* const* a, const Point* const* b, Point* out, bool* ok);
// The point where the C- through b meets the axis.
bool axisPoint(const Gas& gas, const Point& b, Point& out);
// The point where the C+ through a meets the arc.
bool directWallPoint(const Gas& gas, const ThroatArc& wall, const Point& a, Point& out);
// The wall point of wall angle theta, reached by the C+ through a point of
// the polyline line[0..n-1] (line[0] the previous wall point). Returns the
// index s of the segment [s, s+1] that holds the foot of that C+, or -1.
int inverseWallPoint(const Gas& gas, const ThroatArc& wall, const Point* line, int n, double theta, Point& out);

} // namespace moc
} // namespace design
