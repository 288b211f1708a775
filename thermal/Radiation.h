#pragma once

#include <vector>

namespace thermo {
class Mixture;
}

namespace design {
namespace thermal {
namespace radiation {

// Gas radiation by a band model of six radiating species (H2O, OH, CO2, CO,
// H2, NO): each species' bands, with a width growing with sqrt(T), are
// weighted by the Planck function and by their absorptance
// 1 - exp(-S 3 pp L / (dw T)); the emissivity is the sum over bands divided by
// sigma T^4. Band rows: S, band head or centre w0 (1/cm), wavelength (um, not
// used), fixed width B (1/cm), width coefficient A (1/cm), shape s (1: the
// band ends at w0, 0: centred on it).

constexpr double SIGMA = 5.670373e-8; // W/(m^2 K^4)

// The Planck term 0.003742 (w/1000)^3 / (exp(1.44 w / T) - 1), w in 1/cm.
double planck(double T, double w);
// The band integral of the Planck term over [lo, hi] (1/cm) by the
// trapezoidal rule on 100 equal steps.
double bandIntegral(double T, double lo, double hi);
// Emissivity of one species at temperature T (T4 = T^4), partial pressure
// pp (Pa) and beam length L (m) from its band table; scale multiplies it.
double speciesEmissivity(double T, double T4, double pp, double L, double scale, const double table[][6], int rows);
// Emissivity (or absorptivity, at a wall temperature) of a gas mixture at T,
// pressure p (Pa) and beam length L: the six species by name; any other gas
// counts as water of the same moles only when none of the six is present.
double mixtureEmissivity(double T, double T4, double p, double L, thermo::Mixture& mixture);

// A gas mixture as it radiates, read once: the six species by name with
// their molar fractions, and the other gases with their gas constants, so
// that the emissivity at one temperature after another costs only the band
// integrals. Gives the numbers of mixtureEmissivity.
class RadiatingGas {
public:
    explicit RadiatingGas(thermo::Mixture& mixture);
    // Emissivity (absorptivity) at T (T4 = T^4), pressure p (Pa) and beam
    // length L (m).
    double emissivity(double T, double T4, double p, double L) const;

    // One species' band table and its scale factor.
    struct Band {
        const char* name;
        const double (*table)[6];
        int rows;
        double scale;
    };

private:
    struct Radiating {
        const Band* band;
        double x;
    };
    struct Other {
        double x, R;
    };
    std::vector<Radiating> radiating;
    std::vector<Other> others;
};

// The band tables.
extern const double H2O[5][6];
extern const double OH[2][6];
extern const double CO2[3][6];
extern const double CO[2][6];
extern const double H2[1][6];
extern const double NO[2][6];

} // namespace radiation
} // namespace thermal
} // namespace design
