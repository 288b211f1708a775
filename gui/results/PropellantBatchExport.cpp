// The propellant page's results read back: fixed-width text, HTML, the
// clipboard copies and the plots against a mass fraction or the ratio.
#include "PropellantBatch.h"

#include "BatchParam.h"
#include "BatchPropellantComponent.h"
#include "FixedWidth.h"
#include "PlotDialog.h"
#include "PlotStyles.h"
#include "Prompter.h"
#include "ResultsModel.h"

#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QRegularExpression>
#include <QTreeView>

#include <algorithm>
#include <numeric>

#include <qwt_plot_curve.h>
#include <qwt_symbol.h>

namespace {

// Column 1 (species and fractions) is wider than the others.
constexpr int speciesColumn = 1;
int fieldWidth(int column)
{
    return column == speciesColumn ? 31 : 11;
}

QString rule(int columns, QChar c)
{
    QString line = QStringLiteral("#");
    for (int k = 0; k < columns; ++k) line += QString(fieldWidth(k), c);
    return line + fixedwidth::eol();
}

// "Ratio, O/F" -> "Ratio [O/F]".
QString axisTitle(QString header)
{
    return header.replace(QRegularExpression(QStringLiteral(", (.*)$")), QStringLiteral(" [\\1]"));
}

} // namespace

bool PropellantBatch::hasResults()
{
    return resultsModel->rowCount() > 0;
}

void PropellantBatch::toText(QString& out, bool selectedOnly)
{
    const ResultsModel& model = *resultsModel;
    const int columns = model.columnCount();
    QList<int> rows;
    if (selectedOnly) {
        for (const QModelIndex& index : controls.view->selectionModel()->selectedIndexes())
            if (index.column() == 0) rows << index.row();
    } else {
        for (int r = 0; r < model.rowCount(); ++r) rows << r;
    }
    const QString eol = fixedwidth::eol();
    // Each column as wide as its header or its widest cell, at least its
    // field: nothing is cut. The cells as they stand (4 decimals, or the
    // word of a case that failed).
    QVector<int> widths(columns);
    for (int c = 0; c < columns; ++c) {
        widths[c] = std::max(fieldWidth(c) - 1, fixedwidth::length(model.headerData(c, Qt::Horizontal).toString()));
        for (int r : rows) widths[c] = std::max(widths[c], fixedwidth::length(model.index(r, c).data().toString().trimmed()));
    }
    out += rule(columns, QLatin1Char('*'));
    out += QStringLiteral("# ") + tr("Results of propellant analysis") + eol;
    if (!rows.isEmpty()) {
        const QString dashes = rule(columns, QLatin1Char('-'));
        out += dashes + QStringLiteral("#");
        for (int c = 0; c < columns; ++c)
            out += fixedwidth::text(model.headerData(c, Qt::Horizontal).toString(), widths[c]) + QLatin1Char(' ');
        out += eol + dashes;
    }
    for (int r : rows) {
        for (int c = 0; c < columns; ++c)
            out += fixedwidth::text(model.index(r, c).data().toString().trimmed(), widths[c]) + QLatin1Char(' ');
        out += eol;
    }
    out += rule(columns, QLatin1Char('*'));
}

void PropellantBatch::toHtml(QString& out)
{
    const ResultsModel& model = *resultsModel;
    const QString cellStyle = QStringLiteral(" align=\"right\" style=\"padding-right:2px; padding-top:4px;\">");
    out += QStringLiteral("<p style=\"margin.top:10px;\"><b><u>") + tr("Results of propellant analysis") +
           QStringLiteral("</u></b><table width=\"100%\"><thead><tr>");
    for (int c = 0; c < model.columnCount(); ++c)
        out += QStringLiteral("<th") + cellStyle + model.headerData(c, Qt::Horizontal).toString().toHtmlEscaped() +
               QStringLiteral("</th>");
    out += QStringLiteral("</tr></thead>");
    for (int r = 0; r < model.rowCount(); ++r) {
        out += QStringLiteral("<tr>");
        for (int c = 0; c < model.columnCount(); ++c)
            out += QStringLiteral("<td") + cellStyle + model.index(r, c).data().toString().toHtmlEscaped() +
                   QStringLiteral("</td>");
        out += QStringLiteral("</tr>");
    }
    out += QStringLiteral("</table></p>");
}

void PropellantBatch::resultsViewCopyAll()
{
    QString text;
    toText(text, false);
    QApplication::clipboard()->setText(text);
}

void PropellantBatch::resultsViewCopySelected()
{
    QString text;
    toText(text, true);
    QApplication::clipboard()->setText(text);
}

void PropellantBatch::plotQuantity(BatchParam* row, Quantity quantity)
{
    switch (quantity) {
    case SpecificImpulse: plotResults(row, 9, 10); break;
    case ChamberTemperature: plotResults(row, 4, -1); break;
    case CharacteristicVelocity: plotResults(row, 8, -1); break;
    case ThrustCoefficient: plotResults(row, 11, 12); break;
    }
}

