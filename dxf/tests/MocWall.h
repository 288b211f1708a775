#pragma once

#include <vector>

namespace testing_support {

// A fixed wall point list standing in for a method-of-characteristics
// contour: 41 points from the throat (Lc, Rt) to the exit (Lc + Ln, Re), the
// wall leaving the throat at about 39 degrees and ending parallel to the axis.
inline void mocWall(double Lc, double Ln, double Rt, double Re, std::vector<double>& x, std::vector<double>& y)
{
    const int n = 40;
    x.clear();
    y.clear();
    for (int i = 0; i <= n; ++i) {
        double t = static_cast<double>(i) / n;
        x.push_back(Lc + Ln * t);
        y.push_back(Rt + (Re - Rt) * t * (2.0 - t));
    }
}

} // namespace testing_support
