#pragma once

#include <QList>
#include <QString>

namespace performance {
class TheoreticalPerformance;
}

// What the results report says about the reactants of an analysis: its
// components with temperature (K) and fractions, in the mixture's order,
// the exploded formula, and for an oxidizer/fuel propellant the mixture
// ratios. Read once from the analysis, so the text and the HTML report
// show the same numbers and tests can write them without an analysis.
struct PropellantSummary {
    struct Component {
        QString name;
        double temperature = 0; // K
        double massFraction = 0;
        double moleFraction = 0;
    };
    struct Element {
        QString symbol;
        double atoms = 0;
    };

    QList<Component> components;
    QList<Element> formula;
    // An oxidizer/fuel propellant (not a species list): the three ratios.
    bool hasRatios = false;
    double ratio = 0;               // O/F by mass
    double stoichiometricRatio = 0; // O/F at stoichiometry
    double oxidizerExcess = 0;      // alpha
};

// The reactants of a solved analysis: its own mixture for a species-list
// project, else the propellant's combined mixture and exploded formula.
// Throws what the library throws (a propellant without a stoichiometric
// ratio, for instance).
PropellantSummary summarizePropellant(performance::TheoreticalPerformance& analysis);

// A temperature in K as the report shows it: K in SI output, degrees
// Fahrenheit in U.S. output.
double reportTemperature(double kelvin, bool SI);
