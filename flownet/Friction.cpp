#include "flownet/Friction.h"

#include <cmath>

namespace design {

double frictionFactor(double Re, double relativeRoughness, double laminarFactor)
{
    if (Re <= 2320.0) return laminarFactor * 64.0 / Re;
    double lambda = 0.3164 / std::pow(Re, 0.25);
    if (Re <= 1e6) return lambda;
    // A fixed point with a contraction factor well below 1; the cap only
    // guards against a non-finite input.
    for (int i = 0; i < 100; ++i) {
        const double s = 1.74 - 2.0 * std::log10(18.7 / (Re * std::sqrt(lambda)) + 2.0 * relativeRoughness);
        const double next = 1.0 / (s * s);
        const bool done = std::fabs(next - lambda) / lambda <= 0.01;
        lambda = next;
        if (done) break;
    }
    return lambda;
}

} // namespace design
