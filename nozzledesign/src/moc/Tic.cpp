#include "design/moc/Tic.h"

#include "design/Exception.h"
#include "FalsePosition.h"

#include "parallel/Parallel.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <exception>
#include <limits>
#include <string>

namespace design {
namespace moc {

namespace {

constexpr double infinite = std::numeric_limits<double>::infinity();
// The exit Mach number of the best TIC to this fraction.
constexpr double machTolerance = 1e-3;
// The searches give up on ideal contours of exit Mach numbers beyond this
// multiple of the lowest one that qualifies: their throat arcs turn the wall
// so far that no engineer would truncate them.
constexpr double machRange = 2.5;
// Contours of the scan traced side by side: the scan of a usual search ends
// after its third, where thrust falls again.
constexpr int scanBatch = 3;

double radiusOfArea(const Gas& gas, double areaRatio)
{
    return gas.axisymmetric() ? std::sqrt(areaRatio) : areaRatio;
}

TicDesign finish(const Kernel& kernel, const IdealContour& contour, const WallNode& exit, int index,
                 const FrictionConditions* friction)
{
    const Gas& gas = kernel.gas();
    TicDesign d;
    d.wall.reserve(index + 1);
    for (int i = 0; i < index; ++i)
        d.wall.push_back(contour.wall()[i].flow);
    if (d.wall.empty() || exit.flow.x > d.wall.back().x)
        d.wall.push_back(exit.flow);
    d.idealExitMach = contour.exitMach();
    d.thetaMax = contour.attachmentAngle();
    d.exitAngle = exit.flow.theta;
    d.areaRatio = gas.weightIntegral(exit.flow.y);
    d.length = exit.flow.x;
    d.thrust = exit.thrust;
    d.drag = friction ? frictionDrag(gas, d.wall.data(), static_cast<int>(d.wall.size()), *friction) : 0.0;
    d.netThrust = d.thrust - d.drag;
    d.dischargeCoefficient = kernel.dischargeCoefficient();
    d.wallArea = wallArea(gas, d.wall.data(), static_cast<int>(d.wall.size()));
    return d;
}

// The TIC of the ideal contour Me cut at a radius or a length; false when
// the cut lies outside the part downstream of the attachment point.
bool truncation(Kernel& kernel, double Me, bool byRadius, double value, const FrictionConditions* friction,
                TicDesign& out, int base = -1)
{
    IdealContour contour(kernel, Me, byRadius ? value : infinite, byRadius ? infinite : value, base);
    WallNode exit;
    int index;
    const bool ok = byRadius ? contour.truncateAtRadius(value, exit, index) : contour.truncateAtLength(value, exit, index);
    if (!ok)
        return false;
    out = finish(kernel, contour, exit, index, friction);
    return true;
}

// Exit Mach number of the ideal contour of area ratio eps.
double idealMachOfArea(const Kernel& kernel, double eps)
{
    return kernel.gas().supersonicMach(eps / kernel.dischargeCoefficient());
}

// Brent's method (parabolic steps, golden sections where they fail) for the
// minimum of f on [a, b] around x, to machTolerance relative in x.
struct BrentSearch {
    double a, b, x, w, v, fx, fw, fv, d = 0.0, e = 0.0;

    BrentSearch(double a, double b, double x, double fx) : a(a), b(b), x(x), w(x), v(x), fx(fx), fw(fx), fv(fx) {}

