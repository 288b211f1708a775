#include "flownet/GeneratorRatio.h"

#include "flownet/Fluid.h"
#include "math/equation/IllinoisBracket.h"
#include "performance/equilibrium/GasGenerator.h"
#include "reaction/Equilibrium.h"
#include "runtime/Exception.h"
#include "thermo/Mixture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace design {

namespace {

// The equilibrium temperature at O/F exp(u), each solve starting from the
// products of the last that succeeded (a mixture of the same elements at a
// nearby ratio). Keeps the coldest and hottest gas met.
class Burner {
public:
    Burner(double p, thermo::Mixture* oxidizer, thermo::Mixture* fuel, GeneratorRatio& out)
        : p(p), oxidizer(oxidizer), fuel(fuel), out(out)
    {
    }

    // NaN where the equilibrium fails, unless `required`: then it throws.
    double at(double u, bool required = false)
    {
        const double r = std::exp(u);
        ++out.solves;
        try {
            Fluid f;
            f.addMixture(oxidizer, r / (r + 1));
            f.addMixture(fuel, 1 / (r + 1));
            f.getMixture()->checkFractions(true);
            auto gg = std::make_unique<performance::equilibrium::GasGenerator>(*f.getMixture());
            gg->setP(p);
            if (last) gg->getReaction()->startFrom(*last->getReaction());
            gg->solve(true, false);
            const double T = gg->getReaction()->getT();
            last = std::move(gg);
            if (!std::isfinite(T)) return std::numeric_limits<double>::quiet_NaN();
            if (out.coldest == 0 || T < out.coldest) {
                out.coldest = T;
                out.coldestRatio = r;
            }
            if (T > out.hottest) {
                out.hottest = T;
                out.hottestRatio = r;
            }
            return T;
        } catch (const runtime::Exception&) {
            if (required) throw;
            return std::numeric_limits<double>::quiet_NaN();
        }
    }

private:
    double p;
    thermo::Mixture* oxidizer;
    thermo::Mixture* fuel;
    GeneratorRatio& out;
    std::unique_ptr<performance::equilibrium::GasGenerator> last;
};

// A point of the search: ln(O/F) and T - T_max.
struct Point {
    double u, g;
};

constexpr int fixedGainPasses = 8;
constexpr int expansionSteps = 40;
constexpr int bracketPasses = 100;
constexpr int scanPoints = 40;

} // namespace

