#include "SelectorMappings.h"

#include "input/Exception.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QIcon>
#include <QString>

#include <cstring>

using thermo::input::PressureUnits;
using thermo::input::RotationalSpeedUnits;
using thermo::input::TemperatureUnits;
using thermo::input::VelocityUnits;

const char* const ratioTypeItems[3] = {QT_TRANSLATE_NOOP("SelectorMappings", "O/F"),
                                       QT_TRANSLATE_NOOP("SelectorMappings", "α"),
                                       QT_TRANSLATE_NOOP("SelectorMappings", "optimum")};
const char* const temperatureUnitItems[4] = {
    QT_TRANSLATE_NOOP("SelectorMappings", "K"), QT_TRANSLATE_NOOP("SelectorMappings", "C"),
    QT_TRANSLATE_NOOP("SelectorMappings", "F"), QT_TRANSLATE_NOOP("SelectorMappings", "R")};
const char* const pressureUnitItems[6] = {
    QT_TRANSLATE_NOOP("SelectorMappings", "MPa"),    QT_TRANSLATE_NOOP("SelectorMappings", "atm"),
    QT_TRANSLATE_NOOP("SelectorMappings", "kg/cm²"), QT_TRANSLATE_NOOP("SelectorMappings", "bar"),
    QT_TRANSLATE_NOOP("SelectorMappings", "psi"),    QT_TRANSLATE_NOOP("SelectorMappings", "Pa")};
const char* const massFluxUnitItems[2] = {QT_TRANSLATE_NOOP("SelectorMappings", "kg/(m²·s)"),
                                          QT_TRANSLATE_NOOP("SelectorMappings", "lbm/(ft²·s)")};
const char* const massFlowRateUnitItems[2] = {QT_TRANSLATE_NOOP("SelectorMappings", "kg/s"),
                                              QT_TRANSLATE_NOOP("SelectorMappings", "lbm/s")};
const char* const forceUnitItems[4] = {
    QT_TRANSLATE_NOOP("SelectorMappings", "kN"), QT_TRANSLATE_NOOP("SelectorMappings", "kg"),
    QT_TRANSLATE_NOOP("SelectorMappings", "lbf"), QT_TRANSLATE_NOOP("SelectorMappings", "N")};
const char* const lengthUnitItems[4] = {
    QT_TRANSLATE_NOOP("SelectorMappings", "mm"), QT_TRANSLATE_NOOP("SelectorMappings", "in"),
    QT_TRANSLATE_NOOP("SelectorMappings", "ft"), QT_TRANSLATE_NOOP("SelectorMappings", "m")};
const char* const pressurizationTypeItems[3] = {QT_TRANSLATE_NOOP("SelectorMappings", "by stored gas"),
                                                QT_TRANSLATE_NOOP("SelectorMappings", "by vaporized propellant"),
                                                QT_TRANSLATE_NOOP("SelectorMappings", "by chemically generated gas")};
const char* const coolingTypeItems[3] = {QT_TRANSLATE_NOOP("SelectorMappings", "Radiation cooling"),
                                         QT_TRANSLATE_NOOP("SelectorMappings", "Regenerative cooling"),
                                         QT_TRANSLATE_NOOP("SelectorMappings", "Film cooling")};
const char* const jacketDesignItems[3] = {QT_TRANSLATE_NOOP("SelectorMappings", "Coaxial shells"),
                                          QT_TRANSLATE_NOOP("SelectorMappings", "Tubular design"),
                                          QT_TRANSLATE_NOOP("SelectorMappings", "Channel wall design")};
// In code order: the index is the ThermalConductivity::UNITS code.
const char* const thermalConductivityUnitItems[3] = {QT_TRANSLATE_NOOP("SelectorMappings", "W/(m·K)"),
                                                     QT_TRANSLATE_NOOP("SelectorMappings", "Btu/(hr·ft·R)"),
                                                     QT_TRANSLATE_NOOP("SelectorMappings", "Btu/(s·in·R)")};
const char* const cycleTypeItems[3] = {QT_TRANSLATE_NOOP("SelectorMappings", "gas generator cycle"),
                                       QT_TRANSLATE_NOOP("SelectorMappings", "staged combustion cycle"),
                                       QT_TRANSLATE_NOOP("SelectorMappings", "full-flow staged combustion cycle")};
const char* const gasGeneratorTypeItems[2] = {QT_TRANSLATE_NOOP("SelectorMappings", "oxidizer rich"),
                                              QT_TRANSLATE_NOOP("SelectorMappings", "fuel rich")};
const char* const turbineConnectionItems[4] = {QT_TRANSLATE_NOOP("SelectorMappings", "serial flow, auto order"),
                                               QT_TRANSLATE_NOOP("SelectorMappings", "serial flow, turbine->ox->fuel"),
                                               QT_TRANSLATE_NOOP("SelectorMappings", "serial flow, turbine->fuel->ox"),
                                               QT_TRANSLATE_NOOP("SelectorMappings", "parallel flow")};
const char* const velocityUnitItems[3] = {QT_TRANSLATE_NOOP("SelectorMappings", "m/s"),
                                          QT_TRANSLATE_NOOP("SelectorMappings", "in/s"),
                                          QT_TRANSLATE_NOOP("SelectorMappings", "ft/s")};
const char* const rotationalSpeedUnitItems[3] = {QT_TRANSLATE_NOOP("SelectorMappings", "rad/s"),
                                                 QT_TRANSLATE_NOOP("SelectorMappings", "rpm"),
                                                 QT_TRANSLATE_NOOP("SelectorMappings", "Hz")};
