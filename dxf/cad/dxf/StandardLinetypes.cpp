// The standard linetypes every drawing carries. The patterns are in
// millimetres whatever the drawing units.
#include "cad/dxf/DxfFileWriter.h"

#include <initializer_list>

namespace cad {
namespace dxf {
namespace {

struct StandardLinetype {
    const char* name;
    const char* description;
    double totalLength;
    // The lists belong to a table with static storage, so their backing arrays live as long as the
    // table does.
    std::initializer_list<double> elements;
};

// totalLength is the sum of the absolute element values: DASHDOT has 12.7 + 6.35 + 0 + 6.35 =
// 25.4. It is written as it stands here, so change it together with the elements. Entries without
// a pattern have an empty list and length 0.
const StandardLinetype standardLinetypes[] = {
    {"ByBlock", "", 0.0, {}},
    {"ByLayer", "", 0.0, {}},
    {"CONTINUOUS", "Solid line", 0.0, {}},
    {"DOT", "Dot . . . . . . . . . . . . . . . . . . . . . .", 6.35, {0.0, -6.35}},
    {"DOT2", "Dot (.5x) .....................................", 3.175, {0.0, -3.175}},
    {"DOTX2", "Dot (2x) .  .  .  .  .  .  .  .  .  .  .  .  .", 12.7, {0.0, -12.7}},
    {"DASHED", "Dashed __ __ __ __ __ __ __ __ __ __ __ __ __ _", 19.05, {12.7, -6.35}},
    {"DASHED2", "Dashed (.5x) _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _", 9.525, {6.35, -3.175}},
    {"DASHDOT", "Dash dot __ . __ . __ . __ . __ . __ . __ . __", 25.4, {12.7, -6.35, 0.0, -6.35}},
    {"DASHDOT2", "Dash dot (.5x) _._._._._._._._._._._._._._._.", 12.7, {6.35, -3.175, 0.0, -3.175}},
    {"DASHDOTX2", "Dash dot (2x) ____  .  ____  .  ____  .  ___", 50.8, {25.4, -12.7, 0.0, -12.7}},
    {"DIVIDE", "Divide ____ . . ____ . . ____ . . ____ . . ____", 31.75,
     {12.7, -6.35, 0.0, -6.35, 0.0, -6.35}},
    {"DIVIDEX2", "Divide (2x) ________  .  .  ________  .  .  _", 63.5,
     {25.4, -12.7, 0.0, -12.7, 0.0, -12.7}},
    {"CENTER", "Center ____ _ ____ _ ____ _ ____ _ ____ _ ____", 50.8, {31.75, -6.35, 6.35, -6.35}},
    {"CENTER2", "Center (.5x) ___ _ ___ _ ___ _ ___ _ ___ _ ___", 28.575, {19.05, -3.175, 3.175, -3.175}},
    {"CENTERX2", "Center (2x) ________  __  ________  __  _____", 101.6, {63.5, -12.7, 12.7, -12.7}},
    {"BORDER", "Border __ __ . __ __ . __ __ . __ __ . __ __ .", 44.45,
     {12.7, -6.35, 12.7, -6.35, 0.0, -6.35}},
    {"BORDER2", "Border (.5x) __.__.__.__.__.__.__.__.__.__.__.", 22.225,
     {6.35, -3.175, 6.35, -3.175, 0.0, -3.175}},
    {"BORDERX2", "Border (2x) ____  ____  .  ____  ____  .  ___", 88.9,
     {25.4, -12.7, 25.4, -12.7, 0.0, -12.7}},
};

} // namespace

// Writes the LTYPE table in array order; the records must stand between tableTypeBegin and
// tableTypeEnd.
bool DxfFileWriter::writeStandardLTypes()
{
    tableTypeBegin(LTYPE);
    writeParamInteger(70, 10);
    for (const StandardLinetype& standard : standardLinetypes) {
        // A new record on each pass starts with elementCount 0 and zeroed elements, so nothing is
        // left over from a longer pattern before it.
        tag_DXFLTYPE linetype;
        linetype.name = standard.name;
        linetype.description = standard.description;
        linetype.totalPatternLength = standard.totalLength;
        // elementCount is both the write index and the final count. The loop does not check the
        // bound, so a pattern must keep to maxElements (30); the longest here has six.
        for (double element : standard.elements) linetype.elements[linetype.elementCount++] = element;
        addLinetype(&linetype);
    }
    tableTypeEnd();
    return true;
}

} // namespace dxf
} // namespace cad
