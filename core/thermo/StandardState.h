#pragma once

#include <cmath>

namespace thermo {

// The powers of one temperature that the temperature polynomials need,
// computed once and shared by every evaluation at that temperature.
struct TemperaturePowers {
    double T, lnT, invT, invT2, T2, T3, T4;

    explicit TemperaturePowers(double t)
        : T(t), lnT(std::log(t)), invT(1.0 / t), invT2(invT * invT), T2(t * t), T3(T2 * t), T4(T2 * T2)
    {
    }
};

// Dimensionless standard-state functions of a species at one temperature.
struct StandardState {
    double Cp0_tilde = 0; // Cp0 / R
    double H0_tilde = 0;  // H0 / (R T)
    double S0_tilde = 0;  // S0 / R
    double G0_tilde = 0;  // G0 / (R T)
};

} // namespace thermo
