#pragma once

#include <string>

namespace cad {
namespace dxf {

// A point in drawing units (solid corners, extrusion directions).
struct tag_REALPOINT {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// One polyline vertex.
struct tag_DXFENTVERTEX {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// A linetype record: a dash pattern of at most `maxElements` elements
// (positive a dash, negative a gap, 0 a dot).
struct tag_DXFLTYPE {
    static constexpr int maxElements = 30;

    std::string name;
    int flags = 0;
    std::string description;
    int elementCount = 0;
    double totalPatternLength = 0.0;
    double elements[maxElements] = {};
};

// A text style record.
struct tag_DXFSTYLE {
    std::string name;
    std::string primaryFontFilename;
    int flags = 0;
    int textGenerationFlags = 0;
    double fixedTextHeight = 0.0;
    double widthFactor = 0.0;
    double lastHeightUsed = 0.0;
    double obliqueAngle = 0.0;
};

// A dimension style record. The dimension line colour is also the colour of
// the dimensions drawn while the style is the current one; the lengths are in
// drawing units.
struct tag_DXFDIMSTYLE {
    std::string name;
    int dimensionLineColor = 0;
    double dimensionLineExtension = 0.0;
    int extensionLineColor = 0;
    double extensionLineExtension = 0.0;
    double extensionLineOffset = 0.0;
    std::string arrowBlockName1;
    std::string arrowBlockName2;
    double arrowSize = 0.0;
    std::string textStyleName;
    int textStyleHandle = 0;
    int textColor = 0;
    double textHeight = 0.0;
    int textVerticalPlacement = 0;
    double textGap = 0.0;
};

} // namespace dxf
} // namespace cad
