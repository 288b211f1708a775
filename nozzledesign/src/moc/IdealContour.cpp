#include "design/moc/IdealContour.h"

#include "Distance.h"

#include "design/Exception.h"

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

void IdealContour::trace(double stopRadius, double stopLength)
{
    const int m = static_cast<int>(la.size()) - 1;
    // The C- columns between AC and CE: column j holds its crossings with the
    // C+ from the nodes of AC, counted from the axis (node 0 on CE).
    std::vector<Point> prev(la.rbegin(), la.rend()), cur(m + 1);
    int prevCount = m + 1;
    const Point& c = la.back();
    Point uniform = c;
    uniform.theta = 0.0;
    const double flux = gas.massFlux(Me);
    const double momentum = gas.pressureRatio(Me) * (gas.gamma() * Me * Me + 1.0);
    const double slope = std::tan(uniform.mu);
    WallNode node;
    for (int j = 1; j <= exitIntervals; ++j) {
        Point e = uniform;
        e.y = yE * j / exitIntervals;
        e.x = c.x + e.y / slope;
        double massBelow = flux * gas.weightIntegral(e.y);
        double thrustBelow = momentum * gas.weightIntegral(e.y);
        if (j == exitIntervals) {
            node.flow = e;
            node.thrust = thrustBelow;
            wall_.push_back(node);
            complete_ = true;
            return;
        }
        cur[0] = e;
        int curCount = 1;
        int extra = -1;
        // The integrands at the lower end of the current step.
        double massBefore = massIntegrand(gas, e), thrustBefore = thrustIntegrand(gas, e);
        for (int i = 1; i < prevCount && extra < 2; ++i) {
            Point q;
            if (!interiorPoint(gas, prev[i], cur[i - 1], q))
                netFailure();
            cur[i] = q;
            curCount = i + 1;
            if (extra >= 0) {
                ++extra;
                continue;
            }
            const Point& a = cur[i - 1];
            const double ds = distance(q.x - a.x, q.y - a.y);
            const double massQ = massIntegrand(gas, q), thrustQ = thrustIntegrand(gas, q);
            const double dm = 0.5 * ds * (massBefore + massQ);
            const double dF = 0.5 * ds * (thrustBefore + thrustQ);
            massBefore = massQ;
            thrustBefore = thrustQ;
            if (massBelow + dm >= mass) {
                const double f = dm > 0.0 ? (mass - massBelow) / dm : 0.0;
                node.flow = interpolate(a, q, f);
                node.thrust = thrustBelow + f * dF;
                extra = 0;
            } else {
                massBelow += dm;
                thrustBelow += dF;
            }
        }
        if (extra < 0 || node.flow.x <= wall_.back().flow.x)
            netFailure();
        wall_.push_back(node);
        prev.swap(cur);
        prevCount = curCount;
        if (node.flow.y >= stopRadius || node.flow.x >= stopLength)
            return;
    }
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
