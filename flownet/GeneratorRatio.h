#pragma once

namespace thermo {
class Mixture;
}

namespace design {

// The mixture ratio at which an equilibrium gas generator (or preburner)
// burns at its temperature limit, on one side of the stoichiometric ratio.
struct GeneratorRatio {
    double ratio = 0; // O/F at the limit; where none reaches it, the last one tried
    bool found = false;
    int solves = 0; // equilibrium solves spent
    // The coldest and hottest gas the generator makes on its side of the
    // stoichiometric ratio at its pressure, of the ratios tried (on a
    // refusal, of a scan over the whole side), K, and their O/F.
    double coldest = 0, coldestRatio = 0;
    double hottest = 0, hottestRatio = 0;
};

// Searches O/F on the fuel-rich side of the stoichiometric ratio rst when
// startFactor < 1, else on the oxidizer-rich side, from startFactor x rst.
// The first passes take the fixed-gain step r <- r -+ log10(T/T_max) r;
// once two ratios lie on either side of the limit, the crossing is solved
// in ln(O/F) by bracketed false position until |T - T_max| <= tolerance
// T_max. Where the steps find no bracket, the ratio moves geometrically
// towards the colder or hotter end of the side; where that finds none
// either, a scan over the whole side names the coldest and hottest gas.
// The side spans a factor ratioSpan from rst. An equilibrium that fails at
// the start ratio throws; one that fails farther out bounds the side there.
GeneratorRatio searchGeneratorRatio(double p, double T_max, thermo::Mixture* oxidizer, thermo::Mixture* fuel,
                                    double rst, double startFactor, double tolerance);

constexpr double ratioSpan = 1000;

} // namespace design
