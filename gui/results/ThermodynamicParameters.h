#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class ResultsModel;

// The rows of the thermodynamic properties table, collected station by
// station and appended row by row. Each formatter converts one station's
// value from its SI display unit (MPa, K, kJ/kg, kJ/(kg·K), kg/m³, m/s,
// kg/(m²·s), kg/(m·s), W/(m·K)) into U.S. customary units when outputSI is
// false and writes it, formatted, at the station's value position (column
// position + 1 of the table).
class ThermodynamicParameters {
public:
    // The rows in the order the table shows them.
    enum Row {
        PRESSURE,
        TEMPERATURE,
        ENTHALPY,
        ENTROPY,
        INTERNAL_ENERGY,
        CP,
        CV,
        GAMMA,
        ISENTROPIC_EXPONENT,
        GAS_CONSTANT,
        M,
        MW,
        DENSITY,
        SONIC_VELOCITY,
        VELOCITY,
        MACH,
        AREA_RATIO,
        MASS_FLUX,
        RELATIVE_MASS_FLUX,
        VISCOSITY,
        CONDUCTIVITY_FROZEN,
        CP_FROZEN,
        PRANDTL_FROZEN,
        CONDUCTIVITY_EFFECTIVE,
        CP_EFFECTIVE,
        PRANDTL_EFFECTIVE,
        ROW_COUNT
    };

    // One empty text per value column of the table, in every row.
    explicit ThermodynamicParameters(const ResultsModel& model);
    virtual ~ThermodynamicParameters() = default;

    // Converts, formats and stores one value: fixed or general notation as
    // the row asks, precision decimals (fixed) or significant digits
    // (general); the relative mass flux gets "e-04" appended.
    void set(Row row, double value, int station, bool outputSI, int precision);
    // A ready text ("infinity" in the area-ratio row), with no number.
    void setText(Row row, const QString& text, int station);

    void setPressure(double v, int s, bool si, int p) { set(PRESSURE, v, s, si, p); }
    void setTemperature(double v, int s, bool si, int p) { set(TEMPERATURE, v, s, si, p); }
    void setEnthalpy(double v, int s, bool si, int p) { set(ENTHALPY, v, s, si, p); }
    void setEntropy(double v, int s, bool si, int p) { set(ENTROPY, v, s, si, p); }
    void setInternalEnergy(double v, int s, bool si, int p) { set(INTERNAL_ENERGY, v, s, si, p); }
    void setCp(double v, int s, bool si, int p) { set(CP, v, s, si, p); }
    void setCv(double v, int s, bool si, int p) { set(CV, v, s, si, p); }
    void setGasConstant(double v, int s, bool si, int p) { set(GAS_CONSTANT, v, s, si, p); }
    void setM(double v, int s, bool si, int p) { set(M, v, s, si, p); }
    void setMW(double v, int s, bool si, int p) { set(MW, v, s, si, p); }
    void setGamma(double v, int s, bool si, int p) { set(GAMMA, v, s, si, p); }
    void setIsentropicExponent(double v, int s, bool si, int p) { set(ISENTROPIC_EXPONENT, v, s, si, p); }
    void setDensity(double v, int s, bool si, int p) { set(DENSITY, v, s, si, p); }
    void setSonicVelocity(double v, int s, bool si, int p) { set(SONIC_VELOCITY, v, s, si, p); }
    void setVelocity(double v, int s, bool si, int p) { set(VELOCITY, v, s, si, p); }
    void setMach(double v, int s, bool si, int p) { set(MACH, v, s, si, p); }
    void setAreaRatio(double v, int s, bool si, int p) { set(AREA_RATIO, v, s, si, p); }
    void setAreaRatio(const QString& text, int s) { setText(AREA_RATIO, text, s); }
    void setMassFlux(double v, int s, bool si, int p) { set(MASS_FLUX, v, s, si, p); }
    void setRelativeMassFlux(double v, int s, bool si, int p) { set(RELATIVE_MASS_FLUX, v, s, si, p); }
    void setViscosity(double v, int s, bool si, int p) { set(VISCOSITY, v, s, si, p); }
    void setConductivityFrozen(double v, int s, bool si, int p) { set(CONDUCTIVITY_FROZEN, v, s, si, p); }
    void setCpFrozen(double v, int s, bool si, int p) { set(CP_FROZEN, v, s, si, p); }
    void setPrandtlFrozen(double v, int s, bool si, int p) { set(PRANDTL_FROZEN, v, s, si, p); }
    void setConductivityEffective(double v, int s, bool si, int p) { set(CONDUCTIVITY_EFFECTIVE, v, s, si, p); }
    void setCpEffective(double v, int s, bool si, int p) { set(CP_EFFECTIVE, v, s, si, p); }
    void setPrandtlEffective(double v, int s, bool si, int p) { set(PRANDTL_EFFECTIVE, v, s, si, p); }

    const QStringList& values(Row row) const { return rows[row]; }
    // The row's name and unit text, translated where the catalogue says.
    static QString name(Row row);
    static QString unit(Row row, bool outputSI);
    // Appends the row to the table.
    void appendTo(ResultsModel& model, Row row, bool outputSI) const;

private:
    QStringList rows[ROW_COUNT];
    // The numbers the texts show rounded (NaN beside a ready text).
    QVector<double> numbers[ROW_COUNT];
};
