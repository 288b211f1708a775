#include "design/moc/Tic.h"

#include "design/Exception.h"
#include "BrentSearch.h"
#include "FalsePosition.h"

#include "parallel/Parallel.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <limits>
#include <mutex>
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

// Contours traced ahead of a search on other threads, at the exit Mach
// numbers it may ask for next. The search takes one only when it asks for
// exactly that Mach number, so it goes the way it goes without them; one
// that failed or found no cut is traced again when asked for. They only read
// the kernel: a Mach number beyond its reach is not traced ahead, and the
// kernel is extended only once they have settled.
class Lookahead {
public:
    Lookahead(Kernel& kernel, bool byRadius, double value, const FrictionConditions& friction)
        : kernel(kernel), byRadius(byRadius), value(value), friction(friction),
          // Each contour takes up to three threads; with fewer cores than
          // two contours need, tracing ahead would slow the search.
          limit(std::max(0, (parallel::concurrency() - 1) / 3))
    {
    }
    Lookahead(const Lookahead&) = delete;
    Lookahead& operator=(const Lookahead&) = delete;
    ~Lookahead() { settle(); }

    // Starts the contours of these Mach numbers, as far as the limit on
    // contours in flight allows, and drops those not yet started that are no
    // longer among the wanted.
    void want(const double* Me, int n)
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (Slot& s : slots) {
            int waiting = Waiting;
            if (std::find(Me, Me + n, s.Me) == Me + n && s.state.compare_exchange_strong(waiting, Dropped))
                --inFlight;
        }
        const double reach = kernel.axisMach(kernel.lineCount() - 1);
        for (int i = 0; i < n && inFlight < limit; ++i) {
            if (!(Me[i] > 0.0) || Me[i] > reach)
                continue;
            auto known = std::find_if(slots.begin(), slots.end(), [&](const Slot& s) { return s.Me == Me[i]; });
            Slot* s = known != slots.end() ? &*known : nullptr;
            if (s) {
                int dropped = Dropped;
                if (!s->state.compare_exchange_strong(dropped, Waiting))
                    continue;
            } else {
                slots.emplace_back(Me[i]);
                s = &slots.back();
            }
            ++inFlight;
            group.run([this, s] {
                int waiting = Waiting;
                if (s->state.compare_exchange_strong(waiting, Running))
                    trace(*s);
            });
        }
    }
    // Whether the design at Me has been traced ahead and found a cut.
    bool has(double Me)
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (const Slot& s : slots)
            if (s.Me == Me && s.state.load() == Done && s.ok)
                return true;
        return false;
    }
    // The design at Me, if it was traced ahead and found a cut; waits for it
    // if it is in flight, and traces it here if it has not started.
    bool take(double Me, TicDesign& out)
    {
        Slot* s = nullptr;
        {
            std::lock_guard<std::mutex> lock(mutex);
            for (Slot& t : slots)
                if (t.Me == Me)
                    s = &t;
        }
        if (!s)
            return false;
        int waiting = Waiting;
        if (s->state.compare_exchange_strong(waiting, Running)) {
            trace(*s);
        } else {
            std::unique_lock<std::mutex> lock(mutex);
            finished.wait(lock, [s] { return s->state.load() != Running; });
        }
        if (s->state.load() != Done || !s->ok)
            return false;
        out = std::move(s->design);
        s->ok = false;
        return true;
    }
    // Waits until no contour is in flight; those not started are dropped.
    void settle()
    {
        std::unique_lock<std::mutex> lock(mutex);
        for (Slot& s : slots) {
            int waiting = Waiting;
            if (s.state.compare_exchange_strong(waiting, Dropped))
                --inFlight;
        }
        finished.wait(lock, [this] { return inFlight == 0; });
        lock.unlock();
        group.wait();
    }

private:
    enum State { Waiting, Running, Done, Dropped };
    struct Slot {
        explicit Slot(double Me) : Me(Me) {}
        double Me;
        std::atomic<int> state{Waiting};
        bool ok = false;
        TicDesign design;
    };

    void trace(Slot& s)
    {
        try {
            s.ok = truncation(kernel, s.Me, byRadius, value, &friction, s.design);
        } catch (...) {
            s.ok = false;
        }
        std::lock_guard<std::mutex> lock(mutex);
        s.state.store(Done);
        --inFlight;
        finished.notify_all();
    }

    Kernel& kernel;
    bool byRadius;
    double value;
    const FrictionConditions& friction;
    int limit;
    std::mutex mutex;
    std::condition_variable finished;
    // Stable addresses: the tasks hold their slots.
    std::deque<Slot> slots;
    int inFlight = 0;
    parallel::TaskGroup group;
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
    Lookahead ahead(kernel, byRadius, value, friction);
    bool scanning = true;
    for (int k0 = 0; scanning; k0 += scanBatch) {
        int count = 0;
        while (count < scanBatch && lo * (1.0 + 0.06 * (k0 + count)) <= machRange * lo)
            ++count;
        if (count == 0)
            break;
        // Contours beyond the first Mach number the kernel cannot reach run
        // one by one below, and fail as they would have. The kernel grows
        // only while no contour is traced ahead.
        ahead.settle();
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
        // Where thrust falls at the third contour of the first batch (the
        // best one most often lies one step up), the search's first point and
        // the two it may take next are known now; so is its first point where
        // thrust falls at the second. They are traced ahead beside the batch.
        if (k0 == 0 && ready == scanBatch) {
            // In order of need: the third's first point and its likeliest
            // next one, the second's first point, the third's other next
            // ones.
            double first[6] = {-1.0, -1.0, -1.0, -1.0, -1.0, -1.0};
            BrentSearch third(lo, lo * (1.0 + 0.06 * 2), lo * (1.0 + 0.06 * 1), -1.0, machTolerance);
            if (!third.done()) {
                const double u = third.next();
                double next[4];
                const int n = pointsAfter(third, u, next);
                first[0] = u;
                for (int i = 0; i < n; ++i)
                    first[i < 1 ? 1 : i + 2] = next[i];
            }
            BrentSearch second(lo, lo * (1.0 + 0.06 * 1), lo, -1.0, machTolerance);
            if (!second.done())
                first[2] = second.next();
            ahead.want(first, 6);
        }
        // Waiting for the batch, this thread must not take up a contour
        // traced ahead.
        parallel::isolate([&] {
            parallel::forEach(0, ready, [&](std::size_t t) {
                Scanned& s = batch[t];
                try {
                    const double Me = lo * (1.0 + 0.06 * (k0 + static_cast<int>(t)));
                    s.ok = truncation(kernel, Me, byRadius, value, &friction, s.design);
                } catch (...) {
                    s.ok = false;
                    s.failure = std::current_exception();
                }
            });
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
                ahead.settle();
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
        if (ahead.take(Me, trial))
            return -trial.netThrust;
        // Beyond the kernel's reach the contour extends it.
        if (Me > kernel.axisMach(kernel.lineCount() - 1))
            ahead.settle();
        return truncation(kernel, Me, byRadius, value, &friction, trial) ? -trial.netThrust : infinite;
    };
    BrentSearch search(a, b, bestMach, -best.netThrust, machTolerance);
    for (int i = 0; i < 60 && !search.done(); ++i) {
        const double u = search.next();
        // While the contour at u is traced, those that may come next are
        // traced ahead; one that is there already leaves no time for that.
        if (!ahead.has(u)) {
            double next[4];
            ahead.want(next, pointsAfter(search, u, next));
        }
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
