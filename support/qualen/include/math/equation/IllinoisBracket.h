#pragma once

namespace math {
namespace equation {

// A bracket [t0, t1] whose ends' values f0, f1 have opposite signs, narrowed
// by the Illinois variant of false position: a new point replaces the end of
// its own sign, and the value of an end kept twice in a row is halved, so
// neither end can stay put while the other crawls in.
struct IllinoisBracket {
    double t0, t1, f0, f1;
    int side = 0;

    // The next point: where the chord between the ends crosses zero.
    double next() const { return (t0 * f1 - t1 * f0) / (f1 - f0); }

    void take(double t, double f)
    {
        if ((f < 0.0) == (f0 < 0.0)) {
            t0 = t;
            f0 = f;
            if (side == -1)
                f1 *= 0.5;
            side = -1;
        } else {
            t1 = t;
            f1 = f;
            if (side == 1)
                f0 *= 0.5;
            side = 1;
        }
    }
};

} // namespace equation
} // namespace math
