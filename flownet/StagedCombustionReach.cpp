// The staged-combustion cycles' bracketed search: where the quick steps of a
// solver do not balance the cycle, the preburner pressure at which the gas
// meets the chamber is bracketed and solved for, or the highest pressure the
// gas can reach the chamber with is bracketed and found, and named.
//
// The gas pressure at the chamber rises with the preburner pressure from
// just above the chamber pressure (the turbines have little to take), then
// falls again where the pumps take more than the higher pressure gives the
// turbines: the balance is the crossing on the rising side. A scan over the
// whole range of preburner pressures brackets it, or the maximum, which
// Brent's method then narrows. Two preburners: the first's pressure
// is solved for at each pressure of the second, and the second is searched
// so on; where the second's gas is beyond the chamber already where the
// first's first reaches it, the other way round. Where no pair balances,
// the lower of the two gases is climbed from the best pair found to the
// highest it reaches, which the verdict names.
#include "flownet/StagedCombustion.h"

#include "flownet/Exception.h"
#include "math/equation/BrentMinimum.h"
#include "math/equation/IllinoisBracket.h"
#include "util/LineEnd.h"
#include "util/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace design {

using namespace staged;

namespace {

constexpr double none = std::numeric_limits<double>::quiet_NaN();
// Points of the scan over the preburner pressures, and the width in ln p
// to which a maximum bracketed by the scan is narrowed (0.2 %: its value
// much closer, as it is flat there).
constexpr int scanPoints = 10;
constexpr double maximumWidth = 2e-3;
constexpr int rootSteps = 60;
// Of two preburners, the inner one's maximum is wanted only where it falls
// short: as the value of the outer search, a coarser one does.
constexpr double innerMaximumWidth = 1.5e-2;
// Where the best pair falls short by less than 1 %, the inner one's maxima
// finely.
constexpr double fineMaximumWidth = 3e-4;
// Steps of a maximum's search; it narrows its bracket in far fewer.
constexpr int maximumSteps = 60;
// The climb of the lower of two preburners' gases: its first steps along
// the ridge of the pairs and across it, in ln p (across, a wide one from
// the pair found, where the gas may be flat on one side far out; a short
// one from where the ridge lay at the step before), and the widths to which
// each maximum is narrowed: across the ridge, where the gas falls steeply
// on one side, to 0.02 %; along it, where it is flat, to 0.8 %.
constexpr double alongStep = 2e-2;
constexpr double alongWidth = 8e-3;
constexpr double acrossStep = 2e-2;
constexpr double acrossNextStep = 5e-3;
constexpr double acrossWidth = 2e-4;

// One solve: the preburner pressure searched, the pressure its gas reaches
// the chamber with, and (of two preburners) the other's. out is not a
// number where the cycle could not be solved.
struct Sample {
    double p = 0;
    double out = none;
    double other = none;
    bool ok() const { return std::isfinite(out); }
};

struct Found {
    bool met = false; // at: where the gas meets the chamber (the last solve)
    bool any = false; // some pressure could be solved
    Sample at;        // else the highest gas pressure found
};

// The maximum of the gas pressure in ln p over [a, b], x a solved sample
// inside it above the ends, by Brent's method; a point that could not be
// solved counts as no value, so the search steps by golden sections away
// from it. It stops once the bracket is narrower than width, or done()
// holds.
template <typename Eval, typename Done>
void maximise(Eval& eval, double a, double b, const Sample& start, double width, Done done)
{
    auto value = [](const Sample& s) { return s.ok() ? -s.out : HUGE_VAL; };
    math::equation::BrentMinimum search(a, b, std::log(start.p), value(start), 0.25 * width, false);
    for (int i = 0; i < maximumSteps && !done(); ++i) {
        if (search.b - search.a <= width) return;
        const double u = search.next();
        search.take(u, value(eval(std::exp(u))));
    }
}

// The highest value of f(t) near t (f(t) = ft), by steps of h growing by
// the golden ratio until one falls off on each side, then Brent's method to
// the width given; a point that cannot be solved counts as lower than any.
// Stops early once stop() holds. Returns t at the best and the value there.
template <typename F, typename Stop>
std::pair<double, double> climb(F& f, double t, double ft, double h, double width, Stop stop)
{
    constexpr double grow = 1.618034;
    constexpr int expansions = 12;
    auto lower = [](double value) { return std::isfinite(value) ? -value : HUGE_VAL; };
    double a = t - h, fa = f(a), c = t + h, fc = stop() ? none : f(c);
    for (int k = 0; k < expansions && !stop(); ++k) {
        if (lower(fc) < lower(ft) && lower(fc) <= lower(fa)) {
            a = t, fa = ft, t = c, ft = fc;
            c = t + grow * (t - a);
            fc = f(c);
        } else if (lower(fa) < lower(ft)) {
            c = t, fc = ft, t = a, ft = fa;
            a = t - grow * (c - t);
            fa = f(a);
        } else {
            break;
        }
    }
    math::equation::BrentMinimum search(a, c, t, lower(ft), 0.25 * width, false);
    search.takeEnds(lower(fa), lower(fc));
    for (int i = 0; i < maximumSteps && !stop() && search.b - search.a > width; ++i) {
        const double u = search.next();
        search.take(u, lower(f(u)));
    }
    return {search.x, std::isfinite(search.fx) ? -search.fx : none};
}

// The search over one preburner pressure p in [lo, hi]: f(p) solves the
// cycle there. From hint (where the quick steps ended) a few secant steps
// first; then the scan, the bracket, the maximum's search.
template <typename F>
Found reach(F&& f, double target, double tolerance, double lo, double hi, double hint,
            double width = maximumWidth)
{
    Found r;
    std::vector<Sample> seen;
    auto meets = [&](const Sample& x) { return x.ok() && std::fabs(x.out - target) < tolerance * target; };
    auto eval = [&](double p) {
        Sample x = f(p);
        seen.push_back(x);
        if (x.ok()) {
            r.any = true;
            if (!r.at.ok() || x.out > r.at.out) r.at = x;
        }
        if (meets(x)) {
            r.met = true;
            r.at = x;
        }
        return x;
    };
    // The crossing between a (short of the chamber) and b (beyond it), by
    // the Illinois rule in ln p; a pressure that cannot be solved takes the
    // place of the end beyond the chamber, with half the gap between the
    // ends' values: the next point falls nearer the side that could.
    auto root = [&](const Sample& a, const Sample& b) {
        math::equation::IllinoisBracket bracket{std::log(a.p), std::log(b.p), a.out - target, b.out - target};
        for (int i = 0; i < rootSteps && !r.met; ++i) {
            const double width = std::fabs(bracket.t1 - bracket.t0);
            double l = bracket.next();
            if (!(l > std::min(bracket.t0, bracket.t1) && l < std::max(bracket.t0, bracket.t1)))
                l = 0.5 * (bracket.t0 + bracket.t1);
            const Sample x = eval(std::exp(l));
            if (r.met) return;
            if (x.ok()) {
                bracket.take(l, x.out - target);
            } else {
                const double beyond = std::max(bracket.f0, bracket.f1), shortOf = std::min(bracket.f0, bracket.f1);
                bracket.take(l, 0.5 * (beyond - shortOf));
            }
            if (width < 1e-13) return;
        }
    };
    // The rising crossing among the solves so far: the lowest pressure whose
    // gas reaches the chamber and the highest short of it below that.
    auto bracketed = [&]() {
        std::vector<Sample> s;
        for (const Sample& x : seen)
            if (x.ok()) s.push_back(x);
        std::sort(s.begin(), s.end(), [](const Sample& a, const Sample& b) { return a.p < b.p; });
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i].out < target) continue;
            if (i == 0) return false;
            root(s[i - 1], s[i]);
            return true;
        }
        return false;
    };

    if (hint > 0) {
        // Secant steps in ln p against ln of the gas pressure, held within
        // a factor 1.2 a step; a bracket ends them.
        Sample a = eval(std::min(hi, std::max(lo, hint)));
        if (r.met) return r;
        if (a.ok()) {
            Sample b = eval(a.p * (a.out < target ? 1.02 : 1 / 1.02));
            for (int i = 0; i < 4 && !r.met && b.ok() && (a.out - target) * (b.out - target) > 0; ++i) {
                const double slope = std::log(b.out / a.out) / std::log(b.p / a.p);
                double step = std::log(target / b.out) / slope;
                if (!(std::isfinite(step) && slope > 0)) break;
                step = std::max(-std::log(1.2), std::min(std::log(1.2), step));
                const double p = b.p * std::exp(step);
                if (p < lo || p > hi) break;
                a = b;
                b = eval(p);
            }
            if (r.met || bracketed()) return r;
        }
    }
    const double g = std::pow(hi / lo, 1.0 / (scanPoints - 1));
    for (int j = 0; j < scanPoints && !r.met; ++j) {
        const Sample x = eval(lo * std::pow(g, j));
        if (x.ok() && x.out >= target) break;
    }
    if (r.met || bracketed() || !r.any) return r;
    // No solve reached the chamber. Every sample higher than its solved
    // neighbours brackets a maximum between them; the scan's points are
    // first checked at the midpoints of the cells beside the best, and the
    // bracket taken from the finer points, so that a cell holding a peak
    // the scan passed over moves the bracket there. Each bracketed maximum
    // is then narrowed by Brent's method.
    auto solvedSorted = [&]() {
        std::vector<Sample> v;
        for (const Sample& x : seen)
            if (x.ok()) v.push_back(x);
        std::sort(v.begin(), v.end(), [](const Sample& a, const Sample& b) { return a.p < b.p; });
        return v;
    };
    // (A coarse search, the inner preburner's inside the outer's, whose
    // maximum only stands in for the value of the outer search, goes without.)
    if (width <= maximumWidth) {
        const double best = r.at.p;
        for (double q : {best / std::sqrt(g), best * std::sqrt(g)})
            if (!r.met && q > lo && q < hi) eval(q);
    }
    if (r.met || bracketed()) return r;
    std::vector<Sample> v = solvedSorted();
    std::vector<std::size_t> peaks;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const bool left = i == 0 || v[i].out >= v[i - 1].out, right = i + 1 == v.size() || v[i].out >= v[i + 1].out;
        if (left && right) peaks.push_back(i);
    }
    std::sort(peaks.begin(), peaks.end(), [&](std::size_t a, std::size_t b) { return v[a].out > v[b].out; });
    if (peaks.size() > 3) peaks.resize(3);
    for (std::size_t i : peaks) {
        if (r.met || r.at.out >= target) break;
        const double a = i > 0 ? v[i - 1].p : std::max(lo, v[i].p / g);
        const double b = i + 1 < v.size() ? v[i + 1].p : std::min(hi, v[i].p * g);
        maximise(eval, std::log(a), std::log(b), v[i], width, [&]() { return r.met || r.at.out >= target; });
    }
    if (!r.met && r.at.out >= target) bracketed();
    return r;
}

} // namespace

