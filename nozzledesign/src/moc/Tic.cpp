#include "design/moc/Tic.h"

#include "design/Exception.h"
#include "math/equation/BrentMinimum.h"
#include "math/equation/IllinoisBracket.h"
#include "parallel/Parallel.h"

#include <algorithm>
#include <cmath>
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
    d.attachmentAngle = contour.attachmentAngle();
    d.thetaMax = d.attachmentAngle;
    for (const Point& p : d.wall)
        d.thetaMax = std::max(d.thetaMax, p.theta);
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

// The TIC of a traced ideal contour cut at a radius or a length; false when
// the cut lies outside the part downstream of the attachment point.
bool cut(const Kernel& kernel, const IdealContour& contour, bool byRadius, double value,
         const FrictionConditions* friction, TicDesign& out)
{
    WallNode exit;
    int index;
    const bool ok = byRadius ? contour.truncateAtRadius(value, exit, index) : contour.truncateAtLength(value, exit, index);
    if (!ok)
        return false;
    out = finish(kernel, contour, exit, index, friction);
    return true;
}

// The TIC of the ideal contour Me cut at a radius or a length; false when
// the cut lies outside the part downstream of the attachment point.
bool truncation(Kernel& kernel, double Me, bool byRadius, double value, const FrictionConditions* friction,
                TicDesign& out, int base = -1)
{
    IdealContour contour(kernel, Me, byRadius ? value : infinite, byRadius ? infinite : value, base);
    return cut(kernel, contour, byRadius, value, friction, out);
}

// Contours of the scan taken at once, at the most. Their exit Mach numbers
// are known before the scan starts: the kernel is prepared for each on the
// calling thread, then every contour starts on the kernel and traces its
// wall on threads of its own, side by side.
constexpr int scanAhead = 3;

// One contour of the scan: its truncation, or the failure it met.
struct ScanStep {
    // Whether the contour was taken at all (a run stops at a kernel that
    // cannot be prepared for its exit Mach number).
    bool taken = false;
    bool cut = false;
    TicDesign design;
    std::exception_ptr failure;
};

// The truncations of the ideal contours Me[0..n) as truncation() finds each.
// The kernel is prepared for each in order (extended, its bracketing
// characteristics kept); a failure there ends the run, as that contour's.
// Once prepared, the kernel is only read.
void truncations(Kernel& kernel, const double* Me, int n, bool byRadius, double value,
                 const FrictionConditions& friction, ScanStep* out)
{
    int reached = 0;
    for (; reached < n; ++reached) {
        out[reached].taken = true;
        try {
            kernel.prepareLineToAxisMach(Me[reached]);
        } catch (...) {
            out[reached].failure = std::current_exception();
            break;
        }
    }
    const Kernel& extended = kernel;
    parallel::TaskGroup group;
    for (int i = 0; i < reached; ++i) {
        ScanStep* step = out + i;
        const double exitMach = Me[i];
        auto trace = [&extended, &friction, step, exitMach, byRadius, value] {
            try {
                IdealContour contour(extended, exitMach, byRadius ? value : infinite, byRadius ? infinite : value,
                                     IdealContour::TraceLater{});
                contour.traceWall();
                step->cut = cut(extended, contour, byRadius, value, &friction, step->design);
            } catch (...) {
                step->failure = std::current_exception();
            }
        };
        // The last on this thread, which has just prepared the kernel for
        // it: no helper has to wake for a round of one contour.
        if (i + 1 < reached)
            group.run(trace);
        else
            group.runHere(trace);
    }
    group.wait();
}

// Exit Mach number of the ideal contour of area ratio eps.
double idealMachOfArea(const Kernel& kernel, double eps)
{
    return kernel.gas().supersonicMach(eps / kernel.dischargeCoefficient());
}

