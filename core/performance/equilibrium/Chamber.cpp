// The stations of the core flow: injector, chamber end and throat.
#include "performance/equilibrium/Chamber.h"
#include "thermo/LogChannel.h"

#include "math/equation/Exception.h"
#include "math/interpolation/Interpolation.h"
#include "performance/GasDynamics.h"
#include "performance/equilibrium/Flow.h"
#include "reaction/Derivatives.h"
#include "reaction/Equilibrium.h"
#include "thermo/Exception.h"
#include "util/LineEnd.h"
#include "util/Log.h"

#include <algorithm>
#include <cmath>

namespace performance {
namespace equilibrium {

namespace {

using reaction::Derivatives;
using reaction::Equilibrium;

// Mass of the products per mole of reactants, kg.
double reactantMass(const Equilibrium& e, const Derivatives& d) { return e.getResultingMixtureQuantaty() * d.getMm(); }

// The throat's first solution only predicts the sonic pressure: the
// correction after it moves the pressure by about the distance of its Mach
// number from one, a few per cent. Its Newton iteration stops once its steps
// fall below this many times the tolerance, about 1e-4, where the state is
// within the square of that of the converged one. (At the full tolerance it
// takes one more step of the whole set, the one that only confirms it.) The
// throat taken is always a later solution, at the full tolerance.
constexpr double PREDICTOR_LOOSENESS = 1e3;

} // namespace

Chamber::Station::Station() = default;
Chamber::Station::~Station() { clear(); }

void Chamber::Station::clear()
{
    derivatives.reset();
    reaction.reset();
}


Chamber::~Chamber()
{
    nozzleExit.reset();
    nozzleInput.reset();
    blc_clear();
    releaseStations();
}

void Chamber::setFcr(double value)
{
    Fcr = value;
    Mr = 0;
}

void Chamber::setMr(double value)
{
    Mr = value;
    Fcr = 0;
}

Equilibrium* Chamber::endReaction() const { return endIsInjector ? equilibrium.get() : end.reaction.get(); }
Derivatives* Chamber::endDerivatives() const { return endIsInjector ? derivatives.get() : end.derivatives.get(); }

Equilibrium* Chamber::getReaction(CHAMBER_STATION station) const
{
    switch (station) {
    case INJECTOR: return equilibrium.get();
    case CHAMBER_END: return endReaction();
    case THROAT: return throatStation.reaction.get();
    }
    return nullptr;
}

Derivatives* Chamber::getDerivatives(int station) const
{
    switch (station) {
    case INJECTOR: return derivatives.get();
    case CHAMBER_END: return endDerivatives();
    case THROAT: return throatStation.derivatives.get();
    default: return nullptr;
    }
}

double Chamber::getCstar(double x) const
{
    if (BLC == 0 && x == 0) return Betta;
    const double y = x == 0 ? BLC : x;
    return (1.0 - y) * Betta + y * Betta_blc;
}

void Chamber::releaseStations()
{
    throatStation.clear();
    end.clear();
    endIsInjector = false;
}

void Chamber::solve(bool finite, bool flag, bool transport)
{
    try {
        // Hot products of many candidates: most of them end as traces.
        equilibrium->setSmallGasesFirst(true);
        Combustor::solve(flag, transport);
        const Equilibrium& injector = *equilibrium;
        if (finite) {
            finiteArea = true;
            endIsInjector = false;
            combustion_end_and_throat(flag);
            if (transport) {
                end.derivatives->calculateTransportProperties(0.0, true);
                throatStation.derivatives->calculateTransportProperties(0.0, true);
            }
            Wc = flow::velocity(injector.getHspec(), end.reaction->getHspec());
            Pc_0 = flow::stagnationPressure(*end.reaction, *end.derivatives, Wc);
            SigmaC = Pc_0 / injector.getP();
        } else {
            finiteArea = false;
            end.clear();
            endIsInjector = true;
            // The chamber end is the injector state, at rest.
            Wc = 0;
            Pc_0 = injector.getP();
            SigmaC = 1.0;
            throat(flag);
            if (transport) throatStation.derivatives->calculateTransportProperties(0.0, true);
        }
        const Derivatives& t = *throatStation.derivatives;
        Betta = Pc_0 / (t.getRho() * t.getA());
        blc_solve(transport);
    } catch (const runtime::Exception& e) {
        releaseStations();
        derivatives.reset();
        util::Log::errorf(thermo::LOG_CHANNEL, "Shifting Equilibrium Combustor: could not solve the problem.%s",
                          util::EOL);
        // The station that failed stays in the message.
        throw thermo::Exception(14, std::string(thermo::Exception(14).what()) + " (combustion chamber: " +
                                        e.what() + ")");
    }
}

void Chamber::throat(bool flag, bool again)
{
    const Equilibrium& start = *endReaction();
    const Derivatives& startD = *endDerivatives();
    const double hInj = equilibrium->getHspec();
    const double S = flow::totalEntropy(start);
    // The throat lies at a fixed fraction of the stagnation pressure of the
    // chamber end (its static pressure where the gas is at rest there): that
    // fraction from the last throat of the same chamber end's iteration,
    // else the perfect gas's.
    const double w = flow::velocity(hInj, start.getHspec());
    const double p0 = w > 0 ? flow::stagnationPressure(start, startD, w) : start.getP();
    again = again && throatStation.derivatives && throatPressureRatio > 0;
    double p;
    if (again) {
        p = p0 * throatPressureRatio;
    } else {
        const double k0 = throatStation.derivatives ? throatStation.derivatives->getK() : startD.getK();
        p = p0 / std::pow((k0 + 1.0) / 2.0, k0 / (k0 - 1.0));
    }
    const double tolerance = relativeTolerance * 1e-5;
    double previousM = 0, previousP = 0;
    try {
        // One copy of the chamber end, each solution starting from the last;
        // again, the last throat moved on to the new pressure.
        if (again) {
            flow::moveStartOnIsentrope(*throatStation.reaction, *throatStation.derivatives, p);
        } else {
            throatStation.clear();
            throatStation.reaction = std::make_unique<Equilibrium>(start);
            flow::moveStartOnIsentrope(*throatStation.reaction, startD, p);
        }
        Equilibrium& t = *throatStation.reaction;
        for (int i = 0; i < 100; ++i) {
            throatStation.derivatives.reset();
            t.setPS(p, S);
            const double stepTolerance = i == 0 ? PREDICTOR_LOOSENESS * relativeTolerance : relativeTolerance;
            throatStation.derivatives.reset(solveReaction(&t, stepTolerance, flag, false));
            const Derivatives& d = *throatStation.derivatives;
            const double M = flow::velocity(hInj, t.getHspec()) / d.getA();
            // The throat taken is one the sonic correction led to, its Mach
            // number settled to the square of the last step's error, not a
            // first estimate that merely fell inside the tolerance.
            if (i > 0 && std::fabs(M - 1.0) < tolerance) {
                throatPressureRatio = p / p0;
                return;
            }
            if (i == 99) {
                if ((M - 1.0) * (previousM - 1.0) < 0) {
                    // Sonic between the last two pressures: interpolate.
                    const double pSonic = p + (previousP - p) * (1.0 - M) / (previousM - M);
                    throatStation.derivatives.reset();
                    t.setPS(pSonic, S);
                    throatStation.derivatives.reset(solveReaction(&t, relativeTolerance, flag, false));
                    throatPressureRatio = pSonic / p0;
                    return;
                }
                throw thermo::Exception(10);
            }
            previousM = M;
            previousP = p;
            p = p * (1.0 + d.getK() * M * M) / (1.0 + d.getK());
            flow::moveStartOnIsentrope(t, d, p);
        }
    } catch (const thermo::Exception&) {
        throatStation.clear();
        throatPressureRatio = 0;
        throw;
    }
}

void Chamber::combustion_end_and_throat(bool flag)
{
    if (Fcr == 0 && Mr == 0) {
        util::Log::printf(thermo::LOG_CHANNEL,
                          "Shifting Equilibrium Combustor: invalid state. Neither contraction area ratio nor mass "
                          "flux is defined.%s",
                          util::EOL);
        throw thermo::Exception(0);
    }
    const Equilibrium& injector = *equilibrium;
    const Derivatives& injectorD = *derivatives;
    const double pInj = injector.getP();
    const double hInj = injector.getHspec();
    double eps = Fcr != 0 ? Fcr : pInj / (2350.0 * Mr);
    const bool massFluxMode = Fcr < 1.0;
    try {
        end.clear();
        end.reaction = std::make_unique<Equilibrium>(injector);

        // First guess from the injector state: the Mach number the
        // contraction gives the isentropic flow, and the pressure the
        // momentum balance of the constant-area combustor leaves for it,
        // p_inj = p (1 + k M^2).
        const double kInj = injectorD.getK();
        double lambda = 0;
        try {
            lambda = gasdynamics::lambda_q(1.0 / eps, kInj, false);
        } catch (const math::equation::Exception&) {
            // No subsonic flow fills that contraction: no chamber end.
            throw thermo::Exception(9);
        }
        const double M = gasdynamics::L2M(lambda, kInj);
        double pEnd = pInj / (1.0 + kInj * M * M / (injectorD.getBetta_t() * pInj));
        double w = std::sqrt(std::max(0.0, pInj - pEnd) / injectorD.getRho());
        double H = reactantMass(injector, injectorD) * (hInj - w * w / 2.0);

        const double dpMax = relativeTolerance * 1e-5;
        const double dmMax = 0.001 * std::log(std::max(relativeTolerance, std::exp(1.0)));
        for (int i = 0; i < 500; ++i) {
            Equilibrium& e = *end.reaction;
            end.derivatives.reset();
            e.setPH(pEnd, H);
            end.derivatives.reset(solveReaction(&e, relativeTolerance, flag, false));
            throat(flag, i > 0);

            const Derivatives& d = *end.derivatives;
            const Derivatives& t = *throatStation.derivatives;
            const double throatFlux = t.getRho() * flow::velocity(hInj, throatStation.reaction->getHspec());
            const double rho = d.getRho();
            // Velocity by continuity with the throat, and the injector
            // pressure it implies by the momentum balance of a combustor of
            // constant area, the gas at rest at the injector face.
            const double wE = throatFlux / (rho * eps);
            const double pStar = pEnd + rho * wE * wE;

            // The chamber end moves at the velocity w its enthalpy was set
            // for; converged when the implied injector pressure is the
            // injector's and w is the velocity continuity asks for.
            const double dp = std::fabs(pInj - pStar) / pInj;
            const double dm = massFluxMode ? std::fabs(Mr - rho * w) / Mr : std::fabs(eps - throatFlux / (rho * w)) / eps;
            const double limit = e.hasCondensedPhase() ? 0.1 : (massFluxMode ? dmMax : dpMax);
            if (dp < dpMax && dm < limit) {
                const double wc = flow::velocity(hInj, e.getHspec());
                if (massFluxMode) Fcr = throatFlux / (rho * wc);
                else Mr = rho * wc;
                return;
            }
            // Energy follows the continuity velocity, so that the chamber end
            // given by its contraction ratio and the one given by the mass
            // flux it yields are the same state.
            pEnd = pInj * pEnd / pStar;
            w = wE;
            H = reactantMass(e, d) * (hInj - w * w / 2.0);
            if (massFluxMode) eps = throatFlux / Mr;
        }
        throw thermo::Exception(9);
    } catch (const thermo::Exception&) {
        end.clear();
        throatStation.clear();
        throw;
    }
}

void Chamber::deleteNozzleExitTable() { nozzleExit.reset(); }

double Chamber::getNozzleExitTableMaxFr() const
{
    if (!nozzleExit) throw thermo::Exception(0);
    return nozzleExit->getMaxX();
}

} // namespace equilibrium
} // namespace performance