bool StagedCombustionCycle::attempt(const Reach& r, Work& w, int k, bool searching)
{
    try {
        r.evaluate(k);
        return true;
    } catch (const Verdict&) {
        // A bound met at a pressure of the search holds there only: the
        // search goes on, and it is said where no pressure can be solved.
        if (!searching) throw;
        if (!firstFailure) firstFailure = std::current_exception();
        turbinesBuilt.clear();
        w.discardPower();
        return false;
    } catch (const runtime::Exception& e) {
        if (!firstFailure) firstFailure = std::current_exception();
        log("Iteration #%d failed: %s%s", k, e.what(), EOL);
        // The turbines of the failed power subsystems go with them.
        turbinesBuilt.clear();
        w.discardPower();
        return false;
    }
}

namespace {

// The verdict of a staged-combustion cycle whose gas of the preburner
// `which` reaches the chamber pressure p_c at no preburner pressure up to
// maxPressureFactor times it: its gas reaches at most reachOut there, with
// the preburner at p, or at the top hi of the range searched (atEdge).
std::string outOfReachText(double reachOut, bool atEdge, const char* which, double p, double hi,
                           double maxPressureFactor, double p_c)
{
    char why[900];
    if (reachOut <= 0)
        // The turbines and the gas injector take the whole pressure of the
        // gas and more: no chamber pressure is reached, and none is named.
        std::snprintf(why, sizeof why,
                      "Staged-combustion cycle: the turbines cannot drive the pumps: the "
                      "turbines and the gas injector take more than the whole pressure of the gas of the preburner%s "
                      "at every preburner pressure up to %g times the chamber pressure %.2f MPa; raise the turbine "
                      "efficiency, the pump efficiency or the preburner temperature limit, or lower the chamber pressure",
                      which, maxPressureFactor, p_c * 1e-6);
    else if (atEdge)
        std::snprintf(why, sizeof why,
                      "Staged-combustion cycle: the turbines cannot drive the pumps below %.1f MPa: the gas of the "
                      "preburner%s reaches at most %.3f MPa at the chamber at any preburner pressure up to %g times "
                      "the chamber pressure, short of the chamber pressure %.2f MPa; raise the turbine efficiency, the "
                      "pump efficiency or the preburner temperature limit, or lower the chamber pressure",
                      hi * 1e-6, which, reachOut * 1e-6, maxPressureFactor, p_c * 1e-6);
    else
        std::snprintf(why, sizeof why,
                      "Staged-combustion cycle: the turbines cannot drive the pumps below %.1f MPa: the gas of the "
                      "preburner%s reaches at most %.3f MPa at the chamber, with the preburner at %.2f MPa (a higher "
                      "pressure asks more of the pumps than it gives the turbines), short of the chamber pressure "
                      "%.2f MPa; raise the turbine efficiency, the pump efficiency or the preburner temperature limit, "
                      "or lower the chamber pressure below %.3f MPa",
                      p * 1e-6, which, reachOut * 1e-6, p * 1e-6, p_c * 1e-6, reachOut * 1e-6);
    return why;
}

} // namespace

