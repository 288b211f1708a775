#pragma once

#include "design/Nozzle.h"
#include "design/Profile.h"

namespace design {

// A nozzle whose wall is a few exact pieces (arcs, lines, a parabola), kept
// in throat radii with x from the throat; the base of the conical and the
// parabolic nozzle. Answers every contour query from that one profile.
class ProfileNozzle : public Nozzle {
public:
    using Nozzle::Nozzle;
    ~ProfileNozzle() override;

    double getR(double x, bool relative) const override;
    double getL() const override;
    double getTheta(double x, bool relative, bool degrees) const override;
    double getThetaE(bool degrees) const override;
    int getContour(bool fromInjector, int points, double* x, double* y, double step, bool metric) const override;

    bool isCalculated() const { return !profile.empty(); }
    // The contour in throat radii, x from the throat.
    const Profile& getProfile() const { return profile; }

protected:
    // The wall's position in throat radii from a query's (x, relative).
    double position(double x, bool relative) const;
    // Throws NOT_COMPUTED while there is no profile.
    void requireProfile() const;
    // The exit radius in throat radii at the chamber's area ratio, which
    // must be above 1 (the chamber must be sized).
    double exitRadius() const;
    // The arc of radius rn (throat radii) that turns the wall from the throat
    // to the angle a (rad), put into p; returns its end N. Throws when N
    // would lie beyond the exit radius re.
    struct Point {
        double x, r;
    };
    static Point throatArc(Profile& p, double rn, double a, double re);

    Profile profile;
};

} // namespace design
