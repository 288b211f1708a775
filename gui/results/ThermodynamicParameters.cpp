#include "ThermodynamicParameters.h"

#include "ResultsModel.h"

#include "input/Length.h"
#include "input/MassFlux.h"
#include "input/Pressure.h"
#include "input/Temperature.h"
#include "input/ThermalConductivity.h"

#include <QCoreApplication>

#include <cmath>

namespace {

using namespace thermo::input;

const char* const CONTEXT = "ThermodynamicParameters";

// U.S. customary units of the energy and heat-capacity rows.
constexpr double JOULES_PER_BTU_LBM = 2326.0;             // J/kg
constexpr double JOULES_PER_BTU_LBM_R = 4186.8;           // J/(kg K)
constexpr double KG_M3_PER_LBM_FT3 = 16.018463373960138;  // kg/m3
constexpr double PA_S_PER_LB_FT_S = 1.4881639435695537;   // kg/(m s)

enum Conversion { NONE, PRESSURE, TEMPERATURE, KJ_PER_KG, KJ_PER_KG_K, DENSITY, VELOCITY, MASS_FLUX, VISCOSITY,
                  CONDUCTIVITY };

struct RowSpec {
    const char* name;
    const char* siUnit;
    const char* usUnit;
    Conversion conversion;
    char format;
};

// In the order of ThermodynamicParameters::Row.
const RowSpec ROWS[ThermodynamicParameters::ROW_COUNT] = {
    {QT_TRANSLATE_NOOP("ThermodynamicParameters", "Pressure"), "MPa", "psi", PRESSURE, 'f'},
    {QT_TRANSLATE_NOOP("ThermodynamicParameters", "Temperature"), "K", "R", TEMPERATURE, 'f'},
    {QT_TRANSLATE_NOOP("ThermodynamicParameters", "Enthalpy"), "kJ/kg", "Btu/lbm", KJ_PER_KG, 'f'},
    {QT_TRANSLATE_NOOP("ThermodynamicParameters", "Entropy"), "kJ/(kg·K)", "Btu/(lbm·R)", KJ_PER_KG_K, 'f'},
    {QT_TRANSLATE_NOOP("ThermodynamicParameters", "Internal energy"), "kJ/kg", "Btu/lbm", KJ_PER_KG, 'f'},
    {QT_TRANSLATE_NOOP("ThermodynamicParameters", "Specific heat (p=const)"), "kJ/(kg·K)", "Btu/(lbm·R)",
     KJ_PER_KG_K, 'f'},
    {QT_TRANSLATE_NOOP("ThermodynamicParameters", "Specific heat (V=const)"), "kJ/(kg·K)", "Btu/(lbm·R)",
     KJ_PER_KG_K, 'f'},
    {QT_TRANSLATE_NOOP("ThermodynamicParameters", "Gamma"), "", "", NONE, 'f'},
    {QT_TRANSLATE_NOOP("ThermodynamicParameters", "Isentropic exponent"), "", "", NONE, 'f'},
    {QT_TRANSLATE_NOOP("ThermodynamicParameters", "Gas constant"), "kJ/(kg·K)", "Btu/(lbm·R)", KJ_PER_KG_K,
     'f'},
    {QT_TRANSLATE_NOOP("ThermodynamicParameters", "Molecular weight (M)"), "", "", NONE, 'f'},
    {QT_TRANSLATE_NOOP("ThermodynamicParameters", "Molecular weight (MW)"), "", "", NONE, 'g'},
    {QT_TRANSLATE_NOOP("ThermodynamicParameters", "Density"), "kg/m³", "lbm/ft³", DENSITY, 'f'},
    {QT_TRANSLATE_NOOP("ThermodynamicParameters", "Sonic velocity"), "m/s", "ft/s", VELOCITY, 'f'},
    {QT_TRANSLATE_NOOP("ThermodynamicParameters", "Velocity"), "m/s", "ft/s", VELOCITY, 'f'},
    {QT_TRANSLATE_NOOP("ThermodynamicParameters", "Mach number"), "", "", NONE, 'f'},
    {QT_TRANSLATE_NOOP("ThermodynamicParameters", "Area ratio"), "", "", NONE, 'f'},
    {QT_TRANSLATE_NOOP("ThermodynamicParameters", "Mass flux"), "kg/(m²·s)", "lbm/(ft²·s)", MASS_FLUX, 'f'},
    // Shown in SI only.
    {QT_TRANSLATE_NOOP("ThermodynamicParameters", "Mass flux (relative)"), "kg/(N·s)", "kg/(N·s)", NONE, 'f'},
    {QT_TRANSLATE_NOOP("ThermodynamicParameters", "Viscosity"), "kg/(m·s)", "lb/(ft·s)", VISCOSITY, 'g'},
    {QT_TRANSLATE_NOOP("ThermodynamicParameters", "Conductivity, frozen"), "W/(m·K)", "Btu/(hr·ft·R)",
     CONDUCTIVITY, 'g'},
    {QT_TRANSLATE_NOOP("ThermodynamicParameters", "Specific heat (p=const), frozen"), "kJ/(kg·K)", "Btu/(lbm·R)", KJ_PER_KG_K, 'g'},
    {QT_TRANSLATE_NOOP("ThermodynamicParameters", "Prandtl number, frozen"), "", "", NONE, 'g'},
    {QT_TRANSLATE_NOOP("ThermodynamicParameters", "Conductivity, effective"), "W/(m·K)", "Btu/(hr·ft·R)",
     CONDUCTIVITY, 'g'},
    {QT_TRANSLATE_NOOP("ThermodynamicParameters", "Specific heat (p=const), effective"), "kJ/(kg·K)",
     "Btu/(lbm·R)", KJ_PER_KG_K, 'g'},
    {QT_TRANSLATE_NOOP("ThermodynamicParameters", "Prandtl number, effective"), "", "", NONE, 'g'},
};

// The unit texts, for lupdate.
[[maybe_unused]] const char* const TRANSLATED_UNITS[] = {
    QT_TRANSLATE_NOOP("ThermodynamicParameters", "MPa"),       QT_TRANSLATE_NOOP("ThermodynamicParameters", "psi"),
    QT_TRANSLATE_NOOP("ThermodynamicParameters", "K"),         QT_TRANSLATE_NOOP("ThermodynamicParameters", "R"),
    QT_TRANSLATE_NOOP("ThermodynamicParameters", "kJ/kg"),     QT_TRANSLATE_NOOP("ThermodynamicParameters", "Btu/lbm"),
    QT_TRANSLATE_NOOP("ThermodynamicParameters", "m/s"),       QT_TRANSLATE_NOOP("ThermodynamicParameters", "ft/s"),
    QT_TRANSLATE_NOOP("ThermodynamicParameters", "kJ/(kg·K)"), QT_TRANSLATE_NOOP("ThermodynamicParameters", "Btu/(lbm·R)"),
    QT_TRANSLATE_NOOP("ThermodynamicParameters", "W/(m·K)"),   QT_TRANSLATE_NOOP("ThermodynamicParameters", "Btu/(hr·ft·R)"),
    QT_TRANSLATE_NOOP("ThermodynamicParameters", "kg/(N·s)"),  QT_TRANSLATE_NOOP("ThermodynamicParameters", "kg/(m²·s)"),
    QT_TRANSLATE_NOOP("ThermodynamicParameters", "lbm/(ft²·s)"), QT_TRANSLATE_NOOP("ThermodynamicParameters", "kg/(m·s)"),
    QT_TRANSLATE_NOOP("ThermodynamicParameters", "lb/(ft·s)"), QT_TRANSLATE_NOOP("ThermodynamicParameters", "kg/m³"),
    QT_TRANSLATE_NOOP("ThermodynamicParameters", "lbm/ft³"),
};

double toUS(Conversion conversion, double x)
{
    switch (conversion) {
    case NONE: return x;
    case PRESSURE: return Pressure::convert(x, PressureUnits::MPa, PressureUnits::psi);
    case TEMPERATURE: return Temperature::convert(x, TemperatureUnits::K, TemperatureUnits::R);
    case KJ_PER_KG: return x * 1000.0 / JOULES_PER_BTU_LBM;
    case KJ_PER_KG_K: return x * 1000.0 / JOULES_PER_BTU_LBM_R;
    case DENSITY: return x / KG_M3_PER_LBM_FT3;
    case VELOCITY: return Length::convert(x, LengthUnits::m, LengthUnits::ft);
    case MASS_FLUX: return MassFlux::convert(x, MassFluxUnits::kg_m2s, MassFluxUnits::lbm_ft2s);
    case VISCOSITY: return x / PA_S_PER_LB_FT_S;
    // The unit Btu/(hr ft R) of the project's conductivities.
    case CONDUCTIVITY:
        return ThermalConductivity::convert(x, ThermalConductivityUnits::W_mK, ThermalConductivityUnits::Btu_hrftR);
    }
    return x;
}

} // namespace

