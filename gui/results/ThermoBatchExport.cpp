// The nested analysis page's results read back: fixed-width text, HTML and
// the plots of one result column against one grid parameter.
#include "ThermoBatch.h"

#include "FixedWidth.h"
#include "PlotDialog.h"
#include "PlotStyles.h"
#include "Prompter.h"
#include "ResultsModel.h"

#include <QItemSelectionModel>
#include <QPen>
#include <QRegularExpression>
#include <QTreeView>

#include <algorithm>

#include <qwt_plot_curve.h>
#include <qwt_symbol.h>

namespace {

// makeCurves looks in this column for the word of a failed case, so the number has to follow the
// order in which the results columns are set.
constexpr int densityColumn = 4;

// Reads the display role, so a number arrives as the formatted text the table shows, not at its
// full precision.
QString cell(const QAbstractItemModel& model, int row, int column)
{
    return model.data(model.index(row, column)).toString();
}

// Parses the shown text back into a number, which therefore has the table's rounding. x starts at
// 0 so that the return value is defined even where the text gives no number.
double value(const QAbstractItemModel& model, int row, int column)
{
    double x = 0;
    fixedwidth::readNumber(cell(model, row, column), x);
    return x;
}

} // namespace

// Any row counts, whatever its cells hold. plotResults asks this first and warns instead of
// opening an empty plot.
bool ThermoBatch::hasResults()
{
    return model->rowCount() > 0;
}

void ThermoBatch::toText(QString& out, bool selectedOnly)
{
    const QString& eol = fixedwidth::eol();
    const int columns = model->columnCount();
    QList<int> rowList;
    if (selectedOnly) {
        // The selection lists one index per selected cell; keeping those of column 0 gives a
        // selected row once. The list is not sorted, so the rows follow the selection and not
        // necessarily the grid order.
        for (const QModelIndex& index : controls.view->selectionModel()->selectedIndexes())
            if (index.column() == 0) rowList << index.row();
    } else {
        for (int r = 0; r < model->rowCount(); ++r) rowList << r;
    }
    // Twelve characters a column match the least column, 10 characters and a space on either side:
    // 3 columns give "#" and 36 stars. Wider columns run past these lines.
    const QString stars = "#" + QString("************").repeated(columns) + eol;
    const QString dashes = "#" + QString("------------").repeated(columns) + eol;
    // Each column as wide as its header or its widest cell, at least 10
    // characters: nothing is cut. The cells as they stand (4 decimals, or
    // the word of a case that failed).
    QVector<int> widths(columns, 10);
    for (int c = 0; c < columns; ++c) {
        widths[c] = std::max(widths[c], fixedwidth::length(model->headerData(c, Qt::Horizontal).toString()));
        // Measured on the trimmed text because the rows below print it trimmed; the two have to
        // agree for the columns to line up.
        for (int r : rowList) widths[c] = std::max(widths[c], fixedwidth::length(cell(*model, r, c).trimmed()));
    }
    out += stars;
    out += "# " + tr("Results of nested analysis") + eol;
    // With nothing selected the text is the title between two lines of stars, without column
    // headers.
    if (!rowList.isEmpty()) {
        out += dashes + "#";
        for (int c = 0; c < columns; ++c)
            out += " " + fixedwidth::text(model->headerData(c, Qt::Horizontal).toString(), widths[c]) + " ";
        out += eol + dashes;
    }
    for (int r : rowList) {
        for (int c = 0; c < columns; ++c) out += " " + fixedwidth::text(cell(*model, r, c).trimmed(), widths[c]) + " ";
        out += eol;
    }
    out += stars;
}

// Appends a fragment to out, without document tags, so that a caller can join it with other parts.
// All rows are written; there is no choice of rows as in toText.
void ThermoBatch::toHtml(QString& out)
{
    const QString cellAttributes = " align=\"right\" style=\"padding-right:2px; padding-top:4px;\"";
    out += "<p style=\"margin.top:10px;\"><b><u>" + tr("Results of nested analysis") + "</u></b>";
    out += "<table width=\"100%\"><thead><tr>";
    for (int c = 0; c < model->columnCount(); ++c)
        out += "<th" + cellAttributes + ">" + model->headerData(c, Qt::Horizontal).toString() + "</th>";
    out += "</tr></thead>";
    for (int r = 0; r < model->rowCount(); ++r) {
        out += "<tr>";
        for (int c = 0; c < model->columnCount(); ++c) out += "<td" + cellAttributes + ">" + cell(*model, r, c) + "</td>";
        out += "</tr>";
    }
    out += "</table></p>";
}

// The numbers are columns of the results table. Two numbers are the optimum expansion and vacuum
// columns of one quantity, and -1 means a single family.
void ThermoBatch::plotQuantity(BatchParam* row, Quantity quantity)
{
    switch (quantity) {
    case SpecificImpulse:
        plotResults(row, 10, 11);
        break;
    case ChamberTemperature:
        plotResults(row, 5, -1);
        break;
    case CharacteristicVelocity:
        plotResults(row, 9, -1);
        break;
    case ThrustCoefficient:
        plotResults(row, 12, 13);
        break;
    }
}

