#include "cad/DimensionGraphics.h"

#include "cad/dxf/DimensionPoints.h"
#include "cad/dxf/DxfText.h"

#include <cmath>

namespace cad {
namespace {

using dxf::degree;

struct Vec {
    double x, y;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator*(double k, Vec a) { return {k * a.x, k * a.y}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
double norm(Vec a) { return std::hypot(a.x, a.y); }
Vec unit(Vec a)
{
    double n = norm(a);
    return n > 0.0 ? Vec{a.x / n, a.y / n} : Vec{1.0, 0.0};
}
Vec direction(double angle) { return {std::cos(angle * degree), std::sin(angle * degree)}; }
double angleOf(Vec a) { return std::atan2(a.y, a.x) / degree; }
double normalized(double angle)
{
    angle = std::fmod(angle, 360.0);
    return angle < 0.0 ? angle + 360.0 : angle;
}

// A closed filled arrow head with its tip at `tip`, pointing along `towards`.
void arrow(DimensionGraphics& g, Vec tip, Vec towards, double size)
{
    Vec d = unit(towards), n{-d.y, d.x};
    Vec base = tip - size * d;
    Vec a = base + (size / 6.0) * n, b = base - (size / 6.0) * n;
    g.arrows.push_back({{tip.x, a.x, b.x}, {tip.y, a.y, b.y}});
}

// An extension line from `origin` up to and a little past `to`, leaving the
// offset gap at the origin; none when the dimension point lies on the origin.
void extensionLine(DimensionGraphics& g, Vec origin, Vec to, const DimensionLook& look)
{
    Vec e = to - origin;
    double length = norm(e);
    if (length <= look.extensionLineOffset) return;
    Vec d = unit(e);
    Vec a = origin + look.extensionLineOffset * d, b = to + look.extensionLineExtension * d;
    g.lines.push_back({a.x, a.y, b.x, b.y});
}

// Text rotated so that it reads from the left or from below.
double readable(double angle)
{
    angle = normalized(angle);
    return angle > 90.0 + 1e-9 && angle <= 270.0 + 1e-9 ? normalized(angle - 180.0) : angle;
}

std::string lengthText(double value) { return dxf::fixedText(value, 4); }

std::string angleText(double value)
{
    std::string text = dxf::fixedText(value, 2);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text + "%%d";
}

void linear(DimensionGraphics& g, const Shape& s, const DimensionLook& look)
{
    Vec o1{s.v[0], s.v[1]}, o2{s.v[2], s.v[3]}, p{s.v[4], s.v[5]};
    Vec u = direction(s.v[8]);
    Vec d1 = p + dot(o1 - p, u) * u, d2 = p + dot(o2 - p, u) * u;
    extensionLine(g, o1, d1, look);
    extensionLine(g, o2, d2, look);
    g.lines.push_back({d1.x, d1.y, d2.x, d2.y});
    if (norm(d2 - d1) > 0.0) {
        arrow(g, d1, d1 - d2, look.arrowSize);
        arrow(g, d2, d2 - d1, look.arrowSize);
    }
    g.text = s.text.empty() ? lengthText(std::fabs(dot(o2 - o1, u))) : s.text;
    g.textX = s.v[6];
    g.textY = s.v[7];
    g.textRotation = s.hasTextRotation ? s.textRotation : readable(s.v[8]);
}

void radial(DimensionGraphics& g, const Shape& s, const DimensionLook& look)
{
    Vec onArc{s.v[0], s.v[1]}, centre{s.v[2], s.v[3]}, text{s.v[4], s.v[5]};
    g.lines.push_back({onArc.x, onArc.y, text.x, text.y});
    // The arrow sits on the arc and points out of the circle's centre.
    arrow(g, onArc, onArc - centre, look.arrowSize);
    bool right = text.x >= onArc.x;
    g.text = s.text.empty() ? "R" + lengthText(norm(onArc - centre)) : s.text;
    g.textX = text.x + (right ? look.textGap : -look.textGap);
    g.textY = text.y;
    g.textRotation = 0.0;
    g.textAlignment = (right ? 0u : 2u) | (2u << 8);
}

// The arc of an angular dimension about `vertex` between the rays `r1` and
// `r2`, through `location`; extension lines join each ray's defining segment
// end (`end1`, `end2`) to the arc.
void angular(DimensionGraphics& g, const Shape& s, Vec vertex, Vec r1, Vec r2, Vec end1, Vec end2, Vec location,
             Vec text, const DimensionLook& look)
{
    double radius = norm(location - vertex);
    double a1 = normalized(angleOf(r1)), a2 = normalized(angleOf(r2)), at = normalized(angleOf(location - vertex));
    // Counter-clockwise from a1 to a2 must pass the location; else swap.
    if (normalized(at - a1) > normalized(a2 - a1)) {
        std::swap(a1, a2);
        std::swap(end1, end2);
    }
    Vec p1 = vertex + radius * direction(a1), p2 = vertex + radius * direction(a2);
    g.arcs.push_back({vertex.x, vertex.y, radius, a1, a2});
    if (norm(end1 - vertex) < radius) extensionLine(g, end1, p1, look);
    if (norm(end2 - vertex) < radius) extensionLine(g, end2, p2, look);
    arrow(g, p1, direction(a1 - 90.0), look.arrowSize);
    arrow(g, p2, direction(a2 + 90.0), look.arrowSize);
    g.text = s.text.empty() ? angleText(normalized(a2 - a1)) : s.text;
    g.textX = text.x;
    g.textY = text.y;
    g.textRotation = 0.0;
}

} // namespace

DimensionGraphics renderDimension(const Shape& s, const DimensionLook& look)
{
    DimensionGraphics g;
    switch (s.kind) {
    case Shape::DIM_LINEAR:
        linear(g, s, look);
        break;
    case Shape::DIM_RADIUS:
        radial(g, s, look);
        break;
    case Shape::DIM_ANGULAR3: {
        Vec vertex{s.v[0], s.v[1]}, leg1{s.v[2], s.v[3]}, leg2{s.v[4], s.v[5]};
        angular(g, s, vertex, unit(leg1 - vertex), unit(leg2 - vertex), leg1, leg2, {s.v[6], s.v[7]},
                {s.v[8], s.v[9]}, look);
        break;
    }
    case Shape::DIM_ANGULAR2: {
        Vec s1{s.v[0], s.v[1]}, e1{s.v[2], s.v[3]}, e2{s.v[4], s.v[5]}, s2{s.v[6], s.v[7]};
        Vec location{s.v[8], s.v[9]};
        Vec d1 = e1 - s1, d2 = e2 - s2;
        double cross = d1.x * d2.y - d1.y * d2.x;
        if (std::fabs(cross) < 1e-12 * (norm(d1) * norm(d2) + 1e-300)) break;  // parallel: no vertex
        double t = ((s2.x - s1.x) * d2.y - (s2.y - s1.y) * d2.x) / cross;
        Vec vertex = s1 + t * d1;
        // Each line offers two rays; take those that bound the location.
        Vec r1 = unit(d1), r2 = unit(d2);
        Vec toLocation = unit(location - vertex);
        if (dot(r1, toLocation) < 0.0) r1 = -1.0 * r1;
        if (dot(r2, toLocation) < 0.0) r2 = -1.0 * r2;
        Vec end1 = dot(e1 - vertex, r1) >= dot(s1 - vertex, r1) ? e1 : s1;
        Vec end2 = dot(e2 - vertex, r2) >= dot(s2 - vertex, r2) ? e2 : s2;
        angular(g, s, vertex, r1, r2, end1, end2, location, {s.v[10], s.v[11]}, look);
        break;
    }
    default:
        break;
    }
    return g;
}

} // namespace cad
