#include "ResultsHtml.h"

#include "PropellantSummary.h"

#include <QAbstractItemModel>
#include <QCoreApplication>

namespace resultsHtml {

namespace {

QString number(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

const QString COMPONENT_CELL = QStringLiteral("<td align=\"right\" style=\"padding-right:4px; padding-top:4px;\">");
const QString COMPONENT_HEADER = QStringLiteral("<th align=\"right\" style=\"padding-right:4px; padding-top:4px;\">");
const QString LABEL_CELL = QStringLiteral("<tr><td align=\"right\" style=\"padding-left:2px; padding-top:4px;\">");
const QString VALUE_CELL = QStringLiteral("<td style=\"padding-left:2px; padding-top:4px;\">");
const QString RIGHT_HEADER = QStringLiteral("<th align=\"right\" style=\"padding-right:2px; padding-top:4px;\">");
const QString RIGHT_CELL = QStringLiteral("<td align=\"right\" style=\"padding-right:2px; padding-top:4px;\">");

QString headerText(const QAbstractItemModel& model, int column)
{
    return escape(model.headerData(column, Qt::Horizontal).toString());
}

QString cellText(const QAbstractItemModel& model, int row, int column)
{
    return escape(model.index(row, column).data().toString());
}

} // namespace

QString escape(const QString& text)
{
    return text.toHtmlEscaped();
}

void propellant(QString& out, const PropellantSummary& propellant, bool SI)
{
    out += "<br><p style=\"margin.top:10px;\"><b><u>" + QCoreApplication::translate("ThermoPerformance", "Propellant Definition") + "</u></b>";
    out += "<table>";
    out += "<thead><tr>" + COMPONENT_HEADER + QCoreApplication::translate("ThermoPerformance", "Component");
    for (const QString& title : {SI ? QCoreApplication::translate("ThermoPerformance", "Temperature (K)") : QCoreApplication::translate("ThermoPerformance", "Temperature (F)"), QCoreApplication::translate("ThermoPerformance", "Mass fraction"),
                                 QCoreApplication::translate("ThermoPerformance", "Mole fraction")})
        out += "</th>" + COMPONENT_HEADER + title;
    out += "</th></tr></thead>";
    double mass = 0;
    double mole = 0;
    for (const PropellantSummary::Component& c : propellant.components) {
        out += "<tr>" + COMPONENT_CELL + escape(c.name);
        for (double value : {reportTemperature(c.temperature, SI), c.massFraction, c.moleFraction})
            out += "</td>" + COMPONENT_CELL + number(value, 2);
        out += "</td></tr>";
        mass += c.massFraction;
        mole += c.moleFraction;
    }
    out += "<tr><td colspan=\"2\" align=\"right\" style=\"padding-right:4px; padding-top:4px;\">Total</td>" +
           COMPONENT_CELL + number(mass, 2) + "</td>" + COMPONENT_CELL + number(mole, 2) + "</td></tr>";
    out += "</table>";

    out += "<table>" + LABEL_CELL + QCoreApplication::translate("ThermoPerformance", "Exploded propellant formula") + ":</td>" + VALUE_CELL;
    for (const PropellantSummary::Element& e : propellant.formula)
        out += escape(e.symbol) + "<sub>" + number(e.atoms, 3) + "</sub> ";
    out += "</td></tr>";
    if (propellant.hasRatios) {
        const auto row = [&](const QString& label, double value, const QString& ending) {
            out += LABEL_CELL + label + " = </td>" + VALUE_CELL + number(value, 3) + ending;
        };
        row(QCoreApplication::translate("ThermoPerformance", "O/F"), propellant.ratio, "</td></tr>");
        row(QCoreApplication::translate("ThermoPerformance", "O/F<sup>0</sup>"), propellant.stoichiometricRatio, " (" + QCoreApplication::translate("ThermoPerformance", "stoichiometric") + ")</td></tr>");
        row(QCoreApplication::translate("ThermoPerformance", "&alpha;<sub>ox</sub>"), propellant.oxidizerExcess,
            " (" + QCoreApplication::translate("ThermoPerformance", "oxidizer excess coefficient") + ")</td></tr>");
    }
    out += "</table></p>";
}

void table(QString& out, const QAbstractItemModel& model, const QString& title, bool breakHeaderLines)
{
    const int columns = model.columnCount();
    const auto opening = [columns](int column, bool header) -> QString {
        if (column == 0)
            return header ? "<th align=\"left\" style=\"padding-left:2px; padding-top:4px;\">"
                          : "<td align=\"left\" style=\"padding-left:2px; padding-top:4px;\">";
        if (column == columns - 1)
            return header ? "<th align=\"center\" style=\"padding-top:4px;\">"
                          : "<td align=\"center\" style=\"padding-top:4px;\">";
        return header ? RIGHT_HEADER : RIGHT_CELL;
    };
    out += "<br><p style=\"margin.top:10px;\"><b><u>" + title + "</u></b>" + "<table width=\"100%\">";
    for (int row = 0; row < model.rowCount(); ++row) {
        if (row == 0) {
            out += "<thead><tr>";
            for (int c = 0; c < columns; ++c) {
                QString text = headerText(model, c);
                if (breakHeaderLines) text.replace('\n', "<br>");
                out += opening(c, true) + text + "</th>";
            }
            out += "</tr></thead>";
        }
        out += "<tr>";
        for (int c = 0; c < columns; ++c) out += opening(c, false) + cellText(model, row, c) + "</td>";
        out += "</tr>";
    }
    out += "</table></p>";
}

void ambientTable(QString& out, const QAbstractItemModel& model, const QString& title)
{
    if (model.rowCount() == 0) return;
    const int columns = model.columnCount();
    out += "<p style=\"margin.top:10px;\"><b><u>" + title + "</u></b>" + "<table width=\"100%\">";
    out += "<thead><tr>";
    for (int c = 0; c < columns; ++c) out += RIGHT_HEADER + headerText(model, c) + "</th>";
    out += "</tr></thead>";
    for (int row = 0; row < model.rowCount(); ++row) {
        out += "<tr>";
        for (int c = 0; c < columns; ++c) out += RIGHT_CELL + cellText(model, row, c) + "</td>";
        out += "</tr>";
    }
    out += "</table></p>";
}

} // namespace resultsHtml
