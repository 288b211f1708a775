#include "performance/equilibrium/Combustor.h"
#include "thermo/LogChannel.h"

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

using Messages = reaction::HeldMessages;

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
        util::Log::errorf(thermo::LOG_CHANNEL, "Shifting Equilibrium Combustor: could not solve the problem.%s",
                          util::EOL);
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
            if (!e->isConverged()) throw thermo::Exception(thermo::NO_EQUILIBRIUM);
        });
    } catch (const thermo::Exception& x) {
        restart = reaction::restartHelps(*e, x.getType(), flag);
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
            util::Log::holding(restarted, [&] { reaction::solveRestarted(*e, [&] { state.apply(*e); }); });
        } catch (...) {
            reaction::replayAttempts(first, restarted, false);
            throw;
        }
        reaction::replayAttempts(first, restarted, e->isConverged());
    } else {
        util::Log::replay(first);
    }
    if (!e->isConverged()) {
        util::Log::errorf(thermo::LOG_CHANNEL, "Equilibrium not converged at p=%g Pa, T=%g K: no result.%s", e->getP(),
                          e->getT(), util::EOL);
        throw thermo::Exception(thermo::NO_EQUILIBRIUM);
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
        util::Log::errorf(thermo::LOG_CHANNEL,
                          "Shifting Equilibrium Combustor: could not solve the problem by iteration.%s", util::EOL);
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
        if (!e->isConverged()) throw thermo::Exception(thermo::NO_EQUILIBRIUM);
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
