#include "PropellantSummary.h"

#include "input/Temperature.h"
#include "performance/TheoreticalPerformance.h"
#include "thermo/ChemicalFormula.h"
#include "thermo/Mixture.h"
#include "thermo/Propellant.h"
#include "thermo/Species.h"

#include <memory>

namespace {

void readComponents(thermo::Mixture& mixture, PropellantSummary& summary)
{
    mixture.checkFractions(false);
    for (unsigned i = 0; i < mixture.size(); ++i) {
        const thermo::_Species& component = mixture._getSpecies(int(i));
        summary.components.append({QString::fromStdString(component.getSpecies()->getName()), component.getT(),
                                   component.getG(), component.getR()});
    }
}

void readFormula(const thermo::ChemicalFormula& formula, PropellantSummary& summary)
{
    for (std::size_t i = 0; i < formula.size(); ++i)
        summary.formula.append({QString::fromStdString(thermo::ChemicalElement::getName(formula[i].getType())),
                                formula[i].getNumber()});
}

} // namespace

PropellantSummary summarizePropellant(performance::TheoreticalPerformance& analysis)
{
    using MixturePtr = std::unique_ptr<thermo::Mixture, void (*)(thermo::Mixture*)>;
    using FormulaPtr = std::unique_ptr<thermo::ChemicalFormula, void (*)(thermo::ChemicalFormula*)>;
    PropellantSummary summary;
    thermo::Propellant* propellant = analysis.getPropellant();
    thermo::Mixture* own = analysis.getMixture();
    if (own) {
        readComponents(*own, summary);
    } else if (propellant) {
        const MixturePtr mixture(propellant->getMixture(), thermo::deleteMixture);
        readComponents(*mixture, summary);
    }
    if (propellant) {
        const FormulaPtr formula(propellant->getFormula(), thermo::deleteChemicalFormula);
        readFormula(*formula, summary);
        summary.hasRatios = true;
        summary.ratio = propellant->getKm();
        summary.stoichiometricRatio = propellant->getKm0();
        summary.oxidizerExcess = propellant->getAlpha();
    } else if (own) {
        const FormulaPtr formula(own->copyFormula(), thermo::deleteChemicalFormula);
        readFormula(*formula, summary);
    }
    return summary;
}

double reportTemperature(double kelvin, bool SI)
{
    using thermo::input::Temperature;
    return SI ? kelvin : Temperature::convert(kelvin, thermo::input::TemperatureUnits::K,
                                              thermo::input::TemperatureUnits::F);
}
