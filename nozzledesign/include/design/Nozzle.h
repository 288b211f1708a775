#pragma once

#include <memory>

namespace design {

class Chamber;

// The divergent part of a thrust chamber, from the throat to the exit, built
// on a sized chamber. The kinds (ConicalNozzle, ParabolicNozzle, MocNozzle)
// are told apart by getType() or by run-time type.
//
// Position arguments. A query taking (x, relative, ...) reads x as a
// distance from the throat in throat diameters (x / Dt) when `relative` is
// true, and as a fraction of the nozzle length (0 the throat, 1 the exit)
// when it is false; x is pulled into the nozzle. So getR(1, false) is the
// exit radius and getFr(getL() / Dt, true) the exit area ratio. `degrees`
// gives an angle in degrees instead of radians.
//
// The nozzle shares ownership of its chamber and reads the chamber's throat
// radius and length on every query, so a chamber sized again (for another
// thrust, say) carries the nozzle's contour with it, scaled. Getters are
// const and cache nothing: several threads may read one nozzle while nobody
// changes it or its chamber. Geometry queries before the contour has been
// computed throw design::Exception (NOT_COMPUTED).
class Nozzle {
public:
    enum Type { CONICAL = 1, PARABOLIC = 2, MOC = 3 };

    explicit Nozzle(std::shared_ptr<const Chamber> chamber);
    Nozzle(const Nozzle&) = delete;
    Nozzle& operator=(const Nozzle&) = delete;

    // The virtual operations, in this order.
    virtual ~Nozzle();
    virtual Type getType() const = 0;
    // Contour radius, m.
    virtual double getR(double x, bool relative) const = 0;
    // Length of the divergent part, throat to exit, m.
    virtual double getL() const = 0;
    // Wall angle atan(dr/dx), rad (degrees when `degrees`).
    virtual double getTheta(double x, bool relative, bool degrees) const = 0;
    // Wall angle at the exit.
    virtual double getThetaE(bool degrees) const = 0;
    // Writes the contour from the throat (point 0, r = Rt) to the exit into
    // x[0..n], y[0..n] and returns n, never more than points (arrays of
    // points + 1 values; -1 and nothing written when points < 0).
    // fromInjector: x counted from the injector face, so that the throat is
    // at x = Lc and the points continue the chamber's getContour; else from
    // the throat. Coordinates in mm when metric, else in inches. step > 0: a
    // uniform grid in x of that step (output units, multiples of step from
    // the output origin, plus both ends); 0: the library's own grid.
    virtual int getContour(bool fromInjector, int points, double* x, double* y, double step, bool metric) const = 0;
    // The fraction of thrust lost to flow divergence at the exit; negative
    // when the kind cannot tell it from its geometry alone.
    virtual double getDivergenceLoss() const = 0;

    const std::shared_ptr<const Chamber>& getChamber() const { return chamber; }
    // Area ratio (r/Rt)^2 and radius over Rt at x.
    double getFr(double x, bool relative) const;
    double getR_bar(double x, bool relative) const;

protected:
    // Throat radius and length of the chamber, m.
    double throatRadius() const;
    double chamberLength() const;

private:
    std::shared_ptr<const Chamber> chamber;
};

} // namespace design