GeneratorRatio searchGeneratorRatio(double p, double T_max, thermo::Mixture* oxidizer, thermo::Mixture* fuel,
                                    double rst, double startFactor, double tolerance)
{
    GeneratorRatio out;
    Burner burn(p, oxidizer, fuel, out);
    const bool fuelRich = startFactor < 1;
    // T rises towards the stoichiometric ratio: with ln(O/F) on the fuel-rich
    // side, against it on the oxidizer-rich side.
    const double hotter = fuelRich ? 1 : -1;
    const double uSt = std::log(rst);
    const double uLo = fuelRich ? uSt - std::log(ratioSpan) : uSt;
    const double uHi = fuelRich ? uSt : uSt + std::log(ratioSpan);
    const double gTolerance = tolerance * T_max;
    auto clampU = [&](double u) { return std::min(uHi, std::max(uLo, u)); };

    Point cold{0, std::numeric_limits<double>::quiet_NaN()}, hot = cold; // g < 0 and g > 0
    auto keep = [&](double u, double g) {
        if (g < 0) cold = {u, g};
        else hot = {u, g};
    };
    auto bracketed = [&] { return !std::isnan(cold.g) && !std::isnan(hot.g); };

    double u = std::log(startFactor * rst);
    double T = burn.at(u, true);
    out.ratio = std::exp(u);
    // The prescribed fixed-gain step starts; secant steps in ln(O/F) follow
    // (the fixed gain alone closes a few per cent of the gap per pass where
    // d ln(O/F) / d ln T is large, as for fuel-rich LOX/RP-1 with condensed
    // carbon), until two ratios lie on either side of the limit.
    double uBefore = 0, gBefore = std::numeric_limits<double>::quiet_NaN();
    for (int i = 0;; ++i) {
        const double g = T - T_max;
        out.ratio = std::exp(u);
        if (std::fabs(g) <= gTolerance) {
            out.found = true;
            return out;
        }
        keep(u, g);
        if (bracketed() || i == fixedGainPasses) break;
        double un;
        if (!std::isnan(gBefore) && g != gBefore) {
            un = u - g * (u - uBefore) / (g - gBefore);
        } else {
            const double r = std::exp(u);
            const double step = std::log10(T / T_max) * r;
            const double next = fuelRich ? r - step : r + step;
            if (!(next > 0)) break;
            un = std::log(next);
        }
        // A secant step is held within a factor of e of the ratio.
        un = clampU(std::min(u + 1, std::max(u - 1, un)));
        if (!std::isfinite(un) || un == u) break;
        const double Tn = burn.at(un);
        if (std::isnan(Tn)) break;
        uBefore = u;
        gBefore = g;
        u = un;
        T = Tn;
    }
    // Geometric steps towards the side of the limit from the last point.
    if (!bracketed()) {
        const bool tooHot = !std::isnan(hot.g);
        const double direction = tooHot ? -hotter : hotter;
        double d = 0.05;
        double from = tooHot ? hot.u : cold.u;
        for (int i = 0; i < expansionSteps && !bracketed(); ++i, d *= 2) {
            const double un = clampU(from + direction * d);
            if (un == from) break;
            const double Tn = burn.at(un);
            if (std::isnan(Tn)) {
                // Past where the equilibrium holds: step less far.
                d /= 4;
                if (d < 1e-6) break;
                continue;
            }
            const double gBefore = tooHot ? hot.g : cold.g;
            keep(un, Tn - T_max);
            out.ratio = std::exp(un);
            if (std::fabs(Tn - T_max) <= gTolerance) {
                out.found = true;
                return out;
            }
            // Moving towards the limit, the temperature turned back: the
            // scan below looks at the whole side.
            if (tooHot ? Tn - T_max > gBefore + gTolerance : Tn - T_max < gBefore - gTolerance) break;
            from = un;
        }
    }
    if (!bracketed()) {
        // A scan over the whole side: the coldest and hottest gas, and a
        // crossing where the temperature is not monotone in the ratio.
        double uPrev = 0, gPrev = std::numeric_limits<double>::quiet_NaN();
        for (int i = 0; i <= scanPoints; ++i) {
            const double us = uLo + (uHi - uLo) * i / scanPoints;
            const double Ts = burn.at(us);
            if (std::isnan(Ts)) continue;
            const double gs = Ts - T_max;
            if (!bracketed() && !std::isnan(gPrev) && (gs < 0) != (gPrev < 0)) {
                cold = gs < 0 ? Point{us, gs} : Point{uPrev, gPrev};
                hot = gs < 0 ? Point{uPrev, gPrev} : Point{us, gs};
            }
            uPrev = us;
            gPrev = gs;
        }
        if (!bracketed()) return out;
    }
    // False position in ln(O/F), Illinois style: a bracket that only
    // shrinks, so the answer is on the crossing.
    math::equation::IllinoisBracket bracket{cold.u, hot.u, cold.g, hot.g};
    for (int i = 0; i < bracketPasses; ++i) {
        double um = bracket.next();
        if (!(std::min(bracket.t0, bracket.t1) < um && um < std::max(bracket.t0, bracket.t1)))
            um = 0.5 * (bracket.t0 + bracket.t1);
        const double Tm = burn.at(um);
        if (std::isnan(Tm)) break;
        const double gm = Tm - T_max;
        out.ratio = std::exp(um);
        if (std::fabs(gm) <= gTolerance) {
            out.found = true;
            return out;
        }
        bracket.take(um, gm);
        if (std::fabs(bracket.t0 - bracket.t1) < 1e-14) break;
    }
    return out;
}

} // namespace design
