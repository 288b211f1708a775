#include "PropellantForm.h"

#include "input/Component.h"
#include "input/Propellant.h"

#include <cmath>
#include <functional>

using namespace thermo::input;

namespace {

void readList(std::vector<PropellantForm::Row>& rows, std::size_t n,
              const std::function<const Component&(std::size_t)>& component)
{
    for (std::size_t i = 0; i < n; ++i) {
        const Component& c = component(i);
        PropellantForm::Row row;
        row.name = c.getName();
        row.massFraction = c.getMf();
        row.temperature = c.getT(false);
        row.temperatureUnit = c.getTUnit();
        row.pressure = c.getP(false);
        row.pressureUnit = c.getPUnit();
        rows.push_back(row);
    }
}

struct ListTexts {
    const char* noRow;
    const char* noFraction;
    const char* badFraction;
    const char* badSum;
};

QString checkList(const std::vector<PropellantForm::Row>& rows, const ListTexts& texts)
{
    if (rows.empty()) return PropellantForm::tr(texts.noRow);
    double sum = 0;
    for (const auto& row : rows) {
        const double m = row.massFraction;
        if (m == 0) return PropellantForm::tr(texts.noFraction);
        if (m < 0 || m > 1) return PropellantForm::tr(texts.badFraction).arg(QString::fromUtf8(row.name.c_str()));
        sum += m;
    }
    if (std::fabs(1 - sum) >= 1e-4) return PropellantForm::tr(texts.badSum).arg(sum);
    return QString();
}

Component* component(const PropellantForm::Row& row)
{
    return new Component(row.name.c_str(), row.massFraction, row.temperature, TemperatureUnits::UNITS(row.temperatureUnit),
                         row.pressure, PressureUnits::UNITS(row.pressureUnit));
}

} // namespace

PropellantForm PropellantForm::fromProject(const Propellant& p)
{
    PropellantForm form;
    form.monopropellant = p.getRatioType() == RatioUnits::mixture;
    if (form.monopropellant) {
        readList(form.oxidizer, p.getSpeciesListSize(), [&p](std::size_t i) -> const Component& { return p.getSpecies(i); });
        return form;
    }
    form.ratioKind = p.getRatioType();
    form.ratio = p.getRatio();
    readList(form.oxidizer, p.getOxidizerListSize(), [&p](std::size_t i) -> const Component& { return p.getOxidizer(i); });
    readList(form.fuel, p.getFuelListSize(), [&p](std::size_t i) -> const Component& { return p.getFuel(i); });
    return form;
}

QString PropellantForm::check() const
{
    if (monopropellant) {
        return checkList(oxidizer, {QT_TR_NOOP("Please specify at least one propellant component!"),
                                    QT_TR_NOOP("Please specify mass fraction (0...1) for all propellant components!"),
                                    QT_TR_NOOP("Invalid mass fraction of component %1"),
                                    QT_TR_NOOP("Invalid sum of all the mass fractions in propellant: %1")});
    }
    if (ratioKind != 2 && ratio == 0) return tr("Please specify components ratio!");
    const QString problem =
        checkList(oxidizer, {QT_TR_NOOP("Please specify at least one oxidizer component!"),
                             QT_TR_NOOP("Please specify mass fraction (0...1) for all oxidizer components!"),
                             QT_TR_NOOP("Invalid mass fraction of oxidizer component %1"),
                             QT_TR_NOOP("Invalid sum of all the mass fractions in oxidizer: %1")});
    if (!problem.isEmpty()) return problem;
    return checkList(fuel, {QT_TR_NOOP("Please specify at least one fuel component!"),
                            QT_TR_NOOP("Please specify mass fraction (0...1) for all fuel components!"),
                            QT_TR_NOOP("Invalid mass fraction of fuel component %1"),
                            QT_TR_NOOP("Invalid sum of all the mass fractions in fuel: %1")});
}

void PropellantForm::applyTo(Propellant& p) const
{
    p.reset();
    if (monopropellant) {
        p.setRatio(0, RatioUnits::mixture);
        for (const auto& row : oxidizer) p.addSpecies(component(row));
        return;
    }
    p.setRatio(ratio, RatioUnits::UNITS(ratioKind));
    for (const auto& row : oxidizer) p.addOxidizer(component(row));
    for (const auto& row : fuel) p.addFuel(component(row));
}
