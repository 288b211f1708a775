#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace thermo {

class Mixture;
class Species;

// The molar enthalpy of a mixture whose composition stays as it is, at one
// temperature after another: the wall-side relations of a thermal run ask
// the same frozen products at thousands of wall temperatures. Each value is
// the one Mixture::setT(T) followed by Mixture::H() gives, to the bit. A gas
// whose data hold T is read from a flat copy of its intervals, with ln T
// formed once per temperature instead of once per species; any other
// component (condensed, known at one temperature, taken from its property
// tables, or of a species class of its own) goes through the species as the
// mixture would take it.
//
//   thermo::FrozenEnthalpy frozen(products);
//   double h;
//   if (frozen.H(900.0, h)) ...           // J/mol of mixture
//
// Keeps the species (borrowed) and the mixture's mole fractions and
// pressures as they are when made. Const and safe to share between threads.
class FrozenEnthalpy {
public:
    explicit FrozenEnthalpy(Mixture& m);
    // The same built component by component, as a mixture lists them: a
    // species with its mole fraction r and pressure p (Pa), each at the
    // temperature asked.
    FrozenEnthalpy() = default;
    void reserve(std::size_t components);
    void add(const Species& s, double r, double p);
    // The same components with the mole fractions r[0..size()), in their
    // order: the copied intervals are shared, not copied again.
    FrozenEnthalpy(const FrozenEnthalpy& same, const double* r);
    std::size_t size() const { return components_.size(); }
    const Species* species(std::size_t i) const { return components_[i].species; }

    // The mixture's enthalpy at T, J/mol, into h. False, with h unchanged,
    // where Mixture::setT(T) would refuse T for a component; a failure of a
    // component's enthalpy is thrown as Mixture::H() throws it.
    bool H(double T, double& h) const;

private:
    // One interval of a gas: its range, its coefficients with the quotients
    // of the enthalpy formula taken once, and its enthalpy constant.
    struct Interval {
        double T1, T2;
        double a0, a1, a2, a3h, a4t, a5q, a6, b1;
    };
    struct Component {
        const Species* species;
        double r, p;
        // Its intervals in intervals_; none when it goes through the species.
        unsigned first, last;
    };
    // The intervals, to be added to: a copy of its own first when shared.
    std::vector<Interval>& ownIntervals();
    std::vector<Component> components_;
    // Shared by the enthalpies made with other fractions from this one;
    // added to only while none is.
    std::shared_ptr<std::vector<Interval>> intervals_;
};

} // namespace thermo
