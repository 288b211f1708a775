#pragma once

#include "design/ProfileNozzle.h"

namespace design {

// A conical nozzle: from the throat an arc of radius Rn turns the wall to
// the cone half angle a, then the straight cone runs to the chamber's exit
// area ratio. Length Rn sin a + (Re - Rt - Rn (1 - cos a)) / tan a.
class ConicalNozzle : public ProfileNozzle {
public:
    explicit ConicalNozzle(std::shared_ptr<const Chamber> chamber);
    ~ConicalNozzle() override;

    Type getType() const override { return CONICAL; }
    // (1 - cos a) / 2: the thrust lost by the radial momentum of a conical
    // source flow at the exit.
    double getDivergenceLoss() const override;

    // Cone half angle in degrees, (0, 90); Rn/Rt >= 0. The chamber must be
    // sized; the exit radius must lie beyond the end of the Rn arc.
    void calcGeometry(double angle, double RnToRt);

    // Downstream throat radius Rn, m.
    double getRn() const;

private:
    double alpha = 0;   // rad
    double RnToRt = 0;
};

} // namespace design
