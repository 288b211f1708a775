#if defined(__GNUC__)
// Vectors of lanes are passed between functions of this file only, all of
// them inlined into interiorPoints: the ABI of a vector argument of a
// processor without AVX does not matter here.
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

#include "design/moc/UnitProcess.h"

#include "Distance.h"
#include "FalsePosition.h"

#include "util/VectorClones.h"

#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace design {
namespace moc {

namespace {

// Corrector passes after the predictor at most. The positions settle to
// 1e-9 within three or four; next to the axis, where the source term
// switches to its limit, some settle into a cycle of 1e-6 instead, and the
// iteration stops once a pass no longer halves the change.
constexpr int correctorPasses = 12;

bool settles(int pass, double change, double& last)
{
    const bool done = pass > 0 && (change < 1e-9 || (pass > 2 && change > 0.5 * last));
    last = change;
    return done;
}
constexpr double onAxis = 1e-12;

double source(const Gas& gas, const Point& p)
{
    if (!gas.axisymmetric() || p.y < onAxis)
        return 0.0;
    // sin(mu) = 1 / M.
    return std::sin(p.theta) / (p.M * p.y);
}

// The source term averaged over the step from a (source sa) to b; a point
// on the axis, where sin(theta) / y is a limit, takes the value of the
// other point.
double averageSource(const Gas& gas, const Point& a, double sa, const Point& b)
{
    if (!gas.axisymmetric())
        return 0.0;
    const bool aAxis = a.y < onAxis, bAxis = b.y < onAxis;
    if (aAxis && bAxis)
        return 0.0;
    if (aAxis)
        return source(gas, b);
    if (bAxis)
        return sa;
    return 0.5 * (sa + source(gas, b));
}

double averageSource(const Gas& gas, const Point& a, const Point& b)
{
    return averageSource(gas, a, source(gas, a), b);
}

// Arc length from a to b, positive when b lies downstream.
double signedDistance(const Point& a, const Point& b)
{
    const double d = distance(b.x - a.x, b.y - a.y);
    return b.x >= a.x ? d : -d;
}

// A tangent from the numerator and denominator of the addition theorem; at
// a right angle the tangent std::tan gives for the double nearest to it.
double tanOfSum(double numerator, double denominator)
{
    return numerator / (denominator != 0.0 ? denominator : 6.123233995736766e-17 * std::fabs(numerator));
}

bool finite(const Point& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.nu) && std::isfinite(p.theta);
}

} // namespace

void setFromNu(const Gas& gas, Point& p, double guess)
{
    p.M = gas.machFromNu(p.nu, guess);
    p.mu = Gas::mu(p.M);
}

Point interpolate(const Point& a, const Point& b, double t)
{
    Point p;
    p.x = a.x + t * (b.x - a.x);
    p.y = a.y + t * (b.y - a.y);
    p.theta = a.theta + t * (b.theta - a.theta);
    p.nu = a.nu + t * (b.nu - a.nu);
    p.M = a.M + t * (b.M - a.M);
    p.mu = a.mu + t * (b.mu - a.mu);
    return p;
}

double ThroatArc::radiusAt(double x) const
{
    if (Rn <= 0.0 || x <= 0.0)
        return 1.0;
    if (x >= Rn)
        return 1.0 + Rn;
    return 1.0 + Rn - std::sqrt(Rn * Rn - x * x);
}

void ThroatArc::pointAt(double theta, double& x, double& y) const
{
    x = Rn * std::sin(theta);
    y = 1.0 + Rn * (1.0 - std::cos(theta));
}

