#pragma once

#include <memory>

namespace thermo {
class Mixture;
}

namespace design {

// The working fluid of a mass-flow port: a composition (whose components also
// carry temperature and pressure) held as a shared mixture. Copies share the
// mixture, so a change made through one is seen through the other until one
// of them is reset. SI units throughout.
class Fluid {
public:
    Fluid();
    Fluid(const Fluid&) = default;
    Fluid& operator=(const Fluid&) = default;
    virtual ~Fluid();

    // A new empty mixture (mass fractions); other holders keep the old one.
    void reset();
    // Drops the mixture; the fluid then holds none.
    void clear() { mixture.reset(); }
    std::shared_ptr<thermo::Mixture> getMixture() const { return mixture; }

    // Present fractions scaled by (1 - share), then share x m added. A share
    // of 1 replaces the composition (in place, so sharers see it too) and
    // leaves no zero-fraction components behind.
    void addMixture(thermo::Mixture* m, double share);
    void addFluid(Fluid* f, double share);

    // Temperature of the first component, K.
    double getT() const;
    bool isGaseous() const { return isGaseous(mixture.get()); }
    double getRho() const { return getRho(mixture.get(), 0, 0); }
    // Dynamic viscosity, Pa s.
    double getMu() const;
    // Normalises the fractions, gives every component the heat-capacity
    // weighted mixing temperature (components all at one temperature keep
    // it) and sets the pressure p.
    void checkFractions(double p);
    void print() const;

    // True when any component is not condensed; false for an empty or
    // missing mixture.
    static bool isGaseous(thermo::Mixture* m);
    // Density, kg/m^3, at T and p (0 takes the first component's value):
    // an ideal gas over all components when gaseous, else the density
    // tables (pulled into their range), mass-weighted. 0 for an empty
    // mixture. A negative pressure is kept as it is (a gas then has a
    // negative density), so that a network cannot hide it.
    static double getRho(thermo::Mixture* m, double T, double p);

private:
    std::shared_ptr<thermo::Mixture> mixture;
};

} // namespace design