    bool done() const
    {
        const double m = 0.5 * (a + b);
        const double tol = machTolerance * x, tol2 = 2.0 * tol;
        return std::fabs(x - m) <= tol2 - 0.5 * (b - a);
    }
    // The next point to take f at.
    double next()
    {
        const double golden = 0.5 * (3.0 - std::sqrt(5.0));
        const double m = 0.5 * (a + b);
        const double tol = machTolerance * x, tol2 = 2.0 * tol;
        bool parabolic = false;
        if (std::fabs(e) > tol) {
            double r = (x - w) * (fx - fv), q = (x - v) * (fx - fw), p = (x - v) * q - (x - w) * r;
            q = 2.0 * (q - r);
            if (q > 0.0)
                p = -p;
            q = std::fabs(q);
            if (std::fabs(p) < std::fabs(0.5 * q * e) && p > q * (a - x) && p < q * (b - x)) {
                e = d;
                d = p / q;
                parabolic = true;
                if ((x + d) - a < tol2 || b - (x + d) < tol2)
                    d = m >= x ? tol : -tol;
            }
        }
        if (!parabolic) {
            e = (x >= m ? a : b) - x;
            d = golden * e;
        }
        return std::fabs(d) >= tol ? x + d : x + (d >= 0 ? tol : -tol);
    }
    // Takes f at u; true when u is the new x.
    bool take(double u, double fu)
    {
        if (fu <= fx) {
            (u >= x ? a : b) = x;
            v = w;
            fv = fw;
            w = x;
            fw = fx;
            x = u;
            fx = fu;
            return true;
        }
        (u < x ? a : b) = u;
        if (fu <= fw || w == x) {
            v = w;
            fv = fw;
            w = u;
            fw = fu;
        } else if (fu <= fv || v == x || v == w) {
            v = u;
            fv = fu;
        }
        return false;
    }
};

// Maximises net thrust over Me in [lo, ...) for cuts at `value`: a scan
// upwards in steps of 6 % until thrust falls or no cut exists, then a
// golden section in the bracket.
TicDesign bestTruncation(Kernel& kernel, double lo, bool byRadius, double value, const FrictionConditions& friction)
{
    TicDesign best, trial;
    double bestMach = 0;
    double a = lo, b = lo;
    bool found = false;
    double previousMach = lo;
    // The scan's contours do not depend on each other: a batch of them is
    // traced side by side on a kernel extended beforehand (the contours then
    // only read it), and judged in order as if one after the other. A
    // contour the scan would not have reached is dropped with whatever it
    // threw.
    struct Scanned {
        bool ok = false;
        TicDesign design;
        std::exception_ptr failure;
    };
    Scanned batch[scanBatch];
    // The search's first point traced ahead, for the scan ending at its
    // second and at its third contour (not ok: not traced, or failed, and
    // then traced again when the search comes to it).
    Scanned ahead[2];
    double aheadMach[2] = {-1.0, -1.0};
    bool scanning = true;
    for (int k0 = 0; scanning; k0 += scanBatch) {
        int count = 0;
        while (count < scanBatch && lo * (1.0 + 0.06 * (k0 + count)) <= machRange * lo)
            ++count;
        if (count == 0)
            break;
        // Contours beyond the first Mach number the kernel cannot reach run
        // one by one below, and fail as they would have.
        int ready = 0;
        try {
            // At once to the last: the march goes through the same
            // characteristics, with fewer ends of a run ahead of it.
            kernel.extendToAxisMach(lo * (1.0 + 0.06 * (k0 + count - 1)));
            ready = count;
        } catch (const Exception&) {
        }
        try {
            for (; ready < count; ++ready)
                kernel.extendToAxisMach(lo * (1.0 + 0.06 * (k0 + ready)));
        } catch (const Exception&) {
        }
        // Where thrust falls at the second or the third contour of the first
        // batch (the best one most often lies within the first two steps),
        // the search's first point is known now: both are traced beside the
        // batch.
        const int guesses = k0 == 0 && ready == scanBatch ? 2 : 0;
        for (int g = 0; g < guesses; ++g) {
            BrentSearch search(lo, lo * (1.0 + 0.06 * (g + 1)), lo * (1.0 + 0.06 * g), 0.0);
            aheadMach[g] = search.done() ? -1.0 : search.next();
        }
        parallel::forEach(0, ready + guesses, [&](std::size_t t) {
            const int g = static_cast<int>(t) - ready;
            Scanned& s = g >= 0 ? ahead[g] : batch[t];
            try {
                const double Me = g >= 0 ? aheadMach[g] : lo * (1.0 + 0.06 * (k0 + static_cast<int>(t)));
                s.ok = Me > 0.0 && truncation(kernel, Me, byRadius, value, &friction, s.design);
            } catch (...) {
                s.ok = false;
                s.failure = std::current_exception();
            }
        });
        for (int t = 0; t < count; ++t) {
            const int k = k0 + t;
            const double Me = lo * (1.0 + 0.06 * k);
            bool ok;
            if (t < ready) {
                if (batch[t].failure)
                    std::rethrow_exception(batch[t].failure);
                ok = batch[t].ok;
                trial = std::move(batch[t].design);
            } else {
                ok = truncation(kernel, Me, byRadius, value, &friction, trial);
            }
            if (!ok) {
                if (k == 0)
                    continue;
                b = Me;
                scanning = false;
                break;
            }
            if (!found || trial.netThrust > best.netThrust) {
                best = trial;
                bestMach = Me;
                a = previousMach;
                found = true;
            } else {
                b = Me;
                scanning = false;
                break;
            }
            previousMach = Me;
            b = Me;
        }
        for (Scanned& s : batch)
            s = Scanned();
    }
    if (!found)
        throw Exception(Exception::INVALID_INPUT, "No truncated ideal contour meets the request");
    // Brent's method on [a, b] around bestMach; thrust is flat at its
    // maximum, so a coarse tolerance on Me costs nothing in thrust.
    auto f = [&](double Me) {
        for (int g = 0; g < 2; ++g) {
            if (ahead[g].ok && Me == aheadMach[g]) {
                trial = std::move(ahead[g].design);
                ahead[g] = Scanned();
                return -trial.netThrust;
            }
        }
        return truncation(kernel, Me, byRadius, value, &friction, trial) ? -trial.netThrust : infinite;
    };
    BrentSearch search(a, b, bestMach, -best.netThrust);
    for (int i = 0; i < 60 && !search.done(); ++i) {
        const double u = search.next();
        const double fu = f(u);
        if (search.take(u, fu) && fu < -best.netThrust)
            best = trial;
    }
    return best;
}

} // namespace

TicDesign idealContour(Kernel& kernel, double Me)
{
    IdealContour contour(kernel, Me, infinite, infinite);
    const WallNode& exit = contour.wall().back();
    return finish(kernel, contour, exit, static_cast<int>(contour.wall().size()) - 1, nullptr);
}

TicDesign ticAtArea(Kernel& kernel, double areaRatio, const FrictionConditions& friction)
{
    if (!(areaRatio > 1.0))
        throw Exception(Exception::INVALID_INPUT, "The exit area ratio must be above 1");
    const double lo = idealMachOfArea(kernel, areaRatio) * (1.0 + 1e-9);
    return bestTruncation(kernel, lo, true, radiusOfArea(kernel.gas(), areaRatio), friction);
}

namespace {

// Exit Mach number of the ideal contour of length `length`.
double idealMachOfLength(Kernel& kernel, double length)
{
    // Ideal contours start above the Mach number the initial line reaches on
    // the axis; a tight throat (small Rn/Rt) puts that well above 1.5.
    double lo = std::max(1.0 + 0.5 * (kernel.axisMach(0) - 1.0) + 0.02, kernel.axisMach(0) * (1.0 + 1e-6)), hi = lo;
    for (int i = 0;; ++i) {
        hi = lo * 1.25;
        if (hi > 12.0)
            throw Exception(Exception::INVALID_INPUT, "The nozzle length is beyond the ideal contours of this method");
        const double l = idealContour(kernel, hi).length;
        if (l >= length)
            break;
        lo = hi;
    }
    for (int i = 0; i < 60 && hi - lo > 1e-10 * hi; ++i) {
        const double mid = 0.5 * (lo + hi);
        (idealContour(kernel, mid).length < length ? lo : hi) = mid;
    }
    return hi;
}

} // namespace

TicDesign ticAtLength(Kernel& kernel, double length, const FrictionConditions& friction)
{
    if (!(length > 0.0))
        throw Exception(Exception::INVALID_INPUT, "The nozzle length must be positive");
    const double lo = idealMachOfLength(kernel, length);
    return bestTruncation(kernel, lo, false, length, friction);
}

TicDesign ticAtAreaAndLength(Kernel& kernel, double areaRatio, double length, const FrictionConditions& friction)
{
    if (!(areaRatio > 1.0))
        throw Exception(Exception::INVALID_INPUT, "The exit area ratio must be above 1");
    if (!(length > 0.0))
        throw Exception(Exception::INVALID_INPUT, "The nozzle length must be positive");
    const Gas& gas = kernel.gas();
    const double radius = radiusOfArea(gas, areaRatio);
    const double lo = idealMachOfArea(kernel, areaRatio) * (1.0 + 1e-9);
    TicDesign d;
    if (!truncation(kernel, lo, true, radius, &friction, d))
        throw Exception(Exception::INVALID_INPUT, "No truncated ideal contour meets the request");
    if (length > d.length * (1.0 + 1e-9))
        throw Exception(Exception::INVALID_INPUT,
                        "The nozzle length is longer than the ideal contour of this area ratio (" +
                            std::to_string(d.length / 2.0) + " throat diameters)");
    // Cut length falls as the ideal contour's exit Mach number rises; bracket.
    double a = lo, b = lo;
    for (int k = 1;; ++k) {
        b = lo * std::pow(1.1, k);
        if (b > machRange * lo || !truncation(kernel, b, true, radius, &friction, d))
            throw Exception(Exception::INVALID_INPUT,
                            "The nozzle length is too short for the area ratio: the throat arc alone reaches it");
        if (d.length <= length)
            break;
        a = b;
    }
    // Bisection, then false position from one fixed kernel characteristic so
    // that the cut length is a continuous function of Me.
    for (int i = 0; i < 40 && b - a > 1e-4 * a; ++i) {
        const double mid = 0.5 * (a + b);
        if (!truncation(kernel, mid, true, radius, &friction, d))
            throw Exception(Exception::INVALID_INPUT, "No truncated ideal contour meets the request");
        (d.length > length ? a : b) = mid;
    }
    std::vector<Point> scratch;
    const int base = kernel.lineToAxisMach(a, scratch);
    double fa, fb;
    if (!truncation(kernel, a, true, radius, &friction, d, base))
        throw Exception(Exception::INVALID_INPUT, "No truncated ideal contour meets the request");
    fa = d.length - length;
    if (!truncation(kernel, b, true, radius, &friction, d, base))
        throw Exception(Exception::INVALID_INPUT, "No truncated ideal contour meets the request");
    fb = d.length - length;
    if (fa < 0.0 || fb > 0.0) {
        // The fixed characteristic shifted the bracket: widen it.
        a = a * (1.0 - 1e-3);
        b = b * (1.0 + 1e-3);
        truncation(kernel, a, true, radius, &friction, d, base);
        fa = d.length - length;
        truncation(kernel, b, true, radius, &friction, d, base);
        fb = d.length - length;
        if (fa < 0.0 || fb > 0.0)
            throw Exception(Exception::INVALID_INPUT, "The characteristic net does not resolve the requested length");
    }
    IllinoisBracket bracket{a, b, fa, fb};
    for (int i = 0; i < 100; ++i) {
        const double Me = bracket.next();
        if (!truncation(kernel, Me, true, radius, &friction, d, base))
            throw Exception(Exception::INVALID_INPUT, "No truncated ideal contour meets the request");
        const double f = d.length - length;
        if (std::fabs(f) <= 1e-10 * length || bracket.t1 - bracket.t0 <= 1e-15 * bracket.t0)
            break;
        bracket.take(Me, f);
    }
    return d;
}

} // namespace moc
} // namespace design