// The column also picks the titles. secondColumn is drawn for columns 10 and 12; a column without
// a case of its own is drawn as column 9.
void ThermoBatch::plotResults(BatchParam* row, int column, int secondColumn)
{
    if (!hasResults()) {
        prompter().warning(this, tr("Nested Analysis"), tr("Results not available!"));
        return;
    }
    // The type serves three times as an index: into these names, into gridLevels and as the
    // parameter's own column in the table.
    const int p = row->getType();
    const QString parameterNames[] = {tr("Component Ratio"), tr("Chamber Pressure"), tr("Nozzle Inlet Conditions"),
                                      tr("Nozzle Exit Conditions")};
    // The units of the run that filled the table, so that the axis agrees with its numbers.
    const bool SI = options.SI;
    QString name, axis;
    QList<QwtPlotCurve*> curves;
    switch (column) {
    case 10:
    case 12:
        name = column == 10 ? tr("Specific Impulse") : tr("Thrust Coefficient");
        axis = column == 10 ? tr("Is [s]") : tr("Cf");
        makeCurves(tr("Optimum expansion"), p, column, curves);
        makeCurves(tr("Vacuum"), p, secondColumn, curves);
        break;
    case 5:
        name = tr("Chamber Temperature");
        axis = SI ? tr("Tc [K]") : tr("Tc [R]");
        makeCurves(tr("Tc"), p, 5, curves);
        break;
    default:
        name = tr("Characteristic Velocity");
        axis = SI ? tr("c* [m/s]") : tr("c* [ft/s]");
        makeCurves(tr("c*"), p, 9, curves);
        break;
    }

    // Two families: the first half solid, the second (vacuum) dashed with
    // the same colours and symbols in the same order.
    const bool twoFamilies = secondColumn >= 0;
    // Both families come from the same grid and parameter, so they have equal counts. With 6
    // curves half is 3, and curve 4 is dashed with the colour and symbol of curve 1.
    const int half = curves.size() / 2;
    for (int i = 0; i < curves.size(); ++i) {
        const bool dashed = twoFamilies && i >= half;
        const int j = dashed ? i - half : i;
        QPen pen(QColor(plotCurveColors[j % plotCurveColorCount]), 1, dashed ? Qt::DashLine : Qt::SolidLine,
                 Qt::SquareCap, Qt::BevelJoin);
        curves[i]->setPen(pen);
        // The curve takes ownership of its symbol, so every curve needs a new one.
        curves[i]->setSymbol(
            new QwtSymbol(plotCurveSymbols[j % plotCurveSymbolCount], QBrush(Qt::white), pen, QSize(10, 10)));
    }

    QString xTitle = model->headerData(p, Qt::Horizontal).toString();
    // Turns the unit after the comma into brackets: "p, MPa" becomes "p [MPa]". A header without a
    // comma stays as it is.
    xTitle.replace(QRegularExpression(", (.*)$"), " [\\1]");
    PlotDialog dialog(tr("%1 vs. %2").arg(name, parameterNames[p]), xTitle, axis, curves);
    prompter().exec(&dialog);
}

void ThermoBatch::makeCurves(const QString& title, int p, int r, QList<QwtPlotCurve*>& curves)
{
    if (p < 0 || p > 3 || r < 0) return;
    std::array<std::size_t, 4> counts{};
    std::size_t rows = 1;
    // Levels of 2, 3, 1 and 2 make 12 rows, the product of the four counts.
    for (int k = 0; k < 4; ++k) rows *= counts[k] = gridLevels[k].size();
    // A table that is not the last run's grid (none before a run) gives no
    // curves.
    if (rows != static_cast<std::size_t>(model->rowCount())) return;
    const QString failed = tr("Failed");
    // Entry t of a list is the row of level t of the parameter. With counts 2, 3, 1, 2 and the
    // pressure as parameter there are 4 curves of 3 points, the first through rows 0, 2 and 4.
    for (const std::vector<std::size_t>& rowList : batch::nestedCurves(counts, p)) {
        const int first = static_cast<int>(rowList.front());
        QVector<QPointF> points;
        for (std::size_t t = 0; t < rowList.size(); ++t) {
            const int i = static_cast<int>(rowList[t]);
            // The word must be translated as it was when the row was written. t still advances
            // past a failed case, so later points keep their own levels.
            if (cell(*model, i, densityColumn) == failed) continue;
            // The parameter's value is the run's own, not read back from
            // the table, whose ratio column holds each case's optimum ratio
            // in an optimum run; that ratio is the x value only when the
            // plot is against the ratio itself.
            const double level = gridLevels[p][t];
            // A level equal to none carries no number of its own, so the x value is then read from
            // the row's cell.
            const bool fromCell = (p == 0 && optimalRun) || level == ThermoBatchVariables::none;
            points << QPointF(fromCell ? value(*model, i, p) : level, value(*model, i, r));
        }
        // A curve whose cases all failed is still appended, without points, which keeps the two
        // families in plotResults equal in count.
        auto* curve = new QwtPlotCurve(title);
        curve->setSamples(points);
        QString curveTitle = title;
        // Names the parameters that tell this curve from the others, with values from its first
        // row. One with a single level is the same for all curves and is left out.
        for (int k = 0; k < 4; ++k)
            if (k != p && counts[k] != 1)
                curveTitle += tr(" %1=%2").arg(model->headerData(k, Qt::Horizontal).toString(), cell(*model, first, k));
        curve->setTitle(curveTitle);
        curve->setRenderHint(QwtPlotItem::RenderAntialiased, true);
        curves << curve;
    }
}
