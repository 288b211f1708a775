// The heat of explosion by the exact and the inert-diluent methods.
#include "performance/explosion/HeatOfExplosion.h"
#include "thermo/LogChannel.h"

#include "performance/equilibrium/Combustor.h"
#include "reaction/Derivatives.h"
#include "reaction/Equilibrium.h"
#include "reaction/ReactingMixture.h"
#include "thermo/Exception.h"
#include "thermo/Mixture.h"
#include "thermo/Propellant.h"
#include "thermo/Species.h"
#include "util/LineEnd.h"
#include "util/Log.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace explosion {

namespace {

// The products of the exact method are compared at the reference state.
constexpr double REFERENCE_T = 298.15;
// The inert-diluent mixture: a trace of reactants in argon.
const char* const DILUENT = "Ar";
// The share is by mass, and it is used twice: to dose the reactants and to scale the heat back up.
// Both uses must see the same value.
constexpr double REACTANT_SHARE = 0.001;

// The short overloads pass this for both lists. The inert-diluent method then skips setSpecies()
// with a warning, while the exact method hands the empty lists on.
const std::vector<std::string> NO_SPECIES;

// The names must match exactly. The exact method asks this before a replacement, so that a species
// absent from the products ends in a warning.
bool contains(const thermo::Mixture& m, const std::string& name)
{
    for (unsigned i = 0; i < m.size(); ++i) {
        if (m.getSpecies(static_cast<int>(i))->getName() == name) return true;
    }
    return false;
}

// The last iterate of an equilibrium that did not converge is no result.
[[noreturn]] void notConverged(const char* method)
{
    // Logged here because the callers pass a thermo::Exception on without logging it.
    util::Log::errorf(thermo::LOG_CHANNEL, "%s: Could not find heat of explosion.%s", method, util::EOL);
    throw thermo::Exception(8);
}

// Specific internal energy, J/kg.
double specificU(thermo::Mixture& m) { return m.getU() / m.getMm(); }

} // namespace

HeatOfExplosion::HeatOfExplosion(thermo::Propellant& propellant) : HeatOfExplosion(propellant, true, true) {}

// The object keeps and finally deletes the mixture that getMixture() returns. Both flags go to
// every Equilibrium built later.
HeatOfExplosion::HeatOfExplosion(thermo::Propellant& propellant, bool condensed, bool ions)
    : reactants(propellant.getMixture()), condensed(condensed), ions(ions)
{
}

HeatOfExplosion::HeatOfExplosion(thermo::Mixture& m) : HeatOfExplosion(m, true, true) {}

// Works on its own copy of the mixture, whereas the propellant constructors keep what getMixture()
// gives them.
HeatOfExplosion::HeatOfExplosion(thermo::Mixture& m, bool condensed, bool ions)
    : reactants(std::make_unique<thermo::Mixture>(m)), condensed(condensed), ions(ions)
{
}

HeatOfExplosion::~HeatOfExplosion() { release(); }

// Each run starts here, so pointers got earlier from getReaction() or getDerivatives() dangle once
// a new run begins. A run that does not converge still leaves its equilibrium in place.
void HeatOfExplosion::release()
{
    derivatives.reset();
    reaction.reset();
}

// With an empty map the water default of the full overload applies.
double HeatOfExplosion::runExactMethod(double rho, double T)
{
    return runExactMethod(rho, T, {}, NO_SPECIES, NO_SPECIES);
}

double HeatOfExplosion::runExactMethod(double rho, double T, const std::map<std::string, std::string>& replacements)
{
    return runExactMethod(rho, T, replacements, NO_SPECIES, NO_SPECIES);
}