ThermodynamicParameters::ThermodynamicParameters(const ResultsModel& model)
{
    for (int r = 0; r < ROW_COUNT; ++r) {
        model.emptyValues(rows[r]);
        numbers[r] = QVector<double>(rows[r].size(), std::nan(""));
    }
}

void ThermodynamicParameters::set(Row row, double value, int station, bool outputSI, int precision)
{
    const RowSpec& spec = ROWS[row];
    if (!outputSI) value = toUS(spec.conversion, value);
    QString text = QString::number(value, spec.format, precision);
    // The relative mass flux arrives multiplied by 1e4.
    if (row == RELATIVE_MASS_FLUX) text += QStringLiteral("e-04");
    setText(row, text, station);
    if (station >= 0 && station < numbers[row].size()) numbers[row][station] = row == RELATIVE_MASS_FLUX ? value * 1e-4 : value;
}

void ThermodynamicParameters::setText(Row row, const QString& text, int station)
{
    if (station < 0 || station >= rows[row].size()) return;
    rows[row][station] = text;
    numbers[row][station] = std::nan("");
}

QString ThermodynamicParameters::name(Row row)
{
    return QCoreApplication::translate(CONTEXT, ROWS[row].name);
}

QString ThermodynamicParameters::unit(Row row, bool outputSI)
{
    const RowSpec& spec = ROWS[row];
    const char* text = outputSI ? spec.siUnit : spec.usUnit;
    // Every unit in the language's one script ("кДж/(кг·К)" beside "кДж/кг").
    return *text ? QCoreApplication::translate(CONTEXT, text) : QString();
}

void ThermodynamicParameters::appendTo(ResultsModel& model, Row row, bool outputSI) const
{
    model.appendParameter(name(row), unit(row, outputSI), rows[row], numbers[row]);
}
