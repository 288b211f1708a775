#pragma once

#include "cad/ContourDrawing.h"

#include <string>
#include <vector>

namespace cad {

// The sizes of a dimension's drawn parts, in drawing units.
struct DimensionLook {
    double arrowSize = 2.5;
    double extensionLineExtension = 1.25;
    double extensionLineOffset = 0.625;
    double textHeight = 2.5;
    double textGap = 0.625;
};

// A dimension as a reader that does not recompute dimensions shows it: the
// extension and dimension lines, arcs, closed filled arrow heads and the
// text, all in drawing coordinates.
struct DimensionGraphics {
    struct Segment {
        double x1, y1, x2, y2;
    };
    struct ArcPiece {
        double cx, cy, r, start, end;
    };
    struct Arrow {
        double x[3], y[3];  // tip first
    };

    std::vector<Segment> lines;
    std::vector<ArcPiece> arcs;
    std::vector<Arrow> arrows;
    std::string text;
    double textX = 0.0, textY = 0.0, textRotation = 0.0;
    // Text alignment word: horizontal in the low byte, vertical in the next.
    unsigned long textAlignment = 0x0201;
};

// The drawn parts of a dimension shape (a Shape whose isDimension() holds).
DimensionGraphics renderDimension(const Shape& dimension, const DimensionLook& look);

} // namespace cad