bool ThroatArc::intersect(double x0, double y0, double phi, double& x, double& y, double& theta) const
{
    if (Rn <= 0.0)
        return false;
    const double dx = std::cos(phi), dy = std::sin(phi);
    const double fx = x0, fy = y0 - (1.0 + Rn);
    const double b = fx * dx + fy * dy;
    const double c = fx * fx + fy * fy - Rn * Rn;
    const double disc = b * b - c;
    if (disc < 0.0)
        return false;
    const double root = std::sqrt(disc);
    // From outside the circle the ray enters at the smaller root; a start on
    // the arc itself (round-off inside) leaves it at the larger one.
    double s = -b - root;
    if (s < 0.0)
        s = -b + root;
    if (s < 0.0)
        return false;
    x = x0 + s * dx;
    y = y0 + s * dy;
    if (x < 0.0 || y > 1.0 + Rn)
        return false;
    theta = std::asin(std::fmin(1.0, x / Rn));
    return true;
}

namespace {

// The unit process of at most N points one after another, N known to the
// compiler: one point (interiorPoint) keeps its state in registers. The
// vector lanes of interiorPoints take exactly these steps.
template <int N>
void interiorPointsOf(const Gas& gas, int n, const Point* const* a, const Point* const* b, Point* out, bool* ok)
{
    // Each lane runs the passes of one point; a lane leaves the loop when its
    // point settles or fails, the others go on.
    enum State { running, settled, failed };
    State state[N];
    Point p[N];
    double last[N], sourceA[N], sourceB[N], sA[N], sB[N];
    double tA[N], tB[N], la[N], lb[N];
    Gas::NuRoot root[N];
    // The corrector's slopes are the tangents of the average angles,
    //     phiA = (theta_a + mu_a) / 2 + (theta + mu) / 2,
    //     phiB = (theta_b - mu_b) / 2 + (theta - mu) / 2,
    // taken by the addition theorem from the half-angle tangents: those of a
    // and b once, tan(mu / 2) = 1 / (M + sqrt(M^2 - 1)) without a call, and
    // tan(theta / 2), whose sine the source term reuses. A pass then costs
    // one tangent, and the inversion of nu carried from pass to pass.
    for (int k = 0; k < n; ++k) {
        state[k] = running;
        last[k] = 0.0;
        sourceA[k] = sA[k] = source(gas, *a[k]);
        sourceB[k] = sB[k] = source(gas, *b[k]);
        tA[k] = std::tan(0.5 * (a[k]->theta + a[k]->mu));
        tB[k] = std::tan(0.5 * (b[k]->theta - b[k]->mu));
        // The predictor's slopes: those of a and b alone.
        la[k] = tanOfSum(2.0 * tA[k], 1.0 - tA[k] * tA[k]);
        lb[k] = tanOfSum(2.0 * tB[k], 1.0 - tB[k] * tB[k]);
    }
    int left = n;
    for (int pass = 0; pass <= correctorPasses && left > 0; ++pass) {
        for (int k = 0; k < n; ++k) {
            if (state[k] != running)
                continue;
            const Point& A = *a[k];
            const Point& B = *b[k];
            Point& P = p[k];
            if (!(la[k] - lb[k] > 1e-14)) {
                state[k] = failed;
                --left;
                continue;
            }
            const double x = (B.y - A.y + la[k] * A.x - lb[k] * B.x) / (la[k] - lb[k]);
            const double y = A.y + la[k] * (x - A.x);
            const bool done = settles(pass, std::fabs(x - P.x) + std::fabs(y - P.y), last[k]);
            P.x = x;
            P.y = y;
            const double plus = A.nu - A.theta + sA[k] * signedDistance(A, P);
            const double minus = B.nu + B.theta + sB[k] * signedDistance(B, P);
            P.nu = 0.5 * (plus + minus);
            P.theta = 0.5 * (minus - plus);
            if (!(P.nu > 0.0) || !finite(P)) {
                state[k] = failed;
                --left;
                continue;
            }
            if (pass == 0)
                root[k] = gas.nuRoot(0.5 * (A.M + B.M), P.nu);
            gas.solveNu(P.nu, root[k]);
            P.M = std::sqrt(1.0 + root[k].b * root[k].b);
            if (done) {
                state[k] = settled;
                --left;
                continue;
            }
            // With m = 1 / tan(mu / 2): tan((theta + mu) / 2) = (t m + 1) / (m - t)
            // and tan((theta - mu) / 2) = (t m - 1) / (m + t), t = tan(theta / 2).
            const double tTheta = std::tan(0.5 * P.theta), m = P.M + root[k].b;
            const double plusNum = tTheta * m + 1.0, plusDen = m - tTheta;
            const double minusNum = tTheta * m - 1.0, minusDen = m + tTheta;
            la[k] = tanOfSum(tA[k] * plusDen + plusNum, plusDen - tA[k] * plusNum);
            lb[k] = tanOfSum(tB[k] * minusDen + minusNum, minusDen - tB[k] * minusNum);
            if (gas.axisymmetric()) {
                // One evaluation of the new point's source serves both averages.
                const bool pAxis = P.y < onAxis;
                const double sp = pAxis ? 0.0 : 2.0 * tTheta / ((1.0 + tTheta * tTheta) * P.M * P.y);
                sA[k] = A.y < onAxis ? sp : (pAxis ? sourceA[k] : 0.5 * (sourceA[k] + sp));
                sB[k] = B.y < onAxis ? sp : (pAxis ? sourceB[k] : 0.5 * (sourceB[k] + sp));
            }
        }
    }
    for (int k = 0; k < n; ++k) {
        ok[k] = state[k] != failed && !(p[k].y < -1e-9);
        if (ok[k]) {
            p[k].mu = Gas::mu(p[k].M);
            out[k] = p[k];
        }
    }
}

#if defined(__GNUC__)
// The lanes of interiorPoints as vectors: every operation is taken lane by
// lane, exactly as interiorPointsOf takes it on one point, so each point
// comes out the same to the bit. Only the arithmetic runs side by side; the
// library's tangents and arctangents are still called lane by lane.
typedef double Lanes __attribute__((vector_size(interiorLanes * sizeof(double))));
typedef decltype(Lanes{} < Lanes{}) Mask;
// The helpers go into the processor-specific copies of interiorPoints whole,
// so no vector crosses a call.
#define inlined inline __attribute__((always_inline))

inlined Lanes select(Mask m, Lanes a, Lanes b)
{
    return m ? a : b;
}

inlined Lanes absolute(Lanes v)
{
    return (Lanes)((Mask)v & 0x7fffffffffffffff);
}

inlined bool any(Mask m)
{
    auto all = m[0];
    for (int k = 1; k < interiorLanes; ++k)
        all |= m[k];
    return all != 0;
}

inlined Lanes squareRoot(Lanes v)
{
#if defined(__SSE2__)
    // Pairs of lanes: the processor's square root of each, as std::sqrt's.
    for (int k = 0; k < interiorLanes; k += 2) {
        const __m128d pair = _mm_sqrt_pd(_mm_set_pd(v[k + 1], v[k]));
        v[k] = _mm_cvtsd_f64(pair);
        v[k + 1] = _mm_cvtsd_f64(_mm_unpackhi_pd(pair, pair));
    }
#else
    for (int k = 0; k < interiorLanes; ++k)
        v[k] = std::sqrt(v[k]);
#endif
    return v;
}

// signedDistance of lanes: from (ax, ay) to (x, y).
inlined Lanes signedDistance(Lanes ax, Lanes ay, Lanes x, Lanes y)
{
    const Lanes dx = x - ax, dy = y - ay;
    const Lanes d = squareRoot(dx * dx + dy * dy);
    return select(x >= ax, d, -d);
}

// Gas::solveNu on the lanes of `active`, the others left as they are.
inlined void solveNu(const Gas::NuStep& c, Lanes nuValue, Mask active, Lanes& b, Lanes& nuOfB)
{
    for (int i = 0; i < 50 && any(active); ++i) {
        const Lanes b2 = b * b, u = 1.0 + b2 / c.r2, v = 1.0 + b2;
        Lanes next = b - (nuOfB - nuValue) * (u * v) / (c.k * b2);
        next = select(next > 0.0, next, 0.5 * b);
        const Lanes step = next - b, w = b * next;
        const Lanes z1 = step * c.root / (c.r2 + w), z2 = step / (1.0 + w);
        const Mask small = (absolute(z1) <= 1e-2) & (absolute(z2) <= 1e-2);
        Lanes nu = nuOfB + (c.root * Gas::smallAtan(z1) - Gas::smallAtan(z2));
        for (int k = 0; k < interiorLanes; ++k)
            if (active[k] && !small[k])
                nu[k] = c.root * std::atan(next[k] / c.root) - std::atan(next[k]);
        b = select(active, next, b);
        nuOfB = select(active, nu, nuOfB);
        active &= ~(absolute(step) <= 1e-7 * (1.0 + next));
    }
}

// A tangent from the numerator and denominator of the addition theorem, as
// tanOfSum.
inlined Lanes tanOfSum(Lanes numerator, Lanes denominator)
{
    return numerator / select(denominator != 0.0, denominator, 6.123233995736766e-17 * absolute(numerator));
}

inlined Mask finite(Lanes v)
{
    // Not a NaN and not infinite: |v| below the largest double.
    return absolute(v) <= 1.7976931348623157e308;
}
#undef inlined
#endif

} // namespace

