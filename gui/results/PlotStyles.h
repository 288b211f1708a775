#pragma once

#include <Qt>
#include <qwt_symbol.h>

// The curve colours and symbols every result plot cycles through: curve i
// takes colour i mod 11 and symbol i mod 14, so the first curve is a plain
// blue line.
constexpr Qt::GlobalColor plotCurveColors[] = {Qt::blue,     Qt::red,         Qt::darkGreen, Qt::magenta,
                                               Qt::darkCyan, Qt::darkYellow,  Qt::darkRed,   Qt::darkMagenta,
                                               Qt::green,    Qt::darkBlue,    Qt::darkGray};
constexpr QwtSymbol::Style plotCurveSymbols[] = {
    QwtSymbol::NoSymbol,  QwtSymbol::Ellipse,   QwtSymbol::Rect,      QwtSymbol::Diamond, QwtSymbol::Triangle,
    QwtSymbol::DTriangle, QwtSymbol::UTriangle, QwtSymbol::LTriangle, QwtSymbol::RTriangle, QwtSymbol::Cross,
    QwtSymbol::XCross,    QwtSymbol::Star1,     QwtSymbol::Star2,     QwtSymbol::Hexagon};
constexpr int plotCurveColorCount = sizeof(plotCurveColors) / sizeof(plotCurveColors[0]);
constexpr int plotCurveSymbolCount = sizeof(plotCurveSymbols) / sizeof(plotCurveSymbols[0]);
