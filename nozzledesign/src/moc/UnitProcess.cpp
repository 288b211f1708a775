#include "design/moc/UnitProcess.h"

#include "Distance.h"
#include "math/equation/IllinoisBracket.h"

#include "math/LaneTangent.h"
#include "math/Lanes.h"
#include "util/VectorClones.h"

#include <cmath>

namespace design {
namespace moc {

namespace {

// Corrector passes after the predictor at most. The positions settle to
// 1e-9 within three or four; next to the axis, where the source term
// switches to its limit, some settle into a cycle of 1e-6 instead, and the
// iteration stops once a pass no longer halves the change.
constexpr int correctorPasses = 12;

// A corrector settles once a pass changes the point by less than 1e-9, or
// after the third pass no longer halves the change (last: the change of the
// pass before).
template <int N>
ZORVAN_ALWAYS_INLINE math::LaneMask<N> settles(int pass, math::Lanes<N> change, math::Lanes<N> last)
{
    if (pass == 0)
        return {};
    return pass > 2 ? (change < 1e-9) | (change > 0.5 * last) : change < 1e-9;
}

bool settles(int pass, double change, double& last)
{
    const bool done = settles<1>(pass, change, last)[0];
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

// Arc length from (ax, ay) to (x, y), lane by lane, positive where the end
// lies downstream.
template <int N>
ZORVAN_ALWAYS_INLINE math::Lanes<N> signedDistance(math::Lanes<N> ax, math::Lanes<N> ay,
                                                                    math::Lanes<N> x, math::Lanes<N> y)
{
    const math::Lanes<N> dx = x - ax, dy = y - ay;
    const math::Lanes<N> d = sqrt(dx * dx + dy * dy);
    return select(x >= ax, d, -d);
}

double signedDistance(const Point& a, const Point& b)
{
    return signedDistance<1>(a.x, a.y, b.x, b.y)[0];
}

// A tangent from the numerator and denominator of the addition theorem; at
// a right angle the tangent std::tan gives for the double nearest to it.
template <int N>
ZORVAN_ALWAYS_INLINE math::Lanes<N> tanOfSum(math::Lanes<N> numerator, math::Lanes<N> denominator)
{
    return numerator / select(denominator != 0.0, denominator, 6.123233995736766e-17 * abs(numerator));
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

// The source term sin(theta) / (M y) of lanes from t = tan(theta / 2):
// sin(theta) = 2 t / (1 + t^2). Zero on the axis.
template <int N>
ZORVAN_ALWAYS_INLINE math::Lanes<N> halfAngleSource(math::Lanes<N> t, math::Lanes<N> M, math::Lanes<N> y,
                                                    math::LaneMask<N> onTheAxis)
{
    return select(onTheAxis, math::Lanes<N>{}, 2.0 * t / ((1.0 + t * t) * M * y));
}

// The unit process of up to N points side by side, one per lane: each lane
// runs the passes of one point, and a lane whose point settles or fails keeps
// its values while the others go on. One point (interiorPoint) is the case
// N = 1, so the four lanes of interiorPoints take exactly its steps. Lanes
// beyond n repeat the first point and never run. Inlined whole into its
// callers, so each processor-specific copy of interiorPoints holds it all.
template <int N>
ZORVAN_ALWAYS_INLINE void interiorPointsOf(const Gas& gas, int n, const Point* const* a,
                                                            const Point* const* b, Point* out, bool* ok)
{
    typedef math::Lanes<N> Lanes;
    typedef math::LaneMask<N> Mask;
    // The corrector's slopes are the tangents of the average angles,
    //     phiA = (theta_a + mu_a) / 2 + (theta + mu) / 2,
    //     phiB = (theta_b - mu_b) / 2 + (theta - mu) / 2,
    // taken by the addition theorem from the half-angle tangents: those of a
    // and b once, tan(mu / 2) = 1 / (M + sqrt(M^2 - 1)) without a call, and
    // tan(theta / 2), whose sine the source term reuses. A pass then costs
    // one tangent, and the inversion of nu carried from pass to pass. The
    // tangents are taken over the lanes at once (math::tan), so that a
    // tangent costs no call per lane and every lane gets the one-lane bits.
    Lanes ax, ay, anu, ath, aM, amu, bx, by, bnu, bth, bM, bmu;
    Mask running;
    for (int k = 0; k < N; ++k) {
        const Point& A = *a[k < n ? k : 0];
        const Point& B = *b[k < n ? k : 0];
        ax.set(k, A.x), ay.set(k, A.y), anu.set(k, A.nu), ath.set(k, A.theta), aM.set(k, A.M), amu.set(k, A.mu);
        bx.set(k, B.x), by.set(k, B.y), bnu.set(k, B.nu), bth.set(k, B.theta), bM.set(k, B.M), bmu.set(k, B.mu);
        running.set(k, k < n);
    }
    const Mask aAxis = ay < onAxis, bAxis = by < onAxis;
    const bool axisymmetric = gas.axisymmetric();
    // Planar flow has no source term.
    const Lanes sourceA = axisymmetric ? halfAngleSource(math::tan(0.5 * ath), aM, ay, aAxis) : Lanes{};
    const Lanes sourceB = axisymmetric ? halfAngleSource(math::tan(0.5 * bth), bM, by, bAxis) : Lanes{};
    const Lanes tA = math::tan(0.5 * (ath + amu)), tB = math::tan(0.5 * (bth - bmu));
    // The predictor's slopes: those of a and b alone.
    Lanes la = tanOfSum(2.0 * tA, 1.0 - tA * tA);
    Lanes lb = tanOfSum(2.0 * tB, 1.0 - tB * tB);
    Lanes sA = sourceA, sB = sourceB;
    Lanes px{}, py{}, pnu{}, pth{}, pM{}, last{}, rb{}, rnu{};
    Mask failed{};
    const Gas::NuStep step = gas.nuStep();
    for (int pass = 0; pass <= correctorPasses && any(running); ++pass) {
        const Mask apart = la - lb > 1e-14;
        failed |= running & ~apart;
        running &= apart;
        // Past each of these tests every lane of one point runs: its
        // selections below are plain assignments.
        if (!any(running))
            break;
        const Lanes x = (by - ay + la * ax - lb * bx) / (la - lb);
        const Lanes y = ay + la * (x - ax);
        const Lanes change = abs(x - px) + abs(y - py);
        const Mask done = settles(pass, change, last);
        last = select(running, change, last);
        px = select(running, x, px);
        py = select(running, y, py);
        const Lanes plus = anu - ath + sA * signedDistance(ax, ay, px, py);
        const Lanes minus = bnu + bth + sB * signedDistance(bx, by, px, py);
        pnu = select(running, 0.5 * (plus + minus), pnu);
        pth = select(running, 0.5 * (minus - plus), pth);
        const Mask sound = (pnu > 0.0) & isfinite(px) & isfinite(py) & isfinite(pnu) & isfinite(pth);
        failed |= running & ~sound;
        running &= sound;
        if (!any(running))
            break;
        if (pass == 0) {
            // Newton's start: a or b, whichever has nu nearer the point's;
            // its nu is known, so the start costs no arctangent. Next to the
            // sonic point, where b = sqrt(M^2 - 1) vanishes, the start is
            // nuRoot's from the mean Mach number of a and b instead.
            const Mask fromA = abs(anu - pnu) <= abs(bnu - pnu);
            const Lanes M = select(fromA, aM, bM);
            rb = select(running, sqrt(select(M > 1.0, M * M - 1.0, Lanes{})), rb);
            rnu = select(running, select(fromA, anu, bnu), rnu);
            for (int k = 0; k < N; ++k) {
                if (running[k] && !(rb[k] > 1e-3)) {
                    const Gas::NuRoot r = gas.nuRoot(0.5 * (aM[k] + bM[k]), pnu[k]);
                    rb.set(k, r.b);
                    rnu.set(k, r.nuOfB);
                }
            }
        }
        Gas::solveNu(step, pnu, running, rb, rnu);
        pM = select(running, sqrt(1.0 + rb * rb), pM);
        running &= ~done;
        if (!any(running))
            break;
        // With m = 1 / tan(mu / 2): tan((theta + mu) / 2) = (t m + 1) / (m - t)
        // and tan((theta - mu) / 2) = (t m - 1) / (m + t), t = tan(theta / 2).
        const Lanes tTheta = math::tan(0.5 * pth);
        const Lanes m = pM + rb;
        const Lanes plusNum = tTheta * m + 1.0, plusDen = m - tTheta;
        const Lanes minusNum = tTheta * m - 1.0, minusDen = m + tTheta;
        la = select(running, tanOfSum(tA * plusDen + plusNum, plusDen - tA * plusNum), la);
        lb = select(running, tanOfSum(tB * minusDen + minusNum, minusDen - tB * minusNum), lb);
        if (axisymmetric) {
            // One evaluation of the new point's source serves both averages.
            const Mask pAxis = py < onAxis;
            const Lanes sp = halfAngleSource(tTheta, pM, py, pAxis);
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
}

} // namespace

ZORVAN_AVX2_CLONES
void interiorPoints(const Gas& gas, int n, const Point* const* a, const Point* const* b, Point* out, bool* ok)
{
    if (n > 0)
        interiorPointsOf<interiorLanes>(gas, n, a, b, out, ok);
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
    math::equation::IllinoisBracket bracket{0.0, 1.0, f0, f1};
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