void PropellantBatch::plotResults(QObject* row, int column, int secondColumn)
{
    const QString pageTitle = tr("Propellant Analysis");
    if (!hasResults()) {
        prompter().warning(this, pageTitle, tr("Results not available!"));
        return;
    }
    const auto* species = qobject_cast<BatchPropellantComponent*>(row);
    const int ordinal = species ? species->ordinal() : 0;
    const QString base = species ? tr("Propellant Composition") : tr("Component Ratio");
    // A run that varied no species has no mass fractions to plot against.
    if (species && std::accumulate(speciesCaseCounts.begin(), speciesCaseCounts.end(), 0) == 0) {
        prompter().warning(this, pageTitle, tr("Results not available!"));
        return;
    }

    QString quantity, yTitle;
    QStringList names;
    QList<int> columns;
    switch (column) {
    case 9:
    case 11:
        quantity = column == 9 ? tr("Specific Impulse") : tr("Thrust Coefficient");
        yTitle = column == 9 ? tr("Is [s]") : QStringLiteral("Cf");
        names << tr("Optimum expansion") << tr("Vacuum");
        columns << column << secondColumn;
        break;
    case 4:
        quantity = tr("Chamber Temperature");
        yTitle = rowOptions.SI ? tr("Tc [K]") : tr("Tc [R]");
        names << QStringLiteral("Tc");
        columns << 4;
        break;
    case 8:
        quantity = tr("Characteristic Velocity");
        yTitle = rowOptions.SI ? tr("c* [m/s]") : tr("c* [ft/s]");
        names << QStringLiteral("c*");
        columns << 8;
        break;
    default:
        return;
    }

    QList<QwtPlotCurve*> curves;
    QString xTitle;
    for (int set = 0; set < names.size(); ++set) {
        QList<QwtPlotCurve*> setCurves;
        const QString title = makeCurves(names[set], columns[set], setCurves, ordinal);
        if (set == 0) xTitle = title;
        for (int k = 0; k < setCurves.size(); ++k) {
            QPen pen{QColor(plotCurveColors[k % plotCurveColorCount])};
            pen.setWidth(1);
            pen.setCapStyle(Qt::SquareCap);
            pen.setJoinStyle(Qt::BevelJoin);
            pen.setStyle(set == 0 ? Qt::SolidLine : Qt::DashLine);
            setCurves[k]->setPen(pen);
            setCurves[k]->setSymbol(
                new QwtSymbol(plotCurveSymbols[k % plotCurveSymbolCount], QBrush(Qt::white), pen, QSize(10, 10)));
        }
        curves += setCurves;
    }
    PlotDialog dialog(tr("%1 vs. %2").arg(quantity, base), axisTitle(xTitle), tr("%1").arg(yTitle), curves);
    prompter().exec(&dialog);
}

QString PropellantBatch::makeCurves(const QString& name, int column, QList<QwtPlotCurve*>& curves, int ordinal) const
{
    const ResultsModel& model = *resultsModel;
    const int n = model.rowCount();
    const auto cell = [&](int row, int c) { return model.index(row, c).data().toString(); };
    const auto value = [&](int row, int c) {
        double v = 0;
        fixedwidth::readNumber(cell(row, c), v);
        return v;
    };
    const auto addCurve = [&](const QString& title, const std::vector<int>& rows, auto x) {
        QVector<double> xs, ys;
        for (int row : rows) {
            if (row >= n || cell(row, 3) == rowOptions.failed) continue;
            xs << x(row);
            ys << value(row, column);
        }
        auto* curve = new QwtPlotCurve(title);
        curve->setSamples(xs, ys);
        curve->setRenderHint(QwtPlotItem::RenderAntialiased, true);
        curves << curve;
    };
    const QString ratioHeader = model.headerData(0, Qt::Horizontal).toString();
    // The run's own values, not the cells: only an optimum ratio is read
    // back, as the case found it.
    const auto ratioOf = [&](int row) {
        if (runOptimized) return value(row, 0);
        return row < static_cast<int>(runCases.size()) ? runCases[row].ratio : value(row, 0);
    };

    if (ordinal > 0) {
        const auto groups = batch::compositionCurveRows(n, speciesCaseCounts, ordinal);
        for (const auto& rows : groups) {
            QString title = name;
            if (ratioCount > 1 && !rows.empty())
                title += QStringLiteral(" (") + tr("%1=%2").arg(ratioHeader, cell(rows.front(), 0)) +
                         QStringLiteral(")");
            addCurve(title, rows, [&](int row) { return runCases[row].massFraction; });
        }
        const int first = std::accumulate(speciesCaseCounts.begin(), speciesCaseCounts.begin() + ordinal - 1, 0);
        if (first < static_cast<int>(runCases.size()) && speciesCaseCounts[ordinal - 1] > 0)
            return QString::fromStdString(runCases[first].species) + QStringLiteral(", ") + tr("mass fraction");
        return tr("mass fraction");
    }

    const QString speciesHeader = model.headerData(1, Qt::Horizontal).toString();
    for (const auto& rows : batch::ratioCurveRows(n, ratioCount, speciesCaseCounts)) {
        QString title = name;
        if (ratioCount != 1 && !rows.empty()) title += tr(" %1=%2").arg(speciesHeader, cell(rows.front(), 1));
        addCurve(title, rows, ratioOf);
    }
    return ratioHeader;
}

void PropellantBatch::print()
{
    printResults(QString());
}

void PropellantBatch::save()
{
    saveResults();
}
