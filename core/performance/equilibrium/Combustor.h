#pragma once

#include "math/equation/Function.h"

#include <memory>
#include <string>
#include <vector>

namespace thermo {
class Mixture;
class Propellant;
} // namespace thermo

namespace reaction {
class Derivatives;
class Equilibrium;
} // namespace reaction

namespace performance {
namespace equilibrium {

// The combustion of a propellant or reactant mixture at one state in
// shifting (chemical) equilibrium: the reactants' equilibrium problem, solved
// with restarts for hard cases, and the derivatives of its result.
//
//   performance::equilibrium::Combustor c(propellant, true, false);
//   c.setP(7e6);                  // at the reactants' enthalpy
//   c.solve(false, true);         // with transport properties
//   double T = c.getReaction()->getT(), k = c.getDerivatives()->getK();
//
// The combustor owns its equilibrium and derivatives; it is not copyable.
class Combustor {
public:
    // The reactants' own enthalpy, or H (in the unit of Propellant::H() and
    // Mixture::H()) in its place; the two switches allow condensed products
    // and ions (otherwise the equilibrium's defaults hold).
    explicit Combustor(thermo::Propellant& p);
    Combustor(thermo::Propellant& p, double H);
    Combustor(thermo::Propellant& p, bool multiphase, bool ions);
    Combustor(thermo::Propellant& p, double H, bool multiphase, bool ions);
    explicit Combustor(thermo::Mixture& m);
    Combustor(thermo::Mixture& m, double H);
    Combustor(thermo::Mixture& m, bool multiphase, bool ions);
    Combustor(thermo::Mixture& m, double H, bool multiphase, bool ions);
    Combustor(const Combustor&) = delete;
    Combustor& operator=(const Combustor&) = delete;
    virtual ~Combustor();

    // p-H at the initial enthalpy; p in Pa.
    void setP(double p);
    void setPH(double p, double H);
    void setPT(double p, double T);
    void setSpecies(const std::vector<std::string>& included, const std::vector<std::string>& omitted);
    void setRelativeTolerance(double r);
    double getRelativeTolerance() const { return relativeTolerance; }

    // The reactants' enthalpy (J per mole of reactants) and per kg.
    double getInitialH() const { return initialH; }
    double getInitialHspec() const { return initialHspec; }

    reaction::Equilibrium* getReaction() const { return equilibrium.get(); }
    // Null before the first successful solve.
    reaction::Derivatives* getDerivatives() const { return derivatives.get(); }

    // Solves the state; solverFlag lets every equilibrium solution look for
    // new condensed phases from its start. A failure is logged and thrown
    // (thermo::Exception); the derivatives are then null.
    virtual void solve(bool solverFlag, bool transport);
    // Solves a p-H, p-S, v-U or v-S problem by a Newton search on the
    // temperature from startT for which the specific enthalpy, entropy or
    // internal energy equals target; thermo::Exception code 14 for p-T and
    // v-T problems and when the search fails.
    virtual void solveByIteration(double startT, double target, bool solverFlag, bool transport);

    // Solves e (with the restarts below) and returns new derivatives owned
    // by the caller. On a failure of the equilibrium: code 19 is final; with
    // ions off and solverFlag set every failure is final; code 8, and code 1
    // below 300 K, are restarted from at least 250 K without ions, then once
    // more with up to 500 cycles. Every failure leaves as thermo::Exception.
    static reaction::Derivatives* solveReaction(reaction::Equilibrium* e, double relativeTolerance, bool solverFlag,
                                                bool transport);
    static reaction::Derivatives* solveReactionByIteration(reaction::Equilibrium* e, double startT, double target,
                                                           double relativeTolerance, bool solverFlag, bool transport);

protected:
    // The flag of the last solve.
    bool solverFlag = false;
    std::unique_ptr<reaction::Equilibrium> equilibrium;
    std::unique_ptr<reaction::Derivatives> derivatives;
    double relativeTolerance = 1.0;
    double initialH = 0.0;
    double initialHspec = 0.0;

private:
    Combustor(std::unique_ptr<reaction::Equilibrium> e, double H, double molarMass);
};

// Target minus the specific enthalpy (p-H), entropy (p-S, v-S) or internal
// energy (v-U) of the equilibrium at temperature T, solved on a copy.
class CombustorFunction : public math::equation::Function {
public:
    CombustorFunction(reaction::Equilibrium* e, double target, bool solverFlag)
        : equilibrium(e), target(target), solverFlag(solverFlag)
    {
    }
    ~CombustorFunction() override = default;
    double at(double T) override;

    reaction::Equilibrium* equilibrium;
    double target;
    bool solverFlag;
};

} // namespace equilibrium
} // namespace performance
