#pragma once

namespace cad {

// The construction points of a chamber and nozzle wall contour, in one length
// unit; angles in degrees. x runs along the axis from the chamber's front end
// (x = 0) through the throat (x = Lc), y is the radius.

struct ContourPoint {
    double x = 0.0;
    double y = 0.0;
};

// The convergent part: A where the throat arc (R1) meets the cone, B where
// the cone meets the blend (R2) from the cylinder, K where the cylinder ends.
// In a simplified contour the cone runs straight from the chamber radius to
// the throat radius: A becomes the sharp throat corner (yA = Rt) and K the
// sharp corner at the chamber radius; B keeps its unsimplified place.
struct ChamberPoints {
    double xA = 0.0, yA = 0.0;
    double xB = 0.0, yB = 0.0;
    double xK = 0.0;
};

ChamberPoints chamberPoints(double Lc, double Rt, double Rc, double convergentAngle, double R2, double R1,
                            bool simplified);

// N, where the throat's downstream arc (Rn) hands over to the nozzle wall
// leaving at `angle`; the throat itself when Rn is 0.
ContourPoint nozzleStart(double Lc, double Rt, double Rn, double angle);

// Q, the middle control point of the parabolic wall: where the wall tangent
// at N (at the initial angle) meets the tangent at the exit (L, Re) (at the
// exit angle).
ContourPoint parabolaControlPoint(ContourPoint N, double L, double Re, double initialAngle, double exitAngle);

} // namespace cad
