#include "performance/equilibrium/Combustor.h"

#include "math/equation/RootFinder.h"
#include "reaction/Derivatives.h"
#include "reaction/Equilibrium.h"
#include "reaction/EquilibriumRestart.h"
#include "thermo/Exception.h"
#include "thermo/Mixture.h"
#include "thermo/Propellant.h"
#include "util/LineEnd.h"
#include "util/Log.h"

#include <exception>
#include <vector>

namespace performance {
namespace equilibrium {

namespace {

const char* const CHANNEL = "THERMO";

using reaction::Equilibrium;

// The assigned state of an equilibrium problem, to set it again for a
// restart.
struct AssignedState {
    Equilibrium::PROCESS_TYPE type;
    double first;  // p or v
    double second; // H, S, T or U per mole of reactants

    explicit AssignedState(const Equilibrium& e) : type(e.getProcessType())
    {
        const bool pressure = type == Equilibrium::PH || type == Equilibrium::PS || type == Equilibrium::PT;
        first = pressure ? e.getP() : e.getV();
        switch (type) {
        case Equilibrium::PH: second = e.getAssignedH(); break;
        case Equilibrium::PS:
        case Equilibrium::VS: second = e.getAssignedS(); break;
        case Equilibrium::VU: second = e.getAssignedU(); break;
        default: second = e.getT(); break;
        }
    }

