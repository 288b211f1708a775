#pragma once

// The cells of the altitude and throttled performance tables and the
// placement of the altitude plot markers, as plain functions: the page only
// puts what they return into its models and charts. Velocities come from the
// performance library's ambient formulas; here they are only converted and
// written with the tables' decimals.

#include <QString>
#include <QStringList>
#include <QVector>

class QAbstractItemModel;

class AltitudePerformance;
namespace performance {
class TheoreticalPerformance;
namespace equilibrium {
class NozzleSectionConditions;
}
} // namespace performance

namespace ambient {

// Effective exhaust velocities (m/s) of one engine at sea level (with the
// flow separated when the analysis found the separated section), at optimum
// expansion and in vacuum, the vacuum impulse times eta.
struct Velocities {
    double seaLevel = 0;
    double optimum = 0;
    double vacuum = 0;
};
Velocities engineVelocities(const performance::TheoreticalPerformance& analysis, double eta);

// Altitude in km (SI) or mi of an ambient pressure in Pa, from the standard
// atmosphere.
double displayAltitude(double pa, bool SI);
// An ambient pressure in Pa as atm (SI) or psi.
double displayAmbientPressure(double pa, bool SI);

// The cells of a table row: the texts the table shows and, for the
// exports, the number behind each (NaN beside a word).
struct RowCells {
    QStringList texts;
    QVector<double> numbers;

    void add(double value, int decimals);
    void add(const QString& word);
};

// The cell of a value that is no thrust (performance::isThrust: the nozzle
// cannot exhaust against that ambient pressure), as the console and the
// performance tables print it.
QString noThrustText();

// Columns 0-5 of an altitude row: altitude, ambient pressure, c, Is, c/c*,
// thrust (`notAvailable` when mdot is not positive); c with the flow
// separated where the point has its separated section, and the last four
// noThrustText() where c is no thrust. `exit` is the nozzle exit of the
// analysis the point belongs to.
RowCells altitudeCells(const AltitudePerformance& point,
                          const performance::equilibrium::NozzleSectionConditions& exit, double eta, double cstar,
                          double mdot, bool SI, const QString& notAvailable);

// Columns 0-10 of a throttled row: R, chamber pressure (pc in Pa, shown in
// MPa or psi), then c, Is and thrust at sea level, optimum expansion and in
// vacuum; the three cells of a condition noThrustText() where its c is no
// thrust.
RowCells throttlingCells(double throttleValue, double pc, const Velocities& c, double mdot, bool SI,
                            const QString& notAvailable);

// The points of a plotted table column against column 0, leaving out the
// rows whose cell holds no number (no thrust, no engine size); y divided by
// scale.
void columnSamples(const QAbstractItemModel& model, int column, double scale, QVector<double>& x,
                   QVector<double>& y);

// "Thrust, kN" -> "Thrust [kN]": a header's trailing unit in brackets.
QString unitInBrackets(const QString& header);
// "Thrust (SL), kN" -> "Thrust  [kN]": the first parenthesised part
// removed, then the unit in brackets.
QString throttleAxisTitle(const QString& header);

// One vertical marker of the altitude plots: where it stands (altitude in
// km or mi) and the altitude and pressure (atm or psi) its label shows.
struct AltitudeMarker {
    bool shown = false;
    double altitude = 0;
    double pressure = 0;
};
// The flow-separation marker at the critical ambient pressure pcrit (Pa)
// and the optimum-expansion marker at the exit pressure pe (Pa), each only
// when its pressure lies within the table's ambient pressures (first and
// last point, atm, either order); separation only at or below 1 atm.
AltitudeMarker separationMarker(double firstAtm, double lastAtm, double pcrit, bool SI);
AltitudeMarker optimumExpansionMarker(double firstAtm, double lastAtm, double pe, bool SI);

} // namespace ambient
