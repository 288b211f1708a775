#include "design/moc/IdealContour.h"

#include "Distance.h"

#include "design/Exception.h"

#include <algorithm>
#include <cmath>

namespace design {
namespace moc {

namespace {

[[noreturn]] void netFailure()
{
    throw Exception(Exception::INVALID_INPUT,
                    "The characteristic net of the ideal contour does not close; the wall cannot be traced");
}

} // namespace

IdealContour::IdealContour(Kernel& kernel, double exitMach, double stopRadius, double stopLength, int base)
    : gas(kernel.gas()), exitIntervals(kernel.settings().exitIntervals)
{
    base_ = kernel.lineToAxisMach(exitMach, la, base);
    Me = la.back().M;
    double thrustA;
    characteristicFluxes(gas, la.data(), static_cast<int>(la.size()), mass, thrustA);
    yE = gas.axisymmetric() ? std::sqrt(mass / gas.massFlux(Me)) : mass / gas.massFlux(Me);

    // The throat arc up to the attachment point, through the wall nodes of
    // the kernel.
    wall_.reserve(kernel.settings().exitIntervals + base_ + 4);
    WallNode node;
    node.flow = kernel.throatWall();
    wall_.push_back(node);
    for (int k = 0; k <= base_; ++k) {
        const Point& p = kernel.line(k)[0];
        if (p.x > wall_.back().flow.x + 1e-12 && p.theta < la[0].theta) {
            node.flow = p;
            wall_.push_back(node);
        }
    }
    node.flow = la[0];
    node.thrust = thrustA;
    if (node.flow.x <= wall_.back().flow.x + 1e-12 && wall_.size() > 1)
        wall_.back() = node;
    else
        wall_.push_back(node);
    attach = static_cast<int>(wall_.size()) - 1;
    trace(stopRadius, stopLength);
}

namespace {

// Columns traced side by side. The unit process is a chain of dependent
// divisions and square roots; the points of neighbouring columns on one
// diagonal of the net do not depend on each other, so taking them in turn
// lets the processor overlap their chains.
constexpr int lanes = interiorLanes;

// A C- column of the trace in progress: its crossings counted from the axis,
// and the running mass and thrust from the axis up to the last of them.
struct Column {
    Point* points = nullptr;
    int count = 0;
    // Points computed beyond the wall crossing (-1: not crossed yet).
    int extra = -1;
    bool open = false, failed = false;
    double massBelow = 0, thrustBelow = 0;
    // The integrands at the last point.
    double massBefore = 0, thrustBefore = 0;
    WallNode node;
};

} // namespace

void IdealContour::trace(double stopRadius, double stopLength)
{
    const int m = static_cast<int>(la.size()) - 1;
    // The C- columns between AC and CE: column j holds its crossings with the
    // C+ from the nodes of AC, counted from the axis (node 0 on CE). A band
    // of `lanes` columns is computed diagonal by diagonal, each column one
    // point behind the one before it, in slots of a ring that also holds the
    // column before the band.
    std::vector<Point> ring(static_cast<size_t>(lanes + 1) * (m + 1));
    auto slot = [&](int k) { return ring.data() + static_cast<size_t>(k % (lanes + 1)) * (m + 1); };
    int prevSlot = 0;
    std::copy(la.rbegin(), la.rend(), slot(prevSlot));
    int prevCount = m + 1;
    const Point& c = la.back();
    Point uniform = c;
    uniform.theta = 0.0;
    const double flux = gas.massFlux(Me);
    const double momentum = gas.pressureRatio(Me) * (gas.gamma() * Me * Me + 1.0);
    const double slope = std::tan(uniform.mu);
    auto exitPoint = [&](int j) {
        Point e = uniform;
        e.y = yE * j / exitIntervals;
        e.x = c.x + e.y / slope;
        return e;
    };
    Column band[lanes];
    for (int j0 = 1; j0 < exitIntervals; j0 += lanes) {
        const int width = std::min(lanes, exitIntervals - j0);
        for (int l = 0; l < width; ++l) {
            Column& k = band[l];
            const Point e = exitPoint(j0 + l);
            k.points = slot(prevSlot + 1 + l);
            k.points[0] = e;
            k.count = 1;
            k.extra = -1;
            k.open = true;
            k.failed = false;
            k.massBelow = flux * gas.weightIntegral(e.y);
            k.thrustBelow = momentum * gas.weightIntegral(e.y);
            k.massBefore = massIntegrand(gas, e);
            k.thrustBefore = thrustIntegrand(gas, e);
        }
        const Point* const prev = slot(prevSlot);
        for (int step = 0, open = width; open > 0; ++step) {
            // The next point of every open column: the crossing of the C+
            // from the column before (complete, or one point ahead) with
            // its own C-, all on one diagonal of the net.
            int lane[lanes], index[lanes], n = 0;
            const Point* from[lanes];
            const Point* along[lanes];
            for (int l = 0; l < width; ++l) {
                Column& k = band[l];
                const int i = step - l + 1;
                if (!k.open || i < 1)
                    continue;
                const Point* below = l == 0 ? prev : band[l - 1].points;
                const int belowCount = l == 0 ? prevCount : band[l - 1].count;
                if (i >= belowCount || k.extra >= 2 || k.failed) {
                    k.open = false;
                    --open;
                    continue;
                }
                lane[n] = l;
                index[n] = i;
                from[n] = below + i;
                along[n] = k.points + (i - 1);
                ++n;
            }
            Point found[lanes];
            bool ok[lanes];
            interiorPoints(gas, n, from, along, found, ok);
            for (int t = 0; t < n; ++t) {
                Column& k = band[lane[t]];
                const int i = index[t];
                if (!ok[t]) {
                    k.failed = true;
                    continue;
                }
                const Point& q = found[t];
                k.points[i] = q;
                k.count = i + 1;
                if (k.extra >= 0) {
                    ++k.extra;
                    continue;
                }
                const Point& a = k.points[i - 1];
                const double ds = distance(q.x - a.x, q.y - a.y);
                const double massQ = massIntegrand(gas, q), thrustQ = thrustIntegrand(gas, q);
                const double dm = 0.5 * ds * (k.massBefore + massQ);
                const double dF = 0.5 * ds * (k.thrustBefore + thrustQ);
                k.massBefore = massQ;
                k.thrustBefore = thrustQ;
                if (k.massBelow + dm >= mass) {
                    const double f = dm > 0.0 ? (mass - k.massBelow) / dm : 0.0;
                    k.node.flow = interpolate(a, q, f);
                    k.node.thrust = k.thrustBelow + f * dF;
                    k.extra = 0;
                } else {
                    k.massBelow += dm;
                    k.thrustBelow += dF;
                }
            }
        }
        // The columns in order: a failure or the stop in one makes those
        // after it moot.
        for (int l = 0; l < width; ++l) {
            const Column& k = band[l];
            if (k.failed || k.extra < 0 || k.node.flow.x <= wall_.back().flow.x)
                netFailure();
            wall_.push_back(k.node);
            if (k.node.flow.y >= stopRadius || k.node.flow.x >= stopLength)
                return;
        }
        prevSlot += width;
        prevCount = band[width - 1].count;
    }
    WallNode node;
    node.flow = exitPoint(exitIntervals);
    node.thrust = momentum * gas.weightIntegral(node.flow.y);
    wall_.push_back(node);
    complete_ = true;
}

bool IdealContour::truncateAtRadius(double r, WallNode& exit, int& index) const
{
    return truncate(true, r, exit, index);
}

bool IdealContour::truncateAtLength(double x, WallNode& exit, int& index) const
{
    return truncate(false, x, exit, index);
}

bool IdealContour::truncate(bool byRadius, double value, WallNode& exit, int& index) const
{
    auto at = [&](int k) { return byRadius ? wall_[k].flow.y : wall_[k].flow.x; };
    if (value < at(attach))
        return false;
    const int last = static_cast<int>(wall_.size()) - 1;
    for (int k = attach; k < last; ++k) {
        if (at(k + 1) >= value) {
            const double f = (value - at(k)) / (at(k + 1) - at(k));
            exit.flow = interpolate(wall_[k].flow, wall_[k + 1].flow, f);
            exit.thrust = wall_[k].thrust + f * (wall_[k + 1].thrust - wall_[k].thrust);
            if (byRadius)
                exit.flow.y = value;
            else
                exit.flow.x = value;
            index = k + 1;
            return true;
        }
    }
    if (value == at(last)) {
        exit = wall_[last];
        index = last;
        return true;
    }
    return false;
}

} // namespace moc
} // namespace design
