#include "PlotGeometry.h"

#include <cmath>

int nearestInteger(double x)
{
    return static_cast<int>(std::floor(x + 0.5));
}

QSize toPixelSize(QSizeF size, int unit, int dpi)
{
    if (size.width() < 0 || size.height() < 0) return QSize(-1, -1);
    double perInch = 0;
    switch (unit) {
    case Millimetre: perInch = 25.4; break;
    case Inch: perInch = 1.0; break;
    case Centimetre: perInch = 2.54; break;
    case Point: perInch = 72.0; break;
    case Pixel: return size.toSize();
    default: return QSize(-1, -1);
    }
    return QSize(nearestInteger(dpi * size.width() / perInch), nearestInteger(dpi * size.height() / perInch));
}

QRect plotPrintRect(QSize page, int verticalDpi, double aspect)
{
    const int margin = static_cast<int>(verticalDpi * 2.0 / 2.54);
    const int width = nearestInteger(page.height() * aspect) - 2 * margin;
    const int offset = nearestInteger(std::abs(page.width() - width) * 0.5);
    if (offset < margin) return QRect(margin, margin, page.width() - 2 * margin, page.height() - 2 * margin);
    return QRect(offset, margin, width, page.height() - 2 * margin);
}