ZORVAN_AVX2_CLONES
void interiorPoints(const Gas& gas, int n, const Point* const* a, const Point* const* b, Point* out, bool* ok)
{
#if defined(__GNUC__)
    constexpr int N = interiorLanes;
    if (n <= 0)
        return;
    // The steps of interiorPointsOf, with a lane's running state as a mask:
    // a lane that settles or fails keeps its values while the others go on.
    // Lanes beyond n repeat the first point and are never running.
    Lanes ax, ay, anu, ath, aM, bx, by, bnu, bth, bM;
    Lanes sourceA, sourceB, tA, tB, la, lb;
    Mask aAxis, bAxis, running, failed = {};
    for (int k = 0; k < N; ++k) {
        const Point& A = *a[k < n ? k : 0];
        const Point& B = *b[k < n ? k : 0];
        ax[k] = A.x, ay[k] = A.y, anu[k] = A.nu, ath[k] = A.theta, aM[k] = A.M;
        bx[k] = B.x, by[k] = B.y, bnu[k] = B.nu, bth[k] = B.theta, bM[k] = B.M;
        running[k] = k < n ? -1 : 0;
        if (k < n) {
            sourceA[k] = source(gas, A);
            sourceB[k] = source(gas, B);
            tA[k] = std::tan(0.5 * (A.theta + A.mu));
            tB[k] = std::tan(0.5 * (B.theta - B.mu));
        } else {
            sourceA[k] = sourceA[0], sourceB[k] = sourceB[0], tA[k] = tA[0], tB[k] = tB[0];
        }
    }
    aAxis = ay < onAxis;
    bAxis = by < onAxis;
    la = tanOfSum(2.0 * tA, 1.0 - tA * tA);
    lb = tanOfSum(2.0 * tB, 1.0 - tB * tB);
    Lanes sA = sourceA, sB = sourceB;
    Lanes px = {}, py = {}, pnu = {}, pth = {}, pM = {}, last = {}, rb = {}, rnu = {};
    const Gas::NuStep step = gas.nuStep();
    const bool axisymmetric = gas.axisymmetric();
    for (int pass = 0; pass <= correctorPasses && any(running); ++pass) {
        const Mask apart = la - lb > 1e-14;
        failed |= running & ~apart;
        running &= apart;
        const Lanes x = (by - ay + la * ax - lb * bx) / (la - lb);
        const Lanes y = ay + la * (x - ax);
        const Lanes change = absolute(x - px) + absolute(y - py);
        const Mask done = pass > 0 ? (change < 1e-9) | (pass > 2 ? change > 0.5 * last : Mask{}) : Mask{};
        last = select(running, change, last);
        px = select(running, x, px);
        py = select(running, y, py);
        const Lanes plus = anu - ath + sA * signedDistance(ax, ay, px, py);
        const Lanes minus = bnu + bth + sB * signedDistance(bx, by, px, py);
        pnu = select(running, 0.5 * (plus + minus), pnu);
        pth = select(running, 0.5 * (minus - plus), pth);
        const Mask sound = (pnu > 0.0) & finite(px) & finite(py) & finite(pnu) & finite(pth);
        failed |= running & ~sound;
        running &= sound;
        if (!any(running))
            break;
        if (pass == 0) {
            for (int k = 0; k < N; ++k) {
                if (running[k]) {
                    const Gas::NuRoot r = gas.nuRoot(0.5 * (aM[k] + bM[k]), pnu[k]);
                    rb[k] = r.b;
                    rnu[k] = r.nuOfB;
                }
            }
        }
        solveNu(step, pnu, running, rb, rnu);
        pM = select(running, squareRoot(1.0 + rb * rb), pM);
        running &= ~done;
        if (!any(running))
            break;
        Lanes tTheta = {};
        const Lanes half = 0.5 * pth;
        for (int k = 0; k < N; ++k)
            if (running[k])
                tTheta[k] = std::tan(half[k]);
        const Lanes m = pM + rb;
        const Lanes plusNum = tTheta * m + 1.0, plusDen = m - tTheta;
        const Lanes minusNum = tTheta * m - 1.0, minusDen = m + tTheta;
        la = select(running, tanOfSum(tA * plusDen + plusNum, plusDen - tA * plusNum), la);
        lb = select(running, tanOfSum(tB * minusDen + minusNum, minusDen - tB * minusNum), lb);
        if (axisymmetric) {
            const Mask pAxis = py < onAxis;
            const Lanes sp = select(pAxis, Lanes{}, 2.0 * tTheta / ((1.0 + tTheta * tTheta) * pM * py));
            sA = select(running, select(aAxis, sp, select(pAxis, sourceA, 0.5 * (sourceA + sp))), sA);
            sB = select(running, select(bAxis, sp, select(pAxis, sourceB, 0.5 * (sourceB + sp))), sB);
        }
    }
    for (int k = 0; k < n; ++k) {
        ok[k] = !failed[k] && !(py[k] < -1e-9);
        if (ok[k]) {
            Point& P = out[k];
            P.x = px[k];
            P.y = py[k];
            P.theta = pth[k];
            P.nu = pnu[k];
            P.M = pM[k];
            P.mu = Gas::mu(pM[k]);
        }
    }
#else
    interiorPointsOf<interiorLanes>(gas, n, a, b, out, ok);
#endif
}