bool StagedCombustionCycle::settle(const Reach& r, Work& w)
{
    const double tol = std::min(tolerance, pressureTolerance);
    const double lo = minPressureFactor * p_c, hi = maxPressureFactor * p_c;
    // One solve at the devices' present pressures. Of two preburners, the
    // flows of their feed branches are set from the main flows and
    // mixtures of the pass before (in the full-flow cycle each main flow is
    // what the other preburner's branch leaves of its line): one solve
    // moves them only part of the way to those of its pressures, and the
    // gas it reaches the chamber with still carries where the solve before
    // it was. The quick steps move the pressures little and the flows
    // follow; the search jumps over the whole range, and a gas so read
    // depends on the path by tens of kPa, far beyond the tolerance: a
    // crossing or a maximum found on such values holds for that path only,
    // and a verdict on them is no proof. So the solve is repeated at the
    // same pressures until neither gas moves by more than a quarter of the
    // tolerance. Only a gas near the chamber pressure can decide a crossing
    // or a verdict: one further from it than the path can move it (a few
    // tenths of a per cent) is taken from one solve, as before.
    const double settled = 0.25 * tol * p_c;
    const double near = 0.02 * p_c;
    constexpr int settleRepeats = 8;
    auto decides = [&]() {
        return std::fabs(r.outlet(0) - p_c) <= near || std::fabs(r.outlet(1) - p_c) <= near;
    };
    auto solveAt = [&]() {
        if (!attempt(r, w, iteration + 1, true)) return false;
        for (int j = 0; r.n == 2 && j < settleRepeats && decides(); ++j) {
            const double before[2] = {r.outlet(0), r.outlet(1)};
            if (!attempt(r, w, iteration + 1, true)) return false;
            if (std::fabs(r.outlet(0) - before[0]) <= settled && std::fabs(r.outlet(1) - before[1]) <= settled)
                break;
        }
        return true;
    };
    auto solveHere = [&](Sample& s, unsigned i) {
        if (solveAt()) {
            s.out = r.outlet(i);
            if (r.n == 2) s.other = r.outlet(1 - i);
            if (r.n == 2)
                record({r.device[0]->p, r.device[1]->p}, {r.outlet(0), r.outlet(1)});
            else
                record({r.device[0]->p}, {r.outlet(0)});
        }
        return s;
    };
    log("Staged-combustion cycle: the quick steps did not balance the cycle; a bracketed search over the preburner "
        "pressure%s follows.%s",
        r.n == 2 ? "s" : "", EOL);
    Found found;
    unsigned named = 0; // the preburner the verdict names
    if (r.n == 1) {
        found = reach(
            [&](double p) {
                r.device[0]->p = p;
                Sample s;
                s.p = p;
                return solveHere(s, 0);
            },
            p_c, tol, lo, hi, r.device[0]->p);
    } else {
        // One preburner's pressure (inner) met at each pressure of the
        // other (outer), the outer searched for its own gas to meet the
        // chamber. Where the inner cannot meet it, the lower of the two
        // gases counts. So searched, the outer's value is continuous where
        // the inner's gas comes up to the chamber, unless the outer's gas
        // is already beyond it there: then the value jumps past the chamber
        // pressure, no crossing can close, and neither can a maximum be
        // claimed. The other nesting, whose inner gas is the one with room
        // to spare, is continuous there: it finds the balance, or the
        // highest gas of the preburner that falls short.
        const double start[2] = {r.device[0]->p, r.device[1]->p};
        // Each way round (i the inner preburner) keeps where its inner
        // search last ended, the width to which it narrows the inner's
        // maxima, and that last inner search.
        struct Nesting {
            double hint = 0;
            double width = innerMaximumWidth;
            Found inner;
        };
        Nesting ways[2];
        // The outer search's solve at the outer pressure po: the inner's
        // search there.
        auto outerOf = [&](unsigned i) {
            return [&, i](double po) {
                Nesting& n = ways[i];
                r.device[1 - i]->p = po;
                n.inner = reach(
                    [&](double pi) {
                        r.device[i]->p = pi;
                        Sample s;
                        s.p = pi;
                        return solveHere(s, i);
                    },
                    p_c, tol, lo, hi, n.hint, n.width);
                Sample s;
                s.p = po;
                if (!n.inner.any) return s;
                n.hint = n.inner.at.p;
                s.out = n.inner.met ? n.inner.at.other : std::min(n.inner.at.out, n.inner.at.other);
                s.other = n.inner.at.p;
                return s;
            };
        };
        // The search over the whole range with the inner's maxima found
        // coarsely.
        auto coarse = [&](unsigned i) {
            r.device[0]->p = start[0];
            r.device[1]->p = start[1];
            ways[i].hint = start[i];
            auto outer = outerOf(i);
            return reach(outer, p_c, tol, lo, hi, start[1 - i]);
        };
        // Short by less than 1 %: the neighbourhood of the best again, the
        // inner's maxima finely. (Where the value jumped past the chamber,
        // only once the other way round could not do better.)
        auto refine = [&](unsigned i, Found f, bool fineBeyond) {
            if (!f.met && f.any && f.at.out > 0.99 * p_c && (fineBeyond || f.at.out < p_c)) {
                ways[i].width = fineMaximumWidth;
                auto outer = outerOf(i);
                const Found fine =
                    reach(outer, p_c, tol, std::max(lo, f.at.p / 1.05), std::min(hi, f.at.p * 1.05), f.at.p);
                if (fine.met || (fine.any && fine.at.out > f.at.out)) f = fine;
            }
            if (f.met) f.met = ways[i].inner.met;
            return f;
        };
        // The value jumped past the chamber pressure: some outer pressure
        // gave a gas beyond it, yet no crossing closed.
        auto jumped = [&](const Found& f) { return !f.met && f.any && f.at.out >= p_c; };
        unsigned innerOf = 0;
        found = refine(0, coarse(0), false);
        if (jumped(found)) {
            const Found other = refine(1, coarse(1), false);
            if (other.met || !jumped(other)) {
                found = other;
                innerOf = 1;
            } else {
                // Neither way round is continuous: the best pair of the
                // first way round, its neighbourhood searched again finely.
                log("Staged-combustion cycle: the gas jumps past the chamber pressure both ways round; the first "
                    "way's best pair is searched again finely.%s",
                    EOL);
                found = refine(0, found, true);
            }
        }
        if (found.any && !found.met) {
            // The verdict names the preburner whose gas falls short at the
            // best pair found.
            r.device[innerOf]->p = found.at.other;
            r.device[1 - innerOf]->p = found.at.p;
            // Both gases must reach the chamber: where no pair of pressures
            // brings both there, what the verdict claims is the highest the
            // lower of the two reaches, and the search above, which holds the
            // one preburner's gas at the chamber, or at its own highest, need
            // not find it. The lower gas peaks on a ridge of the pairs (at
            // a preburner's pressure past the other's, its gas falls
            // steeply), so it is climbed along the ridge from the pair found,
            // the ridge's highest point sought across it at each step. A pair
            // found with both gases at the chamber or beyond ends the climb:
            // the lower gas then decides nothing, and the pair found stands.
            const double xlo = std::log(lo), xhi = std::log(hi);
            const double from[2] = {std::log(r.device[0]->p), std::log(r.device[1]->p)};
            double bestLow = none, bestX[2] = {from[0], from[1]};
            bool reaches = false;
            auto lowerAt = [&](double x0, double x1) {
                if (!(x0 >= xlo && x0 <= xhi && x1 >= xlo && x1 <= xhi)) return none;
                r.device[0]->p = std::exp(x0);
                r.device[1]->p = std::exp(x1);
                if (!solveAt()) return none;
                record({r.device[0]->p, r.device[1]->p}, {r.outlet(0), r.outlet(1)});
                const double low = std::min(r.outlet(0), r.outlet(1));
                if (low >= p_c) reaches = true;
                if (!(low <= bestLow)) {
                    bestLow = low;
                    bestX[0] = x0;
                    bestX[1] = x1;
                }
                return low;
            };
            const double atFound = lowerAt(from[0], from[1]);
            if (std::isfinite(atFound) && !reaches) {
                auto climbed = [&] { return reaches; };
                double across = from[0] - from[1]; // ln(p1/p2) where the ridge was last found
                double step = acrossStep;
                auto ridge = [&](double u) {
                    auto pairAt = [&](double v) { return lowerAt(u + 0.5 * v, u - 0.5 * v); };
                    const auto top = climb(pairAt, across, pairAt(across), step, acrossWidth, climbed);
                    if (std::isfinite(top.second)) {
                        across = top.first;
                        step = acrossNextStep;
                    }
                    return top.second;
                };
                const double u = 0.5 * (from[0] + from[1]);
                climb(ridge, u, ridge(u), alongStep, alongWidth, climbed);
            }
            const bool better = !reaches && bestLow > atFound;
            r.device[0]->p = std::exp(better ? bestX[0] : from[0]);
            r.device[1]->p = std::exp(better ? bestX[1] : from[1]);
        }
    }
    if (found.met) return true;
    if (!found.any) {
        // No pressure could be solved: the failure says why.
        std::rethrow_exception(firstFailure);
    }
    // The cycle keeps the solve nearest to a balance, for its report.
    if (r.n == 1) r.device[0]->p = found.at.p;
    Sample best;
    solveHere(best, 0);
    // A solve repeated from the converged state of the same pressures can
    // fail where the turbine's search finds no step to take; its turbines
    // then start afresh, and a second solve keeps the cycle for the report.
    if (!best.ok()) solveHere(best, 0);
    double reachOut = found.at.out;
    const char* which = "";
    if (r.n == 2) {
        const bool first = best.ok() && best.out < best.other;
        named = first ? 0 : 1;
        which = first ? " #1" : " #2";
        reachOut = best.ok() ? std::min(best.out, best.other) : found.at.out;
    }
    // The highest gas lies at the top of the range when the preburner named
    // sits within half a scan step of it: judged against the whole range,
    // as a search over a narrower window around the best pair claims
    // nothing about the range's edge.
    const bool atEdge = r.device[named]->p >= hi / std::pow(hi / lo, 0.5 / (scanPoints - 1));
    const std::string why = outOfReachText(reachOut, atEdge, which, r.device[named]->p, hi, maxPressureFactor, p_c);
    outOfReach = true;
    reached = reachOut;
    refusalStem = why;
    refusalStem.resize(refusalStem.find(" or lower the chamber pressure") + std::strlen(" or lower the chamber pressure"));
    notBalanced(why);
    logIterates();
    return false;
}

void StagedCombustionCycle::nameCeiling(double pc)
{
    if (!outOfReach || refusalStem.empty()) return;
    char tail[160];
    std::snprintf(tail, sizeof tail, ": the highest chamber pressure these settings reach is about %.2f MPa",
                  pc * 1e-6);
    failure = refusalStem + tail;
    util::Log::warnf("THERMO", "%s%s", failure.c_str(), EOL);
}

} // namespace design