double HeatOfExplosion::runExactMethod(double rho, double T, const std::map<std::string, std::string>& replacements,
                                       const std::vector<std::string>& included,
                                       const std::vector<std::string>& omitted)
{
    release();
    try {
        reactants->checkFractions(true);
        reaction = std::make_unique<reaction::Equilibrium>(*reactants, condensed, ions);
        // The state is set by specific volume: 1000 kg/m^3 becomes 0.001 m^3/kg. rho must
        // therefore be positive.
        reaction->setVT(1.0 / rho, T);
        reaction->setSpecies(included, omitted);
        // Only the composition is wanted.
        delete performance::equilibrium::Combustor::solveReaction(reaction.get(), 1.0, false, true);
        // The solver can come back without converging, so the flag is tested before any product is
        // read.
        if (!reaction->isConverged()) notConverged("HEX Exact Method");

        // Copies are cooled and renamed below; the solved equilibrium stays at T for
        // getReaction().
        const std::unique_ptr<reaction::ReactingMixture> reacting(reaction->copyReactingMixture(true, true));
        const std::unique_ptr<thermo::Mixture> products(reacting->copyResultingMixture());
        products->setT(REFERENCE_T, true);

        std::map<std::string, std::string> rename = replacements;
        // Any "H2O" entry, whatever its target, suppresses the default. Liquid water has a lower
        // internal energy than vapour, so the choice changes the heat.
        if (rename.find("H2O") == rename.end()) {
            rename["H2O"] = "H2O(L)";
            util::Log::warnf(thermo::LOG_CHANNEL, "HEX Exact Method: Automatically added replacement H2O -> H2O(L)!%s",
                             util::EOL);
        }
        // Runs in the order of the names, each replacement acting on the mixture the earlier ones
        // left.
        for (const auto& r : rename) {
            try {
                // Thrown only to reach the handler below, so a missing species gets the same
                // warning as a failed replacement. Products without water thus just log the
                // default entry.
                if (!contains(*products, r.first)) throw thermo::Exception(4);
                products->replaceSpecies(r.first, r.second);
            } catch (const std::exception&) {
                // A failed replacement does not end the run; the loop goes on with the next entry.
                util::Log::warnf(thermo::LOG_CHANNEL, "HEX Exact Method: Could not replace %s with %s!%s",
                                 r.first.c_str(), r.second.c_str(), util::EOL);
            }
        }
        products->checkFractions(true);
        // Per kg of products, which is per kg of reactants.
        return std::fabs(specificU(*products) - specificU(*reactants));
    } catch (const thermo::Exception&) {
        // Keeps the original code, such as 8 from notConverged(); other standard exceptions become
        // code 0 below.
        throw;
    } catch (const std::exception&) {
        util::Log::errorf(thermo::LOG_CHANNEL, "HEX Exact Method: Could not find heat of explosion.%s", util::EOL);
        throw thermo::Exception(0);
    }
}

double HeatOfExplosion::runInertDiluentMethod(double rho, double T)
{
    return runInertDiluentMethod(rho, T, NO_SPECIES, NO_SPECIES);
}

double HeatOfExplosion::runInertDiluentMethod(double rho, double T, const std::vector<std::string>& included,
                                              const std::vector<std::string>& omitted)
{
    release();
    try {
        reactants->checkFractions(true);
        thermo::Mixture diluted(thermo::_Species::MASS);
        // Only the argon is given T here; the reactants come in through addMixture() with their
        // own state.
        diluted.addSpecies(DILUENT, T, 1.0 - REACTANT_SHARE);
        diluted.addMixture(*reactants, REACTANT_SHARE);
        diluted.checkFractions(true);

        reaction = std::make_unique<reaction::Equilibrium>(diluted, condensed, ions);
        // Adiabatic at constant volume.
        reaction->setVU(1.0 / rho, diluted.getU());

        // Only a warning: the run goes on with the solver's own choice of candidate products.
        if (included.empty() && omitted.empty()) {
            util::Log::warnf(thermo::LOG_CHANNEL,
                             "HEX Inert Diluent Method: Included or omitted species are not defined.%s", util::EOL);
        } else {
            std::vector<std::string> in = included, out = omitted;
            // An empty list stays empty, since one holding argon alone would restrict the products
            // to argon.
            if (!in.empty() && std::find(in.begin(), in.end(), DILUENT) == in.end()) {
                in.push_back(DILUENT);
                util::Log::warnf(thermo::LOG_CHANNEL,
                                 "HEX Inert Diluent Method: \"Ar\" automatically added into the list of included "
                                 "species!%s",
                                 util::EOL);
            }
            // std::remove moves the kept names forward and returns their new end, which equals
            // out.end() when argon was not listed. For {"Ar", "N2"} it points at the second
            // element, and erase() cuts the tail.
            const auto ar = std::remove(out.begin(), out.end(), DILUENT);
            if (ar != out.end()) {
                out.erase(ar, out.end());
                util::Log::warnf(thermo::LOG_CHANNEL,
                                 "HEX Inert Diluent Method: \"Ar\" automatically removed into the list of omitted "
                                 "species!%s",
                                 util::EOL);
            }
            reaction->setSpecies(in, out);
        }

        // Kept, unlike in the exact method, because the heat below is read from it.
        derivatives.reset(performance::equilibrium::Combustor::solveReaction(reaction.get(), 1.0, false, true));
        if (!reaction->isConverged()) notConverged("HEX Inert Diluent Method");
        // The heat that takes the diluted mixture from T to the final
        // temperature at constant volume, per kg of diluted mixture, and so
        // per kg of the reactants in it.
        const double heat = derivatives->getCpfr() * (reaction->getT() - T) / derivatives->getGamma();
        // Cp over gamma is Cv. With Cp = 520 J/(kg K), gamma = 5/3 and a rise of 10 K the heat is
        // 3120 J per kg of mixture, or 3.12e6 J per kg of reactants. The sign is dropped.
        return std::fabs(heat / REACTANT_SHARE);
    } catch (const thermo::Exception&) {
        throw;
    } catch (const std::exception&) {
        util::Log::errorf(thermo::LOG_CHANNEL, "HEX Inert Diluent Method: Could not find heat of explosion.%s",
                          util::EOL);
        throw thermo::Exception(0);
    }
}

} // namespace explosion