bool interiorPoint(const Gas& gas, const Point& a, const Point& b, Point& out)
{
    const Point* pa = &a;
    const Point* pb = &b;
    bool ok;
    interiorPointsOf<1>(gas, 1, &pa, &pb, &out, &ok);
    return ok;
}

bool axisPoint(const Gas& gas, const Point& b, Point& out)
{
    Point p;
    double last = 0.0;
    p.y = 0.0;
    p.theta = 0.0;
    double phiB = b.theta - b.mu;
    const double sB = source(gas, b);
    for (int pass = 0; pass <= correctorPasses; ++pass) {
        const double lb = std::tan(phiB);
        if (!(lb < 0.0))
            return false;
        const double x = b.x - b.y / lb;
        const bool settled = settles(pass, std::fabs(x - p.x), last);
        p.x = x;
        p.nu = b.nu + b.theta + sB * signedDistance(b, p);
        if (!(p.nu > 0.0) || !finite(p))
            return false;
        setFromNu(gas, p, pass == 0 ? b.M : p.M);
        if (settled)
            break;
        phiB = 0.5 * b.theta - 0.5 * (b.mu + p.mu);
    }
    out = p;
    return true;
}

bool directWallPoint(const Gas& gas, const ThroatArc& wall, const Point& a, Point& out)
{
    Point p;
    double last = 0.0;
    double phi = a.theta + a.mu;
    double s = source(gas, a);
    for (int pass = 0; pass <= correctorPasses; ++pass) {
        double x, y, theta;
        if (!wall.intersect(a.x, a.y, phi, x, y, theta))
            return false;
        const bool settled = settles(pass, std::fabs(x - p.x) + std::fabs(y - p.y), last);
        p.x = x;
        p.y = y;
        p.theta = theta;
        p.nu = a.nu - a.theta + theta + s * signedDistance(a, p);
        if (!(p.nu > 0.0) || !finite(p))
            return false;
        setFromNu(gas, p, pass == 0 ? a.M : p.M);
        if (settled)
            break;
        phi = 0.5 * (a.theta + p.theta) + 0.5 * (a.mu + p.mu);
        s = averageSource(gas, a, p);
    }
    out = p;
    return true;
}

