#pragma once

// The species editor's form as plain values, and the one place that turns it
// into a species: everything is validated first, then a complete species is
// built beside the database, so a refused form changes nothing.

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace thermo {
class Species;
}

// Heat-of-formation units of the editor, in the order of
// heatOfFormationUnitItems: J/mol, cal/mol, kJ/kg, kcal/kg, Btu/lbm, kcal/lbm.
// The value in J/mol for a species of molecular weight M (g/mol).
double heatOfFormationToJoulePerMole(double value, int unitIndex, double M);

struct SpeciesForm {
    struct Element {
        int type;      // index in the element table
        double number; // atoms
    };

    std::string name;
    std::string description;
    int condensed = 0;
    std::vector<Element> elements;       // in slot order; repeated types add up
    bool molecularWeightGiven = false;
    double molecularWeight = 0;          // g/mol, used when given and not 0
    double heatOfFormation = 0;          // in the unit below
    int heatOfFormationUnit = 0;
    double assignedTemperature = 298.15; // K; used when there are no intervals
    std::vector<std::array<double, 11>> intervals; // T1, T2, a1..a7, b1, b2
    // Property grid, pressure-major: p MPa, T K, Cp kJ/kg-K, rho kg/m3,
    // mu muPa-s, lambda mW/m-K, Ts K and Qs kJ/kg (first row of a group).
    int pressures = 0;
    int temperatures = 0;
    std::vector<std::array<double, 8>> grid;
};

struct SpeciesBuild {
    enum Failure { None, NoName, NoFormula, NoHeatOfFormation, BadInterval, BadMolarMass, BadHeatOfFormation, BadAssignedTemperature };
    std::unique_ptr<thermo::Species> species;
    Failure failure = None;
    int intervalRow = -1; // the refused interval row, from 0
    double molarMass = 0; // g/mol, given or of the formula; refused as BadMolarMass
    double heatOfFormation = 0; // J/mol; refused as BadHeatOfFormation
    double assignedTemperature = 0; // K; refused as BadAssignedTemperature
};

// Builds the species of the form. `existing` is the species of that name in
// the database (null for a new one): the new species starts as its copy, so
// what the form does not hold (transport data, reference code, the tables the
// form leaves alone) is kept.
SpeciesBuild buildSpecies(const SpeciesForm& form, const thermo::Species* existing);
