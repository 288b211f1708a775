#pragma once

#include <vector>

namespace thermo {
class Species;
class Mixture;
} // namespace thermo

namespace design {
namespace thermal {
namespace coolant {

// Where a liquid coolant starts to boil, from its species' saturation
// tables: one species boils at the saturation temperature of its pressure; a
// mixture at its bubble point by Raoult's law, sum x_i p_sat,i(T) = p, each
// component's vapour pressure read from its own saturation table (the table
// turned round). A species listed more than once is one component.
//
// At and above the critical pressure nothing boils: a saturation table that
// ends at the critical point holds the critical temperature (and a heat of
// vaporization of 0) from there on. A table that stops below the critical
// point (its heat of vaporization at its last temperature above 0, as
// RP-1's) is not read as critical: beyond its last saturation point below
// its top the saturation line goes on as the Clausius-Clapeyron line through
// its last two such points (the top temperature it holds from there on is
// where it stopped, not a saturation temperature). A mixture is
// watched below the lowest critical pressure of its components. A coolant
// with a component without a saturation table is not watched.
class BoilingPoint {
public:
    explicit BoilingPoint(thermo::Mixture& coolant);

    // Whether any boiling point is known.
    bool watched() const { return !parts.empty(); }
    // The boiling (bubble) temperature at p, K; infinity where nothing boils.
    double at(double p) const;
    // Whether (T, p) lies where the liquid boils: below the critical
    // pressure, at or above the boiling point and below the critical
    // temperature. There the property tables hold the saturated liquid,
    // which the coolant no longer is.
    bool boils(double T, double p) const;
    // "boiling point" or "bubble point", as the messages name it.
    const char* name() const { return parts.size() > 1 ? "bubble point" : "boiling point"; }

private:
    struct Part {
        const thermo::Species* species;
        double x;        // mole fraction
        double critical; // critical pressure, Pa (infinite where the table does not reach it)
    };
    // A component's vapour pressure at T, Pa (infinity above its critical
    // temperature).
    static double vapourPressure(const thermo::Species& s, double T);

    std::vector<Part> parts;
    double lowestCritical = 0;
};

} // namespace coolant
} // namespace thermal
} // namespace design