    void apply(Equilibrium& e) const
    {
        switch (type) {
        case Equilibrium::PH: e.setPH(first, second); break;
        case Equilibrium::PS: e.setPS(first, second); break;
        case Equilibrium::PT: e.setPT(first, second); break;
        case Equilibrium::VU: e.setVU(first, second); break;
        case Equilibrium::VS: e.setVS(first, second); break;
        case Equilibrium::VT: e.setVT(first, second); break;
        }
    }
};

using Messages = std::vector<util::Log::Recording::Entry>;

// Tells the held messages of an attempt and of the restart after it, in
// their order: the attempt's are only debug notes when the restart recovered.
void replayRestart(const Messages& attempt, const Messages& restart, bool recovered)
{
    if (recovered) util::Log::replayAsDebug(attempt);
    else util::Log::replay(attempt);
    util::Log::replay(restart);
}

// The restarts of a failed combustor solve, in order, and the temperature a
// colder start is raised to.
constexpr reaction::Restart RESTARTS[] = {reaction::Restart::WarmerWithoutIons, reaction::Restart::MoreCycles,
                                          reaction::Restart::FreshUniform};
constexpr double RESTART_FLOOR_T = 250.0;

// A failure of the restarted solution reaches the caller as the library's
// own exception kind. The messages of an attempt that a later one recovers
// are debug notes; where none recovers, every attempt's are told as they
// came. A singular system after a new condensed product ends the restarts
// at once.
void solveRestarted(Equilibrium& e, const AssignedState& state)
{
    const int attempts = sizeof RESTARTS / sizeof RESTARTS[0];
    Messages earlier; // of the attempts that did not converge
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const bool last = attempt == attempts - 1;
        reaction::prepareRestart(e, RESTARTS[attempt], RESTART_FLOOR_T);
        state.apply(e);
        Messages held;
        try {
            util::Log::holding(held, [&] { e.solve(true); });
        } catch (const thermo::Exception& x) {
            if (last || x.getType() == thermo::SINGULAR_AFTER_CONDENSED) {
                replayRestart(earlier, held, false);
                throw;
            }
        } catch (const std::exception&) {
            if (last) {
                replayRestart(earlier, held, false);
                throw thermo::Exception(8);
            }
        }
        if (e.isConverged() || last) {
            replayRestart(earlier, held, e.isConverged());
            return;
        }
        earlier.insert(earlier.end(), held.begin(), held.end());
    }
}

double molarMass(thermo::Propellant& p) { return p.getM(); }
double molarMass(thermo::Mixture& m) { return m.getM(); }

} // namespace

Combustor::Combustor(std::unique_ptr<reaction::Equilibrium> e, double H, double molarMass)
    : equilibrium(std::move(e)), initialH(H), initialHspec(H / (molarMass / 1000.0))
{
}

Combustor::Combustor(thermo::Propellant& p)
    : Combustor(std::make_unique<Equilibrium>(p), p.H(), molarMass(p))
{
}

Combustor::Combustor(thermo::Propellant& p, double H)
    : Combustor(std::make_unique<Equilibrium>(p), H, molarMass(p))
{
}

Combustor::Combustor(thermo::Propellant& p, bool multiphase, bool ions)
    : Combustor(std::make_unique<Equilibrium>(p, multiphase, ions), p.H(), molarMass(p))
{
}

Combustor::Combustor(thermo::Propellant& p, double H, bool multiphase, bool ions)
    : Combustor(std::make_unique<Equilibrium>(p, multiphase, ions), H, molarMass(p))
{
}

Combustor::Combustor(thermo::Mixture& m)
    : Combustor(std::make_unique<Equilibrium>(m), m.H(), molarMass(m))
{
}

Combustor::Combustor(thermo::Mixture& m, double H)
    : Combustor(std::make_unique<Equilibrium>(m), H, molarMass(m))
{
}

Combustor::Combustor(thermo::Mixture& m, bool multiphase, bool ions)
    : Combustor(std::make_unique<Equilibrium>(m, multiphase, ions), m.H(), molarMass(m))
{
}

Combustor::Combustor(thermo::Mixture& m, double H, bool multiphase, bool ions)
    : Combustor(std::make_unique<Equilibrium>(m, multiphase, ions), H, molarMass(m))
{
}

Combustor::~Combustor()
{
    // The derivatives read the equilibrium: release them first.
    derivatives.reset();
}

void Combustor::setP(double p) { equilibrium->setPH(p, initialH); }

void Combustor::setPH(double p, double H) { equilibrium->setPH(p, H); }

void Combustor::setPT(double p, double T) { equilibrium->setPT(p, T); }

void Combustor::setSpecies(const std::vector<std::string>& included, const std::vector<std::string>& omitted)
{
    equilibrium->setSpecies(included, omitted);
}

void Combustor::setRelativeTolerance(double r) { relativeTolerance = r < 0 ? -r : r; }

void Combustor::solve(bool flag, bool transport)
{
    solverFlag = flag;
    derivatives.reset();
    try {
        derivatives.reset(solveReaction(equilibrium.get(), relativeTolerance, flag, transport));
    } catch (const thermo::Exception&) {
        derivatives.reset();
        util::Log::errorf(CHANNEL, "Shifting Equilibrium Combustor: could not solve the problem.%s", util::EOL);
        throw;
    }
}

void Combustor::solveByIteration(double startT, double target, bool flag, bool transport)
{
    solverFlag = flag;
    derivatives.reset();
    derivatives.reset(solveReactionByIteration(equilibrium.get(), startT, target, relativeTolerance, flag, transport));
}

reaction::Derivatives* Combustor::solveReaction(Equilibrium* e, double relTol, bool flag, bool transport)
{
    e->setRelativeTolerance(relTol);
    const AssignedState state(*e);
    // The first attempt's messages wait until it is known whether a restart
    // recovers it.
    Messages first;
    bool restart = false;
    try {
        util::Log::holding(first, [&] {
            e->solve(flag);
            // A last iterate is no result: it gets the restarts of a failure.
            if (!e->isConverged()) throw thermo::Exception(8, "Could not find equilibrium");
        });
    } catch (const thermo::Exception& x) {
        const unsigned code = x.getType();
        restart = code != 19 && (e->isIons() || !flag) && (code == 8 || (code == 1 && e->getT() < 300.0));
        if (!restart) {
            util::Log::replay(first);
            throw;
        }
    } catch (const std::exception&) {
        restart = true;
    }
    if (restart) {
        Messages restarted;
        try {
            util::Log::holding(restarted, [&] { solveRestarted(*e, state); });
        } catch (...) {
            replayRestart(first, restarted, false);
            throw;
        }
        replayRestart(first, restarted, e->isConverged());
    } else {
        util::Log::replay(first);
    }
    if (!e->isConverged()) {
        util::Log::errorf(CHANNEL, "Equilibrium not converged at p=%g Pa, T=%g K: no result.%s", e->getP(), e->getT(),
                          util::EOL);
        throw thermo::Exception(8, "Could not find equilibrium");
    }
    auto d = std::make_unique<reaction::Derivatives>(e);
    d->solve(transport);
    return d.release();
}

reaction::Derivatives* Combustor::solveReactionByIteration(Equilibrium* e, double startT, double target,
                                                           double relTol, bool flag, bool transport)
{
    e->setRelativeTolerance(relTol);
    const Equilibrium::PROCESS_TYPE type = e->getProcessType();
    if (type == Equilibrium::PT || type == Equilibrium::VT) {
        util::Log::errorf(CHANNEL, "Shifting Equilibrium Combustor: could not solve the problem by iteration.%s",
                          util::EOL);
        throw thermo::Exception(14);
    }
    try {
        CombustorFunction f(e, target, flag);
        math::equation::NewtonsRootFinder finder(&f, relTol);
        finder.reset(startT);
        while (!finder.step()) {
        }
        const double T = (finder.getXn() + finder.getXnp1()) / 2.0;
        if (type == Equilibrium::PH || type == Equilibrium::PS) e->setPT(e->getP(), T);
        else e->setVT(e->getV(), T);
        e->solve(flag);
        if (!e->isConverged()) throw thermo::Exception(8, "Could not find equilibrium");
    } catch (const thermo::Exception&) {
        throw;
    } catch (const std::exception&) {
        throw thermo::Exception(14);
    }
    auto d = std::make_unique<reaction::Derivatives>(e);
    d->solve(transport);
    return d.release();
}

double CombustorFunction::at(double T)
{
    const Equilibrium::PROCESS_TYPE type = equilibrium->getProcessType();
    Equilibrium copy(*equilibrium);
    switch (type) {
    case Equilibrium::PH:
    case Equilibrium::PS: copy.setPT(equilibrium->getP(), T); break;
    case Equilibrium::VU:
    case Equilibrium::VS: copy.setVT(equilibrium->getV(), T); break;
    default: return 0.0;
    }
    copy.solve(solverFlag);
    switch (type) {
    case Equilibrium::PH: return target - copy.getHspec();
    case Equilibrium::PS:
    case Equilibrium::VS: return target - copy.getSspec();
    default: return target - copy.getUspec();
    }
}

} // namespace equilibrium
} // namespace performance
