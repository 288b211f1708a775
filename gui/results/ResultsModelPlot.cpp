#include "ResultsModel.h"

#include <QVector>

#include <qwt_plot_curve.h>

namespace {

// Below it a product is left out of a crowded fractions plot.
constexpr double SMALLEST_PLOTTED_FRACTION = 0.001;
constexpr int ROWS_ALWAYS_PLOTTED = 10;

} // namespace

void ResultsModel::fractionCurve(int row, QList<QwtPlotCurve*>& curves, int step) const
{
    if (row < 0 || row >= rowCount() || step < 1) return;
    auto number = [&](int column) { return index(row, column).data().toString().toDouble(); };
    if (rowCount() > ROWS_ALWAYS_PLOTTED) {
        bool visible = false;
        for (int c = 1; c < columnCount() && !visible; ++c) visible = number(c) >= SMALLEST_PLOTTED_FRACTION;
        if (!visible) return;
    }
    const int stations = (columnCount() - 1) / step;
    QVector<double> x, y;
    for (int k = 0; k < stations; ++k) {
        x << k + 1;
        y << number(1 + step * k);
    }
    auto* curve = new QwtPlotCurve(index(row, 0).data().toString());
    curve->setRenderHint(QwtPlotItem::RenderAntialiased);
    curve->setSamples(x, y);
    curves.append(curve);
}
