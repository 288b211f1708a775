#pragma once

#include <map>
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

namespace explosion {

// The heat of explosion of a propellant or reactant mixture: the energy its
// constant-volume reaction releases, in J per kg of reactants, by two
// methods.
//  - Exact: the equilibrium products at a loading density and temperature,
//    frozen and brought to 298.15 K (water as liquid unless the caller's
//    replacements say otherwise), against the internal energy of the
//    reactants.
//  - Inert diluent: the reactants burnt adiabatically at constant volume as
//    a trace in argon; the heat follows from the temperature rise of the
//    diluted mixture.
//
//   explosion::HeatOfExplosion hex(propellant);
//   double q = hex.runExactMethod(1000.0, 3000.0);     // kg/m^3, K -> J/kg
//
// `included` and `omitted` restrict the candidate products. A failure of the
// equilibrium passes as thermo::Exception; an equilibrium that does not
// converge is logged and thrown as code 8. One thread per object.
class HeatOfExplosion {
public:
    explicit HeatOfExplosion(thermo::Propellant& propellant);
    HeatOfExplosion(thermo::Propellant& propellant, bool condensed, bool ions);
    explicit HeatOfExplosion(thermo::Mixture& reactants);
    HeatOfExplosion(thermo::Mixture& reactants, bool condensed, bool ions);
    HeatOfExplosion(const HeatOfExplosion&) = delete;
    HeatOfExplosion& operator=(const HeatOfExplosion&) = delete;
    virtual ~HeatOfExplosion();

    // rho: loading density, kg/m^3; T: temperature of the products, K. The
    // map renames species of the cooled products (old name -> new name); an
    // "H2O" entry is assumed to be "H2O(L)" when the map has none (the
    // caller's map is not changed).
    double runExactMethod(double rho, double T, const std::map<std::string, std::string>& replacements,
                          const std::vector<std::string>& included, const std::vector<std::string>& omitted);
    double runExactMethod(double rho, double T, const std::map<std::string, std::string>& replacements);
    double runExactMethod(double rho, double T);
    // rho: loading density of the diluted mixture, kg/m^3; T: temperature
    // of the argon, K. Argon always stays a candidate product.
    double runInertDiluentMethod(double rho, double T, const std::vector<std::string>& included,
                                 const std::vector<std::string>& omitted);
    double runInertDiluentMethod(double rho, double T);

    // The last solved equilibrium; the derivatives of the last inert-diluent
    // run (null after an exact one). Owned by this object.
    reaction::Equilibrium* getReaction() const { return reaction.get(); }
    reaction::Derivatives* getDerivatives() const { return derivatives.get(); }

private:
    void release();

    std::unique_ptr<thermo::Mixture> reactants;
    bool condensed = true;
    bool ions = true;
    std::unique_ptr<reaction::Equilibrium> reaction;
    // Reads the equilibrium: released first.
    std::unique_ptr<reaction::Derivatives> derivatives;
};

} // namespace explosion