namespace {

// Signed distance of w from the straight C+ through the point of the
// segment [a, b] at t, the C+ inclined at the average of its own angle and
// the wall point's (muW < 0: the predictor, the foot's angle alone).
double miss(const Point& a, const Point& b, double t, const Point& w, double muW)
{
    const Point p = interpolate(a, b, t);
    const double phi = muW < 0.0 ? p.theta + p.mu : 0.5 * (p.theta + w.theta) + 0.5 * (p.mu + muW);
    return (w.y - p.y) * std::cos(phi) - (w.x - p.x) * std::sin(phi);
}

// The foot t in [0, 1] with miss(t) = 0, by the Illinois variant of false
// position; the caller has checked the signs at the ends.
double foot(const Point& a, const Point& b, const Point& w, double muW, double f0, double f1)
{
    IllinoisBracket bracket{0.0, 1.0, f0, f1};
    for (int i = 0; i < 100; ++i) {
        const double t = bracket.next();
        const double f = miss(a, b, t, w, muW);
        if (f == 0.0 || bracket.t1 - bracket.t0 < 1e-15)
            return t;
        bracket.take(t, f);
        if (std::fabs(f) < 1e-15)
            return t;
    }
    return 0.5 * (bracket.t0 + bracket.t1);
}

} // namespace

