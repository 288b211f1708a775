// The entity and dimension writers of the DXF writer.
#include "cad/dxf/DxfFileWriter.h"

#include "cad/dxf/DimensionPoints.h"

#include <cmath>

namespace cad {
namespace dxf {

// Entities may go anywhere in ENTITIES, but in BLOCKS only between blockBegin and blockEnd. The
// entity methods ask this before their first pair, so a refused call neither leaves half an entity
// in the file nor uses up a handle.
bool DxfFileWriter::canDrawEntity() const
{
    return currentSection_ == ENTITIES || (currentSection_ == BLOCKS && blockOpen_);
}

// Colours 1 to 255 pass through; every other value, 0 and negatives included, becomes 256, which
// DXF reads as "by layer". A current colour of 7 gives 7, and one of 300 gives 256. color_ itself
// stays as it was set.
int DxfFileWriter::entityColor() const
{
    return color_ >= 1 && color_ <= 255 ? color_ : 256;
}

// The pairs every entity starts with: name, handle, layer, colour, linetype,
// line weight, then the entity's own subclass.
void DxfFileWriter::writeCommonHead(const char* entity, const char* subclass)
{
    writeEntityHead(entity);
    // A line weight of -1 means "by layer". The pair belongs to the AcDbEntity data, so it has to
    // come before the marker of the entity's own subclass.
    writeParamInteger(370, -1);
    writeParamString(100, subclass);
}

// text and blockInsert call this directly, which leaves out the line weight, and write their own
// subclass marker. Each call takes a new handle from the shared counter.
void DxfFileWriter::writeEntityHead(const char* entity)
{
    writeParamString(0, entity);
    writeObjectId();
    // The owner applies to every later entity until setCurrentOwner changes it or a new file
    // resets it to 0, so a caller moving from one block to the next has to set it again.
    if (owner_ != 0) writeParamIntegerHEX(330, owner_);
    writeParamString(100, "AcDbEntity");
    writeParamString(8, layer_.c_str());
    writeParamInteger(62, entityColor());
    // setCurrentLayer with a null linetype empties linetype_, and the entity then takes the line
    // type of its layer.
    writeParamString(6, linetype_.empty() ? "ByLayer" : linetype_.c_str());
}

bool DxfFileWriter::line(double x1, double y1, double z1, double x2, double y2, double z2)
{
    if (!canDrawEntity()) return false;
    writeCommonHead("LINE", "AcDbLine");
    writeParamDouble(10, x1);
    writeParamDouble(20, y1);
    writeParamDouble(30, z1);
    writeParamDouble(11, x2);
    writeParamDouble(21, y2);
    writeParamDouble(31, z2);
    return true;
}

bool DxfFileWriter::line(double x1, double y1, double x2, double y2)
{
    return line(x1, y1, 0.0, x2, y2, 0.0);
}

bool DxfFileWriter::circle(double x, double y, double radius)
{
    if (!canDrawEntity()) return false;
    writeCommonHead("CIRCLE", "AcDbCircle");
    writeParamDouble(10, x);
    writeParamDouble(20, y);
    writeParamDouble(40, radius);
    return true;
}

bool DxfFileWriter::arc(double x, double y, double radius, double startAngle, double endAngle, double thickness)
{
    if (!canDrawEntity()) return false;
    // An arc is a circle part followed by an arc part. Centre, radius and thickness belong under
    // the first marker and the two angles under AcDbArc, because a reader assigns a code to the
    // subclass marker last seen. The angles are written unchanged, and DXF takes them in degrees.
    writeCommonHead("ARC", "AcDbCircle");
    if (thickness > 0.0) writeParamDouble(39, thickness);
    writeParamDouble(10, x);
    writeParamDouble(20, y);
    writeParamDouble(40, radius);
    writeParamString(100, "AcDbArc");
    writeParamDouble(50, startAngle);
    writeParamDouble(51, endAngle);
    return true;
}

// The major axis is given as a vector from the centre, not as a point in the drawing, and ratio is
// minor to major length. The parameters are in radians, so a full ellipse runs from 0 to 2 pi.
// None of this is checked here.
bool DxfFileWriter::ellipse(double x, double y, double majorX, double majorY, double ratio,
                            double startParameter, double endParameter)
{
    if (!canDrawEntity()) return false;
    writeCommonHead("ELLIPSE", "AcDbEllipse");
    writeParamDouble(10, x);
    writeParamDouble(20, y);
    writeParamDouble(11, majorX);
    writeParamDouble(21, majorY);
    writeParamDouble(40, ratio);
    writeParamDouble(41, startParameter);
    writeParamDouble(42, endParameter);
    return true;
}

bool DxfFileWriter::solid(const tag_REALPOINT& p0, const tag_REALPOINT& p1, const tag_REALPOINT& p2,
                          const tag_REALPOINT& p3)
{
    if (!canDrawEntity()) return false;
    writeCommonHead("SOLID", "AcDbTrace");
    const tag_REALPOINT* corners[4] = {&p0, &p1, &p2, &p3};
    // Corner i uses codes 10+i, 20+i and 30+i, so the third corner goes out as 12, 22 and 32. DXF
    // joins the corners crosswise: a rectangle is passed as bottom left, bottom right, top left,
    // top right, and going round the outline would draw a bow tie.
    for (int i = 0; i < 4; ++i) {
        writeParamDouble(10 + i, corners[i]->x);
        writeParamDouble(20 + i, corners[i]->y);
        writeParamDouble(30 + i, corners[i]->z);
    }
    return true;
}

bool DxfFileWriter::solid(int count, const tag_REALPOINT* points)
{
    // Tested before points is read. With count 3 the last index becomes 2, so the third corner is
    // written twice, which is how DXF stores a triangle.
    if (!points || (count != 3 && count != 4)) return false;
    return solid(points[0], points[1], points[2], points[count == 4 ? 3 : 2]);
}

bool DxfFileWriter::point(double x, double y, double thickness)
{
    if (!canDrawEntity()) return false;
    writeCommonHead("POINT", "AcDbPoint");
    writeParamDouble(10, x);
    writeParamDouble(20, y);
    // A negative thickness is kept here, whereas arc writes positive ones only. NaN does not equal
    // zero either, so it reaches writeParamDouble and marks the drawing failed.
    if (!(thickness == 0.0)) writeParamDouble(39, thickness);
    return true;
}

// The alignment word packs two codes: the low byte is the horizontal one (72), the next byte the
// vertical one (73). For 0x0201 the pairs are 72 = 1 and 73 = 2, centred and middle. With word 0
// the text starts at x, y, and alignX and alignY are not written.
bool DxfFileWriter::text(const char* value, double x, double y, double alignX, double alignY, double height,
                         unsigned long alignment, double rotation, double widthFactor, const char* style)
{
    if (!canDrawEntity() || !value) return false;
    writeEntityHead("TEXT");
    writeParamString(100, "AcDbText");
    writeParamDouble(10, x);
    writeParamDouble(20, y);
    writeParamDouble(40, height);
    writeParamString(1, value);
    writeParamDouble(50, rotation);
    if (!(widthFactor == 0.0)) writeParamDouble(41, widthFactor);
    // A style passed in wins over the current text style. With neither, pair 7 is left out and the
    // reader falls back on its default style.
    if (style)
        writeParamString(7, style);
    else if (!textStyle_.empty())
        writeParamString(7, textStyle_.c_str());
    if (alignment != 0) {
        writeParamInteger(72, static_cast<long>(alignment & 0xFF));
        writeParamDouble(11, alignX);
        writeParamDouble(21, alignY);
    }
    writeParamString(100, "AcDbText");
    // DXF expects the vertical code after the second AcDbText marker, which is why it is separated
    // from its horizontal partner above.
    if (alignment != 0) writeParamInteger(73, static_cast<long>((alignment >> 8) & 0xFF));
    return true;
}

// Uses one point both as insertion and as alignment point, with no rotation. The range test comes
// before the cast because converting NaN or an out-of-range double to an integer is undefined.
// 513.9 gives 513, hence 72 = 1 and 73 = 2; 0.5, -1 and 65536 all give 0.
bool DxfFileWriter::text(const char* value, double x, double y, double height, double alignment,
                         double widthFactor, const char* style)
{
    // The alignment value is truncated toward zero to the alignment word.
    unsigned long word = std::isfinite(alignment) && alignment > 0.0 && alignment < 65536.0
                             ? static_cast<unsigned long>(alignment)
                             : 0;
    return text(value, x, y, x, y, height, word, 0.0, widthFactor, style);
}

bool DxfFileWriter::polyLine(const tag_DXFENTVERTEX* vertices, int count, double thickness,
                             unsigned short flags, double startWidth, double endWidth, unsigned meshM,
                             unsigned meshN, double densityM, double densityN, const tag_REALPOINT* extrusion)
{
    if (!canDrawEntity() || (count > 0 && !vertices)) return false;
    // Bit 8 marks a 3D polyline and bit 16 a polygon mesh. Either one turns on the z coordinates,
    // here and in each vertex.
    bool threeD = (flags & 8) || (flags & 16);
    writeCommonHead("POLYLINE", "AcDb2dPolyline");
    writeParamInteger(70, flags);
    // Announces that VERTEX entities follow; the reader then collects them until SEQEND.
    writeParamInteger(66, 1);
    writeParamString(10, "0.0");
    writeParamString(20, "0.0");
    if (threeD) writeParamString(30, "0.0");
    if (!(thickness == 0.0)) writeParamDouble(39, thickness);
    if (startWidth > 0.0) writeParamDouble(40, startWidth);
    if (endWidth > 0.0) writeParamDouble(41, endWidth);
    // The mesh size is written only when both counts are set, since one without the other
    // describes no grid.
    if (meshM != 0 && meshN != 0) {
        writeParamInteger(71, static_cast<long>(meshM));
        writeParamInteger(72, static_cast<long>(meshN));
    }
    if (densityM > 0.0 && densityN > 0.0) {
        // Densities arrive as doubles and are rounded to the nearest integer, halves away from
        // zero: 3.5 becomes 4.
        writeParamInteger(73, std::lround(densityM));
        writeParamInteger(74, std::lround(densityN));
    }
    if (extrusion) {
        writeParamDouble(210, extrusion->x);
        writeParamDouble(220, extrusion->y);
        if (threeD) writeParamDouble(230, extrusion->z);
    }
    // Each vertex is an entity of its own with its own handle. A polyline of three vertices
    // therefore uses five handles: one for the head, three for the vertices and one for SEQEND.
    for (int i = 0; i < count; ++i) {
        writeParamString(0, "VERTEX");
        writeObjectId();
        writeParamString(100, "AcDbEntity");
        writeParamString(8, layer_.c_str());
        writeParamString(100, "AcDbVertex");
        writeParamString(100, "AcDb2dVertex");
        writeParamDouble(10, vertices[i].x);
        writeParamDouble(20, vertices[i].y);
        if (threeD) writeParamDouble(30, vertices[i].z);
    }
    writeParamString(0, "SEQEND");
    writeObjectId();
    writeParamString(100, "AcDbEntity");
    writeParamString(8, layer_.c_str());
    return true;
}

// Unlike polyLine, the vertices are plain 10/20 pairs inside a single entity, so one handle is
// enough and z is not written. The count in 90 has to match the number of pairs that follow, hence
// the refusal of a negative count before anything is written.
bool DxfFileWriter::lwPolyLine(const tag_DXFENTVERTEX* vertices, int count, unsigned short flags)
{
    if (!canDrawEntity() || count < 0 || (count > 0 && !vertices)) return false;
    writeCommonHead("LWPOLYLINE", "AcDbPolyline");
    writeParamInteger(70, flags);
    writeParamDouble(43, 0.0);
    writeParamInteger(90, count);
    for (int i = 0; i < count; ++i) {
        writeParamDouble(10, vertices[i].x);
        writeParamDouble(20, vertices[i].y);
    }
    return true;
}

// The block name is not compared with the blocks written so far, so the caller has to make sure it
// exists. The z scale is fixed at 1, and a zero rotation is left out because it is the DXF
// default.
bool DxfFileWriter::blockInsert(const char* block, double x, double y, double scaleX, double scaleY,
                                double rotation)
{
    if (!canDrawEntity() || !block) return false;
    writeEntityHead("INSERT");
    writeParamString(100, "AcDbBlockReference");
    writeParamString(2, block);
    writeParamDouble(10, x);
    writeParamDouble(20, y);
    writeParamDouble(41, scaleX);
    writeParamDouble(42, scaleY);
    writeParamDouble(43, 1.0);
    if (!(rotation == 0.0)) writeParamDouble(50, rotation);
    return true;
}

// ------------------------------------------------------------ dimensions

int DxfFileWriter::dimensionColor() const
{
    // The dimension line colour of the current style wins. If no registered style has that name,
    // the current colour is used, which is 256 after create(). Of two styles with the same name
    // the first registered counts.
    for (const tag_DXFDIMSTYLE& style : dimStyles_)
        if (style.name == dimStyle_) return style.dimensionLineColor;
    return color_;
}

// Writes what all dimension kinds share; on false nothing was written and the caller must stop.
// The low bits of type give the kind: 0 linear, 2 angle between two lines, 3 diameter, 4 radius, 5
// angle by three points. A null text leaves out pair 1, so the reader shows the measured value.
bool DxfFileWriter::dimensionHead(int type, const char* text, const char* block)
{
    if (!canDrawEntity()) return false;
    writeParamString(0, "DIMENSION");
    writeObjectId();
    if (owner_ != 0) writeParamIntegerHEX(330, owner_);
    writeParamString(100, "AcDbEntity");
    writeParamString(8, layer_.c_str());
    writeParamInteger(62, dimensionColor());
    writeParamString(100, "AcDbDimension");
    if (block) writeParamString(2, block);
    writeParamInteger(70, type);
    if (text) writeParamString(1, text);
    return true;
}

bool DxfFileWriter::dimLinear(double x1, double y1, double x2, double y2, double lineX, double lineY,
                              double textX, double textY, double rotation, const char* text,
                              const double* textRotation, const char* block)
{
    // 32 is kind 0, linear, plus the flag saying that the block belongs to this dimension alone.
    if (!dimensionHead(32, text, block)) return false;
    writeParamDouble(10, lineX);
    writeParamDouble(20, lineY);
    writeParamDouble(11, textX);
    writeParamDouble(21, textY);
    // Passed by pointer so that an explicit angle of 0 can be told from no angle at all.
    if (textRotation) writeParamDouble(53, *textRotation);
    writeParamString(100, "AcDbAlignedDimension");
    writeParamDouble(13, x1);
    writeParamDouble(23, y1);
    writeParamDouble(14, x2);
    writeParamDouble(24, y2);
    writeParamDouble(50, rotation);
    writeParamString(100, "AcDbRotatedDimension");
    return true;
}

bool DxfFileWriter::dimDiameter(double farX, double farY, double nearX, double nearY, double textX,
                                double textY, const char* text, const char* block)
{
    if (!dimensionHead(3, text, block)) return false;
    // The near point goes to 10 and the far one to 15, the reverse of the parameter order.
    writeParamDouble(10, nearX);
    writeParamDouble(20, nearY);
    writeParamDouble(11, textX);
    writeParamDouble(21, textY);
    writeParamString(100, "AcDbDiametricDimension");
    writeParamDouble(15, farX);
    writeParamDouble(25, farY);
    return true;
}

bool DxfFileWriter::dimDiameter(double cx, double cy, double radius, double angle, double textFactor,
                                const char* text, const char* block)
{
    // The points are worked out before the section check, which is harmless because nothing is
    // written until dimensionHead accepts the call.
    DiameterPoints p = diameterPoints(cx, cy, radius, angle, textFactor);
    return dimDiameter(p.farX, p.farY, p.nearX, p.nearY, p.textX, p.textY, text, block);
}

bool DxfFileWriter::dimRadius(double arcX, double arcY, double cx, double cy, double textX, double textY,
                              const char* text, const char* block)
{
    if (!dimensionHead(4, text, block)) return false;
    // The centre goes to 10 and the point on the arc to 15, although the arc point comes first in
    // the parameters.
    writeParamDouble(10, cx);
    writeParamDouble(20, cy);
    writeParamDouble(11, textX);
    writeParamDouble(21, textY);
    writeParamString(100, "AcDbRadialDimension");
    writeParamDouble(15, arcX);
    writeParamDouble(25, arcY);
    return true;
}

bool DxfFileWriter::dimRadius2(double cx, double cy, double radius, double angle, double offset1,
                               double offset2, const char* text, const char* block)
{
    RadiusPoints p = radiusPoints(cx, cy, radius, angle, offset1, offset2);
    return dimRadius(p.arcX, p.arcY, cx, cy, p.textX, p.textY, text, block);
}

// Measures the angle at a vertex between two legs. Here 10/20 is a point on the dimension arc; the
// two-line overload, which takes two more doubles, puts that point in 16/26.
bool DxfFileWriter::dimAngular(double vertexX, double vertexY, double leg1X, double leg1Y, double leg2X,
                               double leg2Y, double arcX, double arcY, double textX, double textY,
                               const char* text, const char* block)
{
    if (!dimensionHead(5, text, block)) return false;
    writeParamDouble(10, arcX);
    writeParamDouble(20, arcY);
    writeParamDouble(11, textX);
    writeParamDouble(21, textY);
    writeParamString(100, "AcDb3PointAngularDimension");
    writeParamDouble(15, vertexX);
    writeParamDouble(25, vertexY);
    writeParamDouble(13, leg1X);
    writeParamDouble(23, leg1Y);
    writeParamDouble(14, leg2X);
    writeParamDouble(24, leg2Y);
    return true;
}

bool DxfFileWriter::dimAngular(double line1StartX, double line1StartY, double line1EndX, double line1EndY,
                               double line2EndX, double line2EndY, double line2StartX, double line2StartY,
                               double arcX, double arcY, double textX, double textY, const char* text,
                               const char* block)
{
    if (!dimensionHead(2, text, block)) return false;
    // In this kind 10 and 15 hold the ends of the second line, and the arc point moves to 16. The
    // second line is passed end first, then start, unlike the first line, so its arguments are
    // easy to swap by mistake.
    writeParamDouble(10, line2EndX);
    writeParamDouble(20, line2EndY);
    writeParamDouble(11, textX);
    writeParamDouble(21, textY);
    writeParamString(100, "AcDb2LineAngularDimension");
    writeParamDouble(13, line1StartX);
    writeParamDouble(23, line1StartY);
    writeParamDouble(14, line1EndX);
    writeParamDouble(24, line1EndY);
    writeParamDouble(15, line2StartX);
    writeParamDouble(25, line2StartY);
    writeParamDouble(16, arcX);
    writeParamDouble(26, arcY);
    return true;
}

} // namespace dxf
} // namespace cad