// Maximises net thrust over Me in [lo, ...) for cuts at `value`: a scan
// upwards in steps of 6 % until thrust falls or no cut exists, then Brent's
// method in the bracket. Each contour spreads its own bands over the cores,
// and the scan's contours are traced side by side as well; each of Brent's
// steps waits for the one before it.
TicDesign bestTruncation(Kernel& kernel, double lo, bool byRadius, double value, const FrictionConditions& friction)
{
    TicDesign best, trial;
    double bestMach = 0;
    double a = lo, b = lo;
    // Minus the net thrust at a and b, where the scan has it.
    double fa = infinite, fb = infinite;
    bool found = false;
    double previousMach = lo;
    ScanStep steps[scanAhead];
    // The cores are asked once: the answer reads the process's control
    // groups, a tenth of a millisecond and several on a busy machine.
    // Meanwhile the kernel is prepared for the scan's first contour, which
    // every round takes (a failure there is met again when its round takes
    // it).
    int cores = 1;
    parallel::invoke([&cores] { cores = parallel::concurrency(); },
                     [&kernel, lo] {
                         try {
                             kernel.prepareLineToAxisMach(lo);
                         } catch (...) {
                         }
                     });
    // Contours a round takes at once. On one core they would be traced one
    // after another all the same, and those past the scan's end for
    // nothing: one there. A scan by radius mostly ends at its third
    // contour: three. A scan by length runs through ten or so, the last the
    // costliest to prepare: one a core, up to three, so that few are traced
    // past its end and no core waits.
    const int ahead = cores < 2 ? 1 : byRadius ? scanAhead : std::min(scanAhead, cores);
    for (int k = 0; lo * (1.0 + 0.06 * k) <= machRange * lo; ++k) {
        const double Me = lo * (1.0 + 0.06 * k);
        if (k % ahead == 0) {
            double Mes[scanAhead];
            int n = 0;
            while (n < ahead && lo * (1.0 + 0.06 * (k + n)) <= machRange * lo) {
                Mes[n] = lo * (1.0 + 0.06 * (k + n));
                ++n;
            }
            for (ScanStep& s : steps)
                s = ScanStep{};
            truncations(kernel, Mes, n, byRadius, value, friction, steps);
        }
        ScanStep& step = steps[k % ahead];
        if (step.failure)
            std::rethrow_exception(step.failure);
        trial = std::move(step.design);
        if (!step.cut) {
            if (k == 0)
                continue;
            b = Me;
            break;
        }
        if (found && !(trial.netThrust > best.netThrust)) {
            b = Me;
            fb = -trial.netThrust;
            break;
        }
        fa = found ? -best.netThrust : infinite;
        best = trial;
        bestMach = Me;
        a = previousMach;
        found = true;
        previousMach = Me;
        b = Me;
    }
    if (!found)
        throw Exception(Exception::INVALID_INPUT, "No truncated ideal contour meets the request");
    // Brent's method on [a, b] around bestMach, from the parabola through
    // the scan's three points; thrust is flat at its maximum, so a coarse
    // tolerance on Me costs nothing in thrust.
    math::equation::BrentMinimum search(a, b, bestMach, -best.netThrust, machTolerance);
    search.takeEnds(fa, fb);
    // The search ends by stepping one tolerance to either side of its best
    // point; the second step is the one after a first that found no better.
    // With cores to spare, both are traced side by side: the same steps and
    // the same answer, with one wait instead of two.
    const bool sideBySide = cores >= 2 * scanAhead;
    double otherSide = 0.0;
    for (int i = 0; i < 60 && !search.done(); ++i) {
        const double u = search.next();
        ScanStep* step = steps;
        if (steps[1].taken && u == otherSide) {
            step = steps + 1;
        } else {
            const double x = search.x, tolerance = machTolerance * x;
            const bool side = u == x + tolerance || u == x - tolerance;
            const double Mes[2] = {u, u > x ? x - tolerance : x + tolerance};
            for (ScanStep& s : steps)
                s = ScanStep{};
            truncations(kernel, Mes, side && sideBySide ? 2 : 1, byRadius, value, friction, steps);
            otherSide = Mes[1];
        }
        if (step->failure)
            std::rethrow_exception(step->failure);
        const double fu = step->cut ? -step->design.netThrust : infinite;
        step->taken = false;
        if (search.take(u, fu) && fu < -best.netThrust)
            best = std::move(step->design);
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

// Exit Mach number of the ideal contour of length `length`: the upper end
// of a bracket narrowed by false position (Illinois) to 1e-10, whose
// contour reaches the length.
double idealMachOfLength(Kernel& kernel, double length)
{
    // Ideal contours start above the Mach number the initial line reaches on
    // the axis; a tight throat (small Rn/Rt) puts that well above 1.5.
    double lo = std::max(1.0 + 0.5 * (kernel.axisMach(0) - 1.0) + 0.02, kernel.axisMach(0) * (1.0 + 1e-6)), hi = lo;
    auto miss = [&](double Me) { return idealContour(kernel, Me).length - length; };
    double fLo = 0, fHi = 0;
    bool lowKnown = false;
    for (int i = 0;; ++i) {
        hi = lo * 1.25;
        if (hi > 12.0)
            throw Exception(Exception::INVALID_INPUT, "The nozzle length is beyond the ideal contours of this method");
        fHi = miss(hi);
        if (fHi >= 0.0)
            break;
        lo = hi;
        fLo = fHi;
        lowKnown = true;
    }
    // The start itself is not traced (just above the initial line's axis
    // Mach number): halve the bracket until its lower end is known.
    while (!lowKnown && hi - lo > 1e-10 * hi) {
        const double mid = 0.5 * (lo + hi), f = miss(mid);
        if (f >= 0.0) {
            hi = mid;
            fHi = f;
        } else {
            lo = mid;
            fLo = f;
            lowKnown = true;
        }
    }
    if (!lowKnown)
        return hi;
    math::equation::IllinoisBracket bracket{lo, hi, fLo, fHi};
    for (int i = 0; i < 100 && bracket.t1 - bracket.t0 > 1e-10 * bracket.t1; ++i) {
        const double Me = bracket.next();
        const double f = miss(Me);
        bracket.take(Me, f);
        if (f >= 0.0 && f <= 1e-10 * length)
            break;
    }
    return bracket.t1;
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
    // (The ideal contour of the area ratio may fall short of the length by
    // the 1e-9 let pass above: its miss counts as none.)
    double a = lo, b = lo, fa = std::fmax(0.0, d.length - length), fb = 0.0;
    for (int k = 1;; ++k) {
        b = lo * std::pow(1.1, k);
        if (b > machRange * lo || !truncation(kernel, b, true, radius, &friction, d))
            throw Exception(Exception::INVALID_INPUT,
                            "The nozzle length is too short for the area ratio: the throat arc alone reaches it");
        fb = d.length - length;
        if (d.length <= length)
            break;
        a = b;
        fa = fb;
    }
    // False position down to a bracket of 1e-4 (each cut from the kernel
    // characteristic its own Mach number chooses), then again from one fixed
    // characteristic, so that the cut length is a continuous function of Me.
    math::equation::IllinoisBracket narrow{a, b, fa, fb};
    for (int i = 0; i < 40 && narrow.t1 - narrow.t0 > 1e-4 * narrow.t0; ++i) {
        // An end that meets the length exactly (the whole ideal contour) is
        // where the chord lands: nothing left to narrow.
        const double Me = narrow.next();
        if (!(Me > narrow.t0 && Me < narrow.t1))
            break;
        if (!truncation(kernel, Me, true, radius, &friction, d))
            throw Exception(Exception::INVALID_INPUT, "No truncated ideal contour meets the request");
        narrow.take(Me, d.length - length);
    }
    a = narrow.t0;
    b = narrow.t1;
    std::vector<Point> scratch;
    const int base = kernel.lineToAxisMach(a, scratch);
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
    math::equation::IllinoisBracket bracket{a, b, fa, fb};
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

TicDesign truncationAtArea(Kernel& kernel, double Me, double areaRatio, const FrictionConditions& friction)
{
    if (!(areaRatio > 1.0))
        throw Exception(Exception::INVALID_INPUT, "The exit area ratio must be above 1");
    TicDesign d;
    if (!truncation(kernel, Me, true, radiusOfArea(kernel.gas(), areaRatio), &friction, d))
        throw Exception(Exception::INVALID_INPUT, "The ideal contour does not reach the area ratio past its attachment point");
    return d;
}

TicDesign truncationAtLength(Kernel& kernel, double Me, double length, const FrictionConditions& friction)
{
    if (!(length > 0.0))
        throw Exception(Exception::INVALID_INPUT, "The nozzle length must be positive");
    TicDesign d;
    if (!truncation(kernel, Me, false, length, &friction, d))
        throw Exception(Exception::INVALID_INPUT, "The ideal contour does not reach the length past its attachment point");
    return d;
}

} // namespace moc
} // namespace design