const char* const heatOfFormationUnitItems[6] = {
    QT_TRANSLATE_NOOP("SelectorMappings", "J/mol"),   QT_TRANSLATE_NOOP("SelectorMappings", "cal/mol"),
    QT_TRANSLATE_NOOP("SelectorMappings", "kJ/kg"),   QT_TRANSLATE_NOOP("SelectorMappings", "kcal/kg"),
    QT_TRANSLATE_NOOP("SelectorMappings", "Btu/lbm"), QT_TRANSLATE_NOOP("SelectorMappings", "kcal/lbm")};

QString selectorItemText(const char* item)
{
    return QCoreApplication::translate("SelectorMappings", item);
}

void addSelectorItems(QComboBox* selector, const char* const* items, int count)
{
    for (int i = 0; i < count; ++i) selector->addItem(QIcon(), selectorItemText(items[i]), QVariant());
}

namespace {

int inRange(int index, int last, unsigned code)
{
    if (index < 0 || index > last) throw thermo::input::Exception(code);
    return index;
}

// The codes of a list whose indexes are in code order up to `last`.
int knownOrFirst(int code, int last)
{
    return code >= 1 && code <= last ? code : 0;
}

} // namespace

int enumFromIndex0to1(int index) { return inRange(index, 1, 4); }
int enumFromIndex0to2(int index) { return inRange(index, 2, 4); }
int enumFromIndex0to3(int index) { return inRange(index, 3, 4); }
int enumFromIndex0to1Strict(int index) { return inRange(index, 1, 5); }
int enumFromIndex0to2Strict(int index) { return inRange(index, 2, 5); }
int enumFromIndex0to3Strict(int index) { return inRange(index, 3, 5); }

// pressureUnitItems lists kg/cm² third, between atm and bar.
PressureUnits::UNITS pressureUnitFromIndex(int index)
{
    static const PressureUnits::UNITS codes[6] = {PressureUnits::MPa, PressureUnits::atm, PressureUnits::kg_cm2,
                                                  PressureUnits::bar, PressureUnits::psi, PressureUnits::Pa};
    return codes[inRange(index, 5, 4)];
}

VelocityUnits::UNITS velocityUnitFromIndex(int index)
{
    static const VelocityUnits::UNITS codes[3] = {VelocityUnits::m_s, VelocityUnits::in_s, VelocityUnits::ft_s};
    return codes[inRange(index, 2, 5)];
}

RotationalSpeedUnits::UNITS rotationalSpeedUnitFromIndex(int index)
{
    static const RotationalSpeedUnits::UNITS codes[3] = {RotationalSpeedUnits::rad_s, RotationalSpeedUnits::rpm,
                                                         RotationalSpeedUnits::Hz};
    return codes[inRange(index, 2, 5)];
}

int indexFromEnum0to1(int code) { return knownOrFirst(code, 1); }
int indexFromEnum0to2(int code) { return knownOrFirst(code, 2); }
int indexFromEnum0to3(int code) { return knownOrFirst(code, 3); }
int temperatureUnitToIndex(int code) { return knownOrFirst(code, 3); }

int pressureUnitToIndex(int code)
{
    switch (code) {
    case PressureUnits::MPa: return 0;
    case PressureUnits::atm: return 1;
    case PressureUnits::kg_cm2: return 2;
    case PressureUnits::bar: return 3;
    case PressureUnits::psi: return 4;
    default: return 5; // Pa, as the conversions treat unknown codes
    }
}

int velocityUnitToIndex(int code)
{
    return code == VelocityUnits::in_s || code == VelocityUnits::ft_s ? code : 0;
}

int rotationalSpeedUnitToIndex(int code)
{
    switch (code) {
    case RotationalSpeedUnits::rpm: return 1;
    case RotationalSpeedUnits::Hz: return 2;
    default: return 0;
    }
}

namespace {

struct NamedCode {
    const char* name;
    int code;
};

template <std::size_t N>
int codeOfName(const NamedCode (&table)[N], const char* name)
{
    if (name)
        for (const NamedCode& entry : table)
            if (std::strcmp(entry.name, name) == 0) return entry.code;
    throw thermo::input::Exception(4);
}

} // namespace

TemperatureUnits::UNITS temperatureUnitFromName(const char* name)
{
    static const NamedCode table[] = {{"K", TemperatureUnits::K},
                                      {"C", TemperatureUnits::C},
                                      {"F", TemperatureUnits::F},
                                      {"R", TemperatureUnits::R}};
    return static_cast<TemperatureUnits::UNITS>(codeOfName(table, name));
}

PressureUnits::UNITS pressureUnitFromName(const char* name)
{
    static const NamedCode table[] = {{"MPa", PressureUnits::MPa},       {"atm", PressureUnits::atm},
                                      {"bar", PressureUnits::bar},       {"psi", PressureUnits::psi},
                                      {"psia", PressureUnits::psi},      {"Pa", PressureUnits::Pa},
                                      {"kg/cm2", PressureUnits::kg_cm2}, {"kg/cm\xc2\xb2", PressureUnits::kg_cm2},
                                      {"at", PressureUnits::kg_cm2}};
    return static_cast<PressureUnits::UNITS>(codeOfName(table, name));
}

int pressureUnitIndexFromName(const char* name)
{
    return pressureUnitToIndex(pressureUnitFromName(name));
}
