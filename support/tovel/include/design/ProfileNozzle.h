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

    Profile profile;
};

} // namespace design
