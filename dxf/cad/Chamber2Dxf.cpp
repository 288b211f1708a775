#include "cad/Chamber2Dxf.h"

#include "cad/ContourGeometry.h"
#include "cad/DimensionGraphics.h"
#include "cad/dxf/DxfFileWriter.h"

#include <cmath>
#include <cstdio>
#include <new>
#include <string>

namespace cad {
namespace {

using dxf::DxfFileWriter;

const char* const blockName = "CHAMBER_COUNTOR";
const char* const standardBlocks[] = {"*Model_Space", "*Paper_Space"};

bool finite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

std::string hex(unsigned long handle)
{
    char text[24];
    std::snprintf(text, sizeof text, "%lX", handle);
    return text;
}

std::string dimensionBlockName(int index)
{
    return "*D" + std::to_string(index);
}

} // namespace

Chamber2Dxf::Chamber2Dxf(const char* fileName, const char* title, double viewWidth, double viewHeight,
                         bool halfContour, bool asBlock, bool dimensions, bool metric, bool simplified)
    : writer(std::make_unique<dxf::DxfFileWriter>()),
      title(title ? std::make_unique<std::string>(title) : nullptr),
      halfContour(halfContour),
      asBlock(asBlock),
      dimensions(dimensions),
      metric(metric),
      simplified(simplified),
      viewWidth(viewWidth),
      viewHeight(viewHeight)
{
    if (!writer->create(fileName, title)) {
        writer.reset();
        return;
    }
    writeHeader();
}

Chamber2Dxf::~Chamber2Dxf()
{
    // Never drawn: the drawing still ends well, without entities.
    if (writer) finish(0.0, 0.0);
}

bool Chamber2Dxf::isOpen() const
{
    return writer != nullptr;
}

// ------------------------------------------------------------- drawing

bool Chamber2Dxf::draw(double Lc, double Ln, double Rt, double Rc, double Re, double thc, double R2, double R1,
                       double Rn, double coneAngle)
{
    if (!writer) return false;
    if (!checkChamber(Lc, Ln, Rt, Rc, Re, thc, R2, R1, Rn) || !finite({coneAngle}) || !(coneAngle > 0.0) ||
        !(coneAngle < 90.0) || !(nozzleStart(Lc, Rt, Rn, coneAngle).x < Lc + Ln))
        return refuse();
    chamber(Lc, Ln, Rt, Rc, Re, thc, R2, R1);
    conicalNozzle(Lc, Ln, Rt, Rc, Re, Rn, coneAngle);
    return finish(toDXFUnit(Lc + Ln, metric), toDXFUnit(Re, metric));
}

bool Chamber2Dxf::draw(double Lc, double Ln, double Rt, double Rc, double Re, double thc, double R2, double R1,
                       double Rn, double initialAngle, double exitAngle)
{
    if (!writer) return false;
    if (!checkChamber(Lc, Ln, Rt, Rc, Re, thc, R2, R1, Rn) || !finite({initialAngle, exitAngle}) ||
        !(initialAngle > 0.0) || !(initialAngle < 90.0) || !(exitAngle >= 0.0) || !(exitAngle < initialAngle))
        return refuse();
    // The tangents at the wall's start and at the exit must meet between the two.
    const ContourPoint N = nozzleStart(Lc, Rt, Rn, initialAngle);
    const ContourPoint Q = parabolaControlPoint(N, Lc + Ln, Re, initialAngle, exitAngle);
    if (!(Q.x > N.x) || !(Q.x < Lc + Ln)) return refuse();
    chamber(Lc, Ln, Rt, Rc, Re, thc, R2, R1);
    parabolicNozzle(Lc, Ln, Rt, Rc, Re, Rn, initialAngle, exitAngle);
    return finish(toDXFUnit(Lc + Ln, metric), toDXFUnit(Re, metric));
}

bool Chamber2Dxf::draw(double Lc, double Ln, double Rt, double Rc, double Re, double thc, double R2, double R1,
                       double Rn, double angle, int n, const double* x, const double* y)
{
    if (!writer) return false;
    if (!checkChamber(Lc, Ln, Rt, Rc, Re, thc, R2, R1, Rn) || !finite({angle}) || !(angle >= 0.0) ||
        !(angle < 90.0) || n < 1 || !x || !y)
        return refuse();
    for (int i = 0; i < n; ++i)
        if (!finite({x[i], y[i]})) return refuse();
    chamber(Lc, Ln, Rt, Rc, Re, thc, R2, R1);
    arrayNozzle(Lc, Ln, Rt, Rc, Re, Rn, angle, n, x, y);
    return finish(toDXFUnit(Lc + Ln, metric), toDXFUnit(Re, metric));
}

bool Chamber2Dxf::checkChamber(double Lc, double Ln, double Rt, double Rc, double Re, double thc, double R2,
                               double R1, double Rn) const
{
    if (!finite({Lc, Ln, Rt, Rc, Re, thc, R2, R1, Rn})) return false;
    if (!(Lc > 0.0) || !(Ln > 0.0) || !(Rt > 0.0) || !(Rc > Rt) || !(Re > 0.0)) return false;
    if (!(thc > 0.0) || !(thc < 90.0) || R2 < 0.0 || R1 < 0.0 || Rn < 0.0) return false;
    // The blends must fit: the cone keeps a length of zero or more and the
    // cylinder starts at the front end or after it.
    const ChamberPoints p = chamberPoints(Lc, Rt, Rc, thc, R2, R1, simplified);
    const ChamberPoints full = simplified ? chamberPoints(Lc, Rt, Rc, thc, R2, R1, false) : p;
    return full.yB >= full.yA && full.xK >= 0.0 && p.xK >= 0.0 && p.xA <= Lc;
}

bool Chamber2Dxf::refuse()
{
    writer->discard();
    writer.reset();
    shapes.clear();
    return false;
}

// The drawing steps: each appends its contour and dimensions in drawing units.

void Chamber2Dxf::chamber(double Lc, double Ln, double Rt, double Rc, double Re, double thc, double R2, double R1)
{
    const DrawingOptions o{halfContour, dimensions, metric, simplified};
    drawChamber(shapes, o, toDXFUnit(Lc, metric), toDXFUnit(Ln, metric), toDXFUnit(Rt, metric),
                toDXFUnit(Rc, metric), toDXFUnit(Re, metric), thc, toDXFUnit(R2, metric), toDXFUnit(R1, metric));
}

void Chamber2Dxf::conicalNozzle(double Lc, double Ln, double Rt, double, double Re, double Rn, double coneAngle)
{
    const DrawingOptions o{halfContour, dimensions, metric, simplified};
    drawConicalNozzle(shapes, o, toDXFUnit(Lc, metric), toDXFUnit(Ln, metric), toDXFUnit(Rt, metric),
                      toDXFUnit(Re, metric), toDXFUnit(Rn, metric), coneAngle);
}

void Chamber2Dxf::parabolicNozzle(double Lc, double Ln, double Rt, double, double Re, double Rn,
                                  double initialAngle, double exitAngle)
{
    const DrawingOptions o{halfContour, dimensions, metric, simplified};
    drawParabolicNozzle(shapes, o, toDXFUnit(Lc, metric), toDXFUnit(Ln, metric), toDXFUnit(Rt, metric),
                        toDXFUnit(Re, metric), toDXFUnit(Rn, metric), initialAngle, exitAngle);
}

void Chamber2Dxf::arrayNozzle(double Lc, double Ln, double Rt, double, double Re, double Rn, double angle, int n,
                              const double* x, const double* y)
{
    const DrawingOptions o{halfContour, dimensions, metric, simplified};
    std::vector<double> xs(x, x + n), ys(y, y + n);
    for (int i = 0; i < n; ++i) {
        xs[i] = toDXFUnit(xs[i], metric);
        ys[i] = toDXFUnit(ys[i], metric);
    }
    drawArrayNozzle(shapes, o, toDXFUnit(Lc, metric), toDXFUnit(Ln, metric), toDXFUnit(Rt, metric),
                    toDXFUnit(Re, metric), toDXFUnit(Rn, metric), angle, n, xs.data(), ys.data());
}

// -------------------------------------------------------------- writing

void Chamber2Dxf::writeHeader()
{
    DxfFileWriter& w = *writer;
    const double mm = toDXFUnit(1.0, metric);
    w.sectionBegin(DxfFileWriter::HEADER);
    w.writeHeaderVariable("$ACADVER", 1, "AC1014");
    w.writeHeaderVariable("$HANDSEED", 5, "FFFF");
    w.writeHeaderVariable("$MEASUREMENT", 70, metric ? 1 : 0);
    w.writeHeaderVariable("$MEASUREINIT ", 70, 1);
    w.writeHeaderVariable("$INSUNITS", 70, metric ? 4 : 1);
    w.writeHeaderVariable("$DIMSTYLE", 2, "Standard");
    w.writeHeaderVariable("$DIMUNIT", 70, 2);
    w.writeHeaderVariable("$DIMTXT", 40, 2.5 * mm);
    w.writeHeaderVariable("$DIMASZ", 40, 2.5 * mm);
    w.writeHeaderVariable("$DIMEXE", 40, 1.25 * mm);
    w.writeHeaderVariable("$DIMEXO", 40, 0.625 * mm);
    w.writeHeaderVariable("$DIMGAP", 40, 0.625 * mm);
    w.sectionEnd();
}

void Chamber2Dxf::writeTables(int dimensionBlocks)
{
    DxfFileWriter& w = *writer;
    const double mm = toDXFUnit(1.0, metric);
    // The view extent in drawing units, like everything else in the drawing.
    const double W = toDXFUnit(viewWidth, metric), H = toDXFUnit(viewHeight, metric);
    w.sectionBegin(DxfFileWriter::TABLES);

    w.tableTypeBegin(DxfFileWriter::VPORT);
    w.writeParameter(0, "VPORT");
    w.writeObjectId();
    w.writeParameter(100, "AcDbSymbolTableRecord");
    w.writeParameter(100, "AcDbViewportTableRecord");
    w.writeParameter(2, "*Active");
    w.writeParameter(70, 0);
    const struct {
        int code;
        double value;
    } view[] = {{10, 0.0}, {20, 0.0}, {11, W},   {21, H},    {12, W / 2}, {22, H / 2}, {13, 0.0},
                {23, 0.0}, {14, 10.0}, {24, 10.0}, {15, 10.0}, {25, 10.0}, {16, 0.0}, {26, 0.0},
                {36, 1.0}, {17, 0.0}, {27, 0.0},  {37, 0.0},  {40, H},   {41, 1.92798353909465},
                {42, 50.0}, {43, 0.0}, {44, 0.0}, {50, 0.0}, {51, 0.0}};
    for (const auto& pair : view) w.writeParameter(pair.code, pair.value);
    const int flags[][2] = {{71, 1}, {72, 100}, {73, 1}, {74, 3}, {75, 1}, {76, 1}, {77, 0}, {78, 0}, {281, 0}, {65, 1}};
    for (const auto& pair : flags) w.writeParameter(pair[0], pair[1]);
    w.tableTypeEnd();

    w.writeStandardLTypes();

    w.tableTypeBegin(DxfFileWriter::LAYER);
    w.addLayer(nullptr, 1, "Continuous");
    if (dimensions) w.addLayer("Dimensions", 5, "Continuous");
    w.tableTypeEnd();

    w.tableTypeBegin(DxfFileWriter::STYLE);
    dxf::tag_DXFSTYLE style;
    style.name = "Standard";
    style.primaryFontFilename = "txt";
    style.widthFactor = 0.75;
    w.addTextStyle(&style);
    w.tableTypeEnd();

    w.tableTypeBegin(DxfFileWriter::VIEW);
    w.writeParameter(70, 0);
    w.writeParameter(40, W);
    w.writeParameter(41, H);
    w.tableTypeEnd();

    w.tableTypeBegin(DxfFileWriter::UCS);
    w.writeParameter(70, 0);
    w.tableTypeEnd();

    w.tableTypeBegin(DxfFileWriter::APPID);
    w.writeParameter(70, 1);
    w.writeParameter(0, "APPID");
    w.writeParameter(5, 12);
    w.writeParameter(100, "AcDbSymbolTableRecord");
    w.writeParameter(100, "AcDbRegAppTableRecord");
    w.writeParameter(2, "ACAD");
    w.writeParameter(70, 0);
    w.tableTypeEnd();

    w.tableTypeBegin(DxfFileWriter::DIMSTYLE);
    w.writeParameter(70, 1);
    w.writeParameter(71, 0);
    dxf::tag_DXFDIMSTYLE dimStyle;
    dimStyle.name = "Standard";
    dimStyle.dimensionLineColor = 5;
    dimStyle.extensionLineColor = 5;
    dimStyle.extensionLineExtension = 1.25 * mm;
    dimStyle.extensionLineOffset = 0.625 * mm;
    // Closed filled arrowheads: the default, named by no block at all (a
    // block name would have to be a block of this file).
    dimStyle.arrowBlockName1 = dimStyle.arrowBlockName2 = "";
    dimStyle.arrowSize = 2.5 * mm;
    dimStyle.textStyleName = "Standard";
    dimStyle.textColor = 5;
    dimStyle.textHeight = 2.5 * mm;
    dimStyle.textVerticalPlacement = 1;
    dimStyle.textGap = 0.625 * mm;
    w.addDimStyle(&dimStyle);
    w.tableTypeEnd();

    // Every block of the file has its record; the layouts are left to the
    // reader, so the records name none.
    w.tableTypeBegin(DxfFileWriter::BLOCK_RECORD);
    w.writeParameter(70, 1);
    owners.clear();
    auto record = [this, &w](const std::string& name) {
        w.writeParameter(0, "BLOCK_RECORD");
        unsigned long handle = static_cast<unsigned long>(w.getNextObjectId());
        w.writeParameter(5, hex(handle));
        owners.push_back(handle);
        w.writeParameter(100, "AcDbSymbolTableRecord");
        w.writeParameter(100, "AcDbBlockTableRecord");
        w.writeParameter(2, name);
    };
    for (const char* name : standardBlocks) record(name);
    if (asBlock && !shapes.empty()) record(blockName);
    for (int i = 1; i <= dimensionBlocks; ++i) record(dimensionBlockName(i));
    w.tableTypeEnd();

    w.sectionEnd();
}

void Chamber2Dxf::writeStandardBlocks()
{
    for (const char* name : standardBlocks) {
        writer->blockBegin(name, nullptr, 0.0, 0.0, 1);
        writer->blockEnd();
    }
}

// Each dimension's drawn geometry, for readers that show the block instead of
// recomputing the dimension.
void Chamber2Dxf::writeDimensionBlocks()
{
    DxfFileWriter& w = *writer;
    const double mm = toDXFUnit(1.0, metric);
    DimensionLook look;
    look.arrowSize = 2.5 * mm;
    look.extensionLineExtension = 1.25 * mm;
    look.extensionLineOffset = 0.625 * mm;
    look.textHeight = 2.5 * mm;
    look.textGap = 0.625 * mm;
    int index = 0;
    int dimensionCount = 0;
    for (const Shape& shape : shapes) dimensionCount += shape.isDimension() ? 1 : 0;
    for (const Shape& shape : shapes) {
        if (!shape.isDimension()) continue;
        DimensionGraphics g = renderDimension(shape, look);
        w.blockBegin(dimensionBlockName(++index).c_str(), nullptr, 0.0, 0.0, 1);
        w.setCurrentOwner(owners[owners.size() - dimensionCount + index - 1]);
        w.setCurrentLayer("Dimensions", nullptr);
        w.setCurrentColor(256);
        for (const auto& l : g.lines) w.line(l.x1, l.y1, l.x2, l.y2);
        for (const auto& a : g.arcs) w.arc(a.cx, a.cy, a.r, a.start, a.end, 0.0);
        for (const auto& a : g.arrows) {
            dxf::tag_REALPOINT p[3];
            for (int i = 0; i < 3; ++i) p[i] = {a.x[i], a.y[i], 0.0};
            w.solid(3, p);
        }
        w.text(g.text.c_str(), g.textX, g.textY, g.textX, g.textY, look.textHeight, g.textAlignment,
               g.textRotation, 0.0, "Standard");
        w.blockEnd();
    }
    w.setCurrentOwner(0);
    w.setCurrentLayer("0", nullptr);
}

// The contour, its dimensions, the centre line and the title, into the open
// block or the ENTITIES section.
void Chamber2Dxf::writeDrawing(double L, double Re)
{
    DxfFileWriter& w = *writer;
    const double mm = toDXFUnit(1.0, metric);
    bool onDimensions = false;
    int index = 0;
    for (const Shape& s : shapes) {
        if (s.isDimension() != onDimensions) {
            onDimensions = s.isDimension();
            w.setCurrentLayer(onDimensions ? "Dimensions" : "0", nullptr);
        }
        const double* v = s.v;
        const char* text = s.text.empty() ? nullptr : s.text.c_str();
        std::string block = s.isDimension() ? dimensionBlockName(++index) : std::string();
        switch (s.kind) {
        case Shape::LINE: w.line(v[0], v[1], v[2], v[3]); break;
        case Shape::ARC: w.arc(v[0], v[1], v[2], v[3], v[4], 0.0); break;
        case Shape::SPLINE:
            // A quadratic B-spline through its three control points: clamped,
            // so it starts and ends on the contour.
            w.writeParameter(0, "SPLINE");
            w.writeObjectId();
            w.writeParameter(330, hex(asBlock ? owners[2] : owners[0]));
            w.writeParameter(100, "AcDbEntity");
            w.writeParameter(8, "0");
            w.writeParameter(100, "AcDbSpline");
            w.writeParameter(70, 8);
            w.writeParameter(71, 2);
            w.writeParameter(72, 6);
            w.writeParameter(73, 3);
            for (double knot : {0.0, 0.0, 0.0, 1.0, 1.0, 1.0}) w.writeParameter(40, knot);
            for (std::size_t i = 0; i < s.x.size(); ++i) {
                w.writeParameter(10, s.x[i]);
                w.writeParameter(20, s.y[i]);
                w.writeParameter(30, 0.0);
            }
            break;
        case Shape::POLYLINE: {
            std::vector<dxf::tag_DXFENTVERTEX> vertices(s.x.size());
            for (std::size_t i = 0; i < s.x.size(); ++i) vertices[i] = {s.x[i], s.y[i], 0.0};
            w.polyLine(vertices.data(), static_cast<int>(vertices.size()), 0.0, 0, 0.0, 0.0, 0, 0, 0.0, 0.0,
                       nullptr);
            break;
        }
        case Shape::DIM_LINEAR:
            w.dimLinear(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], text,
                        s.hasTextRotation ? &s.textRotation : nullptr, block.c_str());
            break;
        case Shape::DIM_RADIUS: w.dimRadius(v[0], v[1], v[2], v[3], v[4], v[5], text, block.c_str()); break;
        case Shape::DIM_ANGULAR3:
            w.dimAngular(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], text, block.c_str());
            break;
        case Shape::DIM_ANGULAR2:
            w.dimAngular(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], text,
                         block.c_str());
            break;
        }
    }
    if (onDimensions) w.setCurrentLayer("0", nullptr);

    w.setCurrentColor(3);
    w.setCurrentLinetype("CENTER2");
    w.line(0.0, 0.0, L, 0.0);

    if (title && dimensions) {
        w.setCurrentLayer("Dimensions", nullptr);
        w.text(title->c_str(), 0.0, halfContour ? -50.0 * mm : -Re - 50.0 * mm, 5.0 * mm, 0.0, 0.0, nullptr);
        w.setCurrentLayer("0", nullptr);
    }
}

