#pragma once

#include <QRect>
#include <QSize>
#include <QSizeF>

// Sizes and rectangles of chart printing and export, free of widgets.

// The size units of the export settings, in the order of their selector.
enum PlotSizeUnit { Millimetre = 0, Inch = 1, Centimetre = 2, Point = 3, Pixel = 4 };

// x rounded to the nearest integer, halves upward.
int nearestInteger(double x);

// A size in a unit as pixels at dpi: (-1, -1) for a negative width or
// height or an unknown unit; pixel sizes are rounded as QSizeF::toSize does.
QSize toPixelSize(QSizeF size, int unit, int dpi);

// Where a chart of the given aspect (width / height) goes on a printed page
// of the given full size in printer pixels: a margin of 2 cm at the top and
// bottom, the chart's aspect kept and the chart centred across the page;
// when that would leave less than the margin at the sides, 2 cm all round.
QRect plotPrintRect(QSize page, int verticalDpi, double aspect);
