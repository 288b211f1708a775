#pragma once

#include "cad/ContourDrawing.h"

#include <memory>
#include <string>
#include <vector>

namespace cad {

namespace dxf {
class DxfFileWriter;
}

// One DXF drawing of a thrust chamber and nozzle wall contour, with optional
// dimensions, optionally wrapped into the block "CHAMBER_COUNTOR", in
// millimetres or inches, as the full contour or its upper half.
//
// x runs along the axis from the chamber's front end (0) through the throat
// (Lc) to the exit (Lc + Ln); y is the radius. Lengths are given in
// millimetres (converted for an inch drawing), angles in degrees.
//
// The constructor opens the file; one draw() writes the drawing and puts the
// file in place. draw() returns false, leaving no file behind, when the file
// could not be created or written or the geometry cannot be drawn (a length
// that is not positive, a convergent angle outside (0, 90) degrees, blend
// radii too large for the cone, a parabola whose tangents do not meet between
// its ends, a number that is not finite). An object deleted without draw()
// leaves a well-ended drawing without entities.
class Chamber2Dxf {
public:
    Chamber2Dxf(const char* fileName, const char* title, double viewWidth, double viewHeight, bool halfContour,
                bool asBlock, bool dimensions, bool metric, bool simplified);
    virtual ~Chamber2Dxf();
    Chamber2Dxf(const Chamber2Dxf&) = delete;
    Chamber2Dxf& operator=(const Chamber2Dxf&) = delete;

    // False when the file could not be created.
    bool isOpen() const;

    // Conical nozzle.
    bool draw(double Lc, double Ln, double Rt, double Rc, double Re, double convergentAngle, double R2, double R1,
              double Rn, double coneAngle);
    // Parabolic nozzle from its initial to its exit wall angle.
    bool draw(double Lc, double Ln, double Rt, double Rc, double Re, double convergentAngle, double R2, double R1,
              double Rn, double initialAngle, double exitAngle);
    // Nozzle wall given point by point (x from the chamber's front end), after
    // the throat's downstream arc Rn up to `angle`; given points up to the
    // arc's end are the arc's and are drawn as the arc.
    bool draw(double Lc, double Ln, double Rt, double Rc, double Re, double convergentAngle, double R2, double R1,
              double Rn, double angle, int n, const double* x, const double* y);

protected:
    void chamber(double Lc, double Ln, double Rt, double Rc, double Re, double convergentAngle, double R2,
                 double R1);
    void conicalNozzle(double Lc, double Ln, double Rt, double Rc, double Re, double Rn, double coneAngle);
    void parabolicNozzle(double Lc, double Ln, double Rt, double Rc, double Re, double Rn, double initialAngle,
                         double exitAngle);
    void arrayNozzle(double Lc, double Ln, double Rt, double Rc, double Re, double Rn, double angle, int n,
                     const double* x, const double* y);

private:
    bool checkChamber(double Lc, double Ln, double Rt, double Rc, double Re, double convergentAngle, double R2,
                      double R1, double Rn) const;
    bool refuse();
    bool finish(double L, double Re);
    void writeHeader();
    void writeTables(int dimensionBlocks);
    void writeStandardBlocks();
    void writeDimensionBlocks();
    void writeDrawing(double L, double Re);

    std::unique_ptr<dxf::DxfFileWriter> writer;
    std::unique_ptr<std::string> title;
    bool halfContour;
    bool asBlock;
    bool dimensions;
    bool metric;
    bool simplified;
    double viewWidth;
    double viewHeight;
    std::vector<Shape> shapes;
    // Handles of the block records, in the order they were written.
    std::vector<unsigned long> owners;
};

// Creates a drawing object (the file is opened); null when none could be made.
Chamber2Dxf* createChamber2Dxf(const char* fileName, const char* title, double viewWidth, double viewHeight,
                               bool halfContour, bool asBlock, bool dimensions, bool metric, bool simplified);
// Deletes a drawing object made by createChamber2Dxf; null is ignored.
void deleteChamber2Dxf(Chamber2Dxf* drawing);

} // namespace cad