bool Chamber2Dxf::finish(double L, double Re)
{
    DxfFileWriter& w = *writer;
    int dimensionCount = 0;
    for (const Shape& s : shapes) dimensionCount += s.isDimension() ? 1 : 0;
    writeTables(dimensionCount);

    w.sectionBegin(DxfFileWriter::BLOCKS);
    writeStandardBlocks();
    writeDimensionBlocks();
    bool drawn = !shapes.empty();
    if (asBlock && drawn) {
        w.blockBegin(blockName, nullptr, 0.0, 0.0, 0);
        w.setCurrentOwner(owners[2]);
        writeDrawing(L, Re);
        w.setCurrentOwner(0);
        w.blockEnd();
    }
    w.sectionEnd();

    w.sectionBegin(DxfFileWriter::ENTITIES);
    w.setCurrentOwner(owners[0]);
    w.setCurrentDimStyle("Standard");
    if (drawn) {
        if (asBlock) {
            // The insertion takes its colour and linetype from its layer.
            w.setCurrentColor(256);
            w.setCurrentLinetype(nullptr);
            w.blockInsert(blockName, 0.0, 0.0, 1.0, 1.0, 0.0);
        } else {
            writeDrawing(L, Re);
        }
    }
    w.sectionEnd();

    bool ok = w.close();
    writer.reset();
    shapes.clear();
    return ok;
}

Chamber2Dxf* createChamber2Dxf(const char* fileName, const char* title, double viewWidth, double viewHeight,
                               bool halfContour, bool asBlock, bool dimensions, bool metric, bool simplified)
{
    return new (std::nothrow)
        Chamber2Dxf(fileName, title, viewWidth, viewHeight, halfContour, asBlock, dimensions, metric, simplified);
}

void deleteChamber2Dxf(Chamber2Dxf* drawing)
{
    delete drawing;
}

} // namespace cad
