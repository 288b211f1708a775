#pragma once

#include <string>
#include <vector>

namespace cad {

// What one drawing step puts on paper, before it is written: the contour
// entities (each followed by its mirror image in a full contour) and, when the
// drawing has dimensions, the dimensions of the step. Lengths are in drawing
// units, angles in degrees.
struct Shape {
    enum Kind {
        LINE,          // v: x1, y1, x2, y2
        ARC,           // v: centre x, y, radius, start angle, end angle
        SPLINE,        // quadratic; points: the three control points
        POLYLINE,      // points: the vertices
        DIM_LINEAR,    // v: origin 1 x, y, origin 2 x, y, line x, y, text x, y, rotation
        DIM_RADIUS,    // v: arc point x, y, centre x, y, text x, y
        DIM_ANGULAR3,  // v: vertex x, y, leg 1 x, y, leg 2 x, y, arc x, y, text x, y
        DIM_ANGULAR2   // v: line 1 start x, y, line 1 end x, y, line 2 end x, y, line 2 start x, y, arc x, y, text x, y
    };

    Kind kind = LINE;
    double v[12] = {};
    std::vector<double> x, y;
    // Dimension text replacing the measured value; empty: the measured value.
    std::string text;
    bool hasTextRotation = false;
    double textRotation = 0.0;

    bool isDimension() const { return kind >= DIM_LINEAR; }
};

// How the drawing is made (see Chamber2Dxf).
struct DrawingOptions {
    bool halfContour = false;
    bool dimensions = true;
    bool metric = true;
    bool simplified = false;
};

// The converging chamber from its front end to the throat.
void drawChamber(std::vector<Shape>& out, const DrawingOptions& options, double Lc, double Ln, double Rt,
                 double Rc, double Re, double convergentAngle, double R2, double R1);

// The nozzle from the throat to the exit at Lc + Ln.
void drawConicalNozzle(std::vector<Shape>& out, const DrawingOptions& options, double Lc, double Ln, double Rt,
                       double Re, double Rn, double coneAngle);
void drawParabolicNozzle(std::vector<Shape>& out, const DrawingOptions& options, double Lc, double Ln,
                         double Rt, double Re, double Rn, double initialAngle, double exitAngle);
void drawArrayNozzle(std::vector<Shape>& out, const DrawingOptions& options, double Lc, double Ln, double Rt,
                     double Re, double Rn, double angle, int n, const double* x, const double* y);

// A fixed layout distance given in millimetres, in drawing units.
double toDXFUnit(double value, bool metric);

} // namespace cad
