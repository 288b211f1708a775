#include "AmbientTables.h"

#include "AltitudePerformance.h"

#include "performance/AmbientPerformance.h"
#include "performance/StandardAtmosphere.h"
#include "performance/TheoreticalPerformance.h"
#include "performance/equilibrium/NozzleSectionConditions.h"
#include "thermo/Constants.h"

#include <QAbstractItemModel>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace ambient {

namespace {

using thermo::constants::g0;
using thermo::constants::p0;
using thermo::us::M_PER_FT;
using thermo::us::M_PER_MILE;
using thermo::us::N_PER_LBF;
using thermo::us::PA_PER_PSI;

QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

bool within(double value, double a, double b)
{
    return std::min(a, b) <= value && value <= std::max(a, b);
}

AltitudeMarker markerAt(double pa, bool SI)
{
    AltitudeMarker marker;
    marker.shown = true;
    marker.altitude = displayAltitude(pa, SI);
    marker.pressure = displayAmbientPressure(pa, SI);
    return marker;
}

} // namespace

Velocities engineVelocities(const performance::TheoreticalPerformance& analysis, double eta)
{
    const performance::equilibrium::NozzleSectionConditions& exit = *analysis.getExitSection();
    const performance::equilibrium::NozzleSectionConditions* separated = analysis.getOverExpansionSection();
    Velocities c;
    c.vacuum = performance::ambientExhaustVelocity(exit, 0.0, eta);
    c.optimum = performance::ambientExhaustVelocity(exit, exit.getP(), eta);
    c.seaLevel = separated ? performance::separatedExhaustVelocity(*separated, exit, p0, eta)
                           : performance::ambientExhaustVelocity(exit, p0, eta);
    return c;
}

double displayAltitude(double pa, bool SI)
{
    return StandardAtmosphere::getAltitudeForPressure(pa) / (SI ? 1000.0 : M_PER_MILE);
}

double displayAmbientPressure(double pa, bool SI)
{
    return SI ? pa / p0 : pa / PA_PER_PSI;
}

QString noThrustText()
{
    return QStringLiteral("n/a");
}

void RowCells::add(double value, int decimals)
{
    texts << fixed(value, decimals);
    numbers << value;
}

void RowCells::add(const QString& word)
{
    texts << word;
    numbers << std::nan("");
}

RowCells altitudeCells(const AltitudePerformance& point,
                       const performance::equilibrium::NozzleSectionConditions& exit, double eta, double cstar,
                       double mdot, bool SI, const QString& notAvailable)
{
    const double pa = point.ambientPressure * p0;
    const double c = point.separatedSection
                         ? performance::separatedExhaustVelocity(*point.separatedSection, exit, pa, eta)
                         : performance::ambientExhaustVelocity(*point.section, pa, eta);
    RowCells cells;
    cells.add(displayAltitude(pa, SI), 3);
    cells.add(displayAmbientPressure(pa, SI), 5);
    if (!performance::isThrust(c)) {
        for (int i = 0; i < 4; ++i) cells.add(noThrustText());
        return cells;
    }
    cells.add(SI ? c : c / M_PER_FT, 3);
    cells.add(c / g0, 3);
    cells.add(c / cstar, 4);
    if (mdot > 0) cells.add(SI ? c * mdot / 1000.0 : c * mdot / N_PER_LBF, 3);
    else cells.add(notAvailable);
    return cells;
}

RowCells throttlingCells(double throttleValue, double pc, const Velocities& c, double mdot, bool SI,
                         const QString& notAvailable)
{
    RowCells cells;
    cells.add(throttleValue, 4);
    cells.add(SI ? pc / 1e6 : pc / PA_PER_PSI, 2);
    for (double v : {c.seaLevel, c.optimum, c.vacuum}) {
        if (!performance::isThrust(v)) {
            for (int i = 0; i < 3; ++i) cells.add(noThrustText());
            continue;
        }
        cells.add(SI ? v : v / M_PER_FT, 3);
        cells.add(v / g0, 3);
        if (mdot > 0) cells.add(SI ? v * mdot / 1000.0 : v * mdot / N_PER_LBF, 3);
        else cells.add(notAvailable);
    }
    return cells;
}

void columnSamples(const QAbstractItemModel& model, int column, double scale, QVector<double>& x,
                   QVector<double>& y)
{
    for (int r = 0; r < model.rowCount(); ++r) {
        bool xNumber = false, yNumber = false;
        const double xr = model.index(r, 0).data().toString().toDouble(&xNumber);
        const double yr = model.index(r, column).data().toString().toDouble(&yNumber);
        if (!xNumber || !yNumber) continue;
        x << xr;
        y << yr / scale;
    }
}

QString unitInBrackets(const QString& header)
{
    QString title = header;
    return title.replace(QRegularExpression(", (.*)$"), " [\\1]");
}

QString throttleAxisTitle(const QString& header)
{
    QString title = header;
    // Greedy as the header has one parenthesised part.
    return unitInBrackets(title.replace(QRegularExpression("\\(.*\\)"), QString()));
}

AltitudeMarker separationMarker(double firstAtm, double lastAtm, double pcrit, bool SI)
{
    const double atm = pcrit / p0;
    if (atm > 1.0 || !within(atm, firstAtm, lastAtm)) return {};
    return markerAt(pcrit, SI);
}

AltitudeMarker optimumExpansionMarker(double firstAtm, double lastAtm, double pe, bool SI)
{
    if (!within(pe, firstAtm * p0, lastAtm * p0)) return {};
    return markerAt(pe, SI);
}

} // namespace ambient