int inverseWallPoint(const Gas& gas, const ThroatArc& wall, const Point* line, int n, double theta, Point& out)
{
    Point w;
    wall.pointAt(theta, w.x, w.y);
    w.theta = theta;
    const Point& top = line[0];
    if (wall.Rn <= 0.0 || distance(w.x - top.x, w.y - top.y) < 1e-12) {
        w.x = top.x;
        w.y = top.y;
        // A sharp corner: the wall point is the corner itself, reached
        // through a centred expansion without a source term.
        w.nu = top.nu - top.theta + theta;
        if (!(w.nu > 0.0))
            return -1;
        setFromNu(gas, w, top.M);
        out = w;
        return 0;
    }
    double muW = -1.0;
    int segment = -1;
    for (int pass = 0; pass <= correctorPasses; ++pass) {
        // The segment whose end feet bracket the wall point.
        segment = -1;
        double f0 = 0, f1 = 0;
        for (int s = 0; s + 1 < n; ++s) {
            f0 = miss(line[s], line[s + 1], 0.0, w, muW);
            f1 = miss(line[s], line[s + 1], 1.0, w, muW);
            if (f0 <= 0.0 && f1 >= 0.0) {
                segment = s;
                break;
            }
        }
        if (segment < 0)
            return -1;
        const double t = (f0 == 0.0) ? 0.0 : (f1 == 0.0 ? 1.0 : foot(line[segment], line[segment + 1], w, muW, f0, f1));
        const Point p = interpolate(line[segment], line[segment + 1], t);
        const double s = muW < 0.0 ? source(gas, p) : averageSource(gas, p, w);
        w.nu = p.nu - p.theta + theta + s * signedDistance(p, w);
        if (!(w.nu > 0.0) || !finite(w))
            return -1;
        const double before = muW;
        setFromNu(gas, w, p.M);
        muW = w.mu;
        if (pass > 0 && std::fabs(muW - before) < 1e-12)
            break;
    }
    out = w;
    return segment;
}

} // namespace moc
} // namespace design
