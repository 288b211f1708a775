// The optimum mixture-ratio search: the oxidizer excess coefficient of the
// highest delivered vacuum specific impulse.
//
// The search follows the sign of the impulse's slope, measured at each trial
// point by a neighbour half a tolerance away: the first batch solves both
// range ends and the lower end's neighbour, every step then a trial point
// and its neighbour, each batch in parallel on the finders' own project
// copies. Points that fail count as no impulse; failing range ends are
// stepped inwards.
#include "performance/TheoreticalPerformance.h"
#include "thermo/LogChannel.h"

#include "input/ConfigFile.h"
#include "input/Ratio.h"
#include "parallel/Parallel.h"
#include "performance/SpecificImpulseFinder.h"
#include "thermo/Exception.h"
#include "util/LineEnd.h"
#include "util/Log.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace performance {

namespace {

// Range ends that fail move inwards by this share of the range.
constexpr double END_STEPS = 20.0;
constexpr int MAX_STEPS = 50;
// Where the next trial point falls in the interval: nearer the better end.
constexpr double NEAR_SHARE = 0.382;
constexpr double FAR_SHARE = 0.618;

int sign(double v) { return (v > 0) - (v < 0); }

double evaluate(SpecificImpulseFinder& f, double alpha)
{
    f.run(alpha);
    return f.getIs_v();
}

} // namespace

double TheoreticalPerformance::optimizeForSpecificImpulse(double a, double b, double tolerance)
{
    thermo::input::Propellant& record = project->getPropellant();
    if (mixture || record.getSpeciesListSize() > 0) {
        util::Log::errorf(thermo::LOG_CHANNEL, "Could not set oxidizer excess for mixture!%s", util::EOL);
        if (!mixture && record.getRatioType() == thermo::input::Ratio::optimal) {
            // Solving would only ask for the search again.
            util::Log::errorf(thermo::LOG_CHANNEL,
                              "Could not solve theoretical performance problem: invalid propellant definition.%s",
                              util::EOL);
            throw thermo::Exception(14);
        }
        solve(true);
        return 0;
    }

    double lo = std::min(a, b), hi = std::max(a, b);
    const double h = tolerance / 2.0;
    const double d = (hi - lo) / END_STEPS;

    // The finders and their project copies are gone before the final solve.
    const double optimum = [&] {
        const auto finder = [this] {
            auto f = std::make_unique<SpecificImpulseFinder>(new thermo::input::ConfigFile(*project));
            f->setRelativeTolerance(relativeTolerance);
            return f;
        };
        const std::unique_ptr<SpecificImpulseFinder> F1 = finder(), F2 = finder(), F3 = finder();

        double Ilo = 0, Imid = 0, Ihi = 0;
        parallel::invoke([&] { Ilo = evaluate(*F1, lo); }, [&] { Imid = evaluate(*F2, lo + h); },
                         [&] { Ihi = evaluate(*F3, hi); });
        const double firstLo = lo;
        while (!(Ilo > 0) && lo + d < hi) {
            lo += d;
            Ilo = evaluate(*F1, lo);
        }
        while (!(Ihi > 0) && hi - d > lo) {
            hi -= d;
            Ihi = evaluate(*F3, hi);
        }
        if (lo != firstLo) Imid = evaluate(*F2, lo + h);
        double s = Imid - Ilo;

        if (s <= 0 && Ilo > Ihi) {
            // Falling from the lower end on: the optimum lies there or
            // below. The end kept is the one known to solve.
            util::Log::warnf(thermo::LOG_CHANNEL,
                             "The optimum oxidizer excess coefficient is probably located outside of specified range "
                             "%6.4f-%6.4f. Using local optimum %6.4f instead.%s",
                             a, b, lo, util::EOL);
            return lo;
        }

        for (int n = 1; 2.0 * std::fabs(hi - lo) / (hi + lo) > tolerance; ++n) {
            if (n > MAX_STEPS) {
                util::Log::errorf(thermo::LOG_CHANNEL,
                                  "Could not find optimum oxidizer excess coefficient after %d  cycles.%s", n,
                                  util::EOL);
                break;
            }
            const double x = lo + (hi - lo) * (Ilo > Ihi ? NEAR_SHARE : FAR_SHARE);
            double Ix = 0, Inext = 0;
            parallel::invoke([&] { Ix = evaluate(*F1, x); }, [&] { Inext = evaluate(*F2, x + h); });
            const double sx = Inext - Ix;
            if (sign(sx) == sign(s)) {
                lo = x;
                Ilo = Ix;
                s = sx;
            } else {
                hi = x;
                Ihi = Ix;
            }
        }
        return lo + (hi - lo) * (Ilo > Ihi ? NEAR_SHARE : FAR_SHARE);
    }();
    return solveOptimum(optimum);
}

double TheoreticalPerformance::solveOptimum(double alpha)
{
    useOptimumRatio(alpha);
    clearForRestart(true);
    solve(true);
    optimized = true;
    return alpha;
}

void TheoreticalPerformance::useOptimumRatio(double alpha)
{
    if (!optimumProject) {
        optimumProject = std::make_unique<thermo::input::ConfigFile>(*project);
        givenProject = project;
        project = optimumProject.get();
    }
    project->getPropellant().setRatio(alpha, thermo::input::Ratio::alpha);
}

} // namespace performance
