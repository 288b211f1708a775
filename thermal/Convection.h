#pragma once

namespace design {
namespace thermal {
namespace convection {

// Hot-gas convective heat transfer into a chamber wall: the terms of the
// boundary-layer integral method (after Ievlev: the thermal and dynamic
// boundary layers integrated along the wall with a power friction law of
// exponent n) and the Bartz (1957) relation. Pure functions of the local
// state; the station (NozzleSection) keeps the results per coolant pass.
//
// Notation: TwBar = Tw/Teq (at most 1), lambda2 the square of the velocity
// coefficient w/wmax, Pr the local Prandtl number.

// Relative wall temperatures are held this far below 1 wherever 1 - TwBar
// divides: a wall at the gas temperature carries no heat, and the factors
// stay finite as it is approached.
constexpr double MAX_TW_BAR = 0.999;

// Zt/Z, the ratio of the thermal to the dynamic boundary-layer integral.
double ztOverZ(double TwBar, double lambda2);
// The density ratio rho_wall-layer / rho_stagnation including p/p0.
double densityRatio(double pRatio, double TwBar, double lambda2, double C1, double C2);
// mu_stagnation / mu_layer.
double viscosityRatio(double TwBar, double lambda2);
// The compressibility factor of the Stanton number: 0 (no heat transfer)
// where its base turns negative (a wall close to the gas temperature in fast
// flow); never NaN.
double stantonCompressibility(double Pr, double TwBar, double lambda2);
// Stanton coefficient for the integral Z and the ratio Zt/Z.
double stanton(double ztz, double Z, double Pr, double TwBar, double lambda2);
// Friction coefficient cf of the integral Z.
double friction(double Z);

// Bartz's correction for the property variation across the boundary layer,
// m = 1 + (k - 1)/2 M^2.
double bartzSigma(double TwOverT0, double m);
// Bartz's gas-side heat-transfer coefficient, W/(m^2 K): throat diameter Dt,
// stagnation viscosity mu0, heat capacity cp0 and Prandtl number Pr0,
// stagnation pressure p0, characteristic velocity cstar, throat radius of
// curvature R1, local area ratio eps and the property correction sigma.
double bartzCoefficient(double Dt, double mu0, double cp0, double Pr0, double p0, double cstar, double R1, double eps,
                        double sigma);
// Adiabatic wall (recovery) temperature with the recovery factor Pr^e.
double recoveryTemperature(double T0, double Pr, double k, double M, double exponent);

} // namespace convection
} // namespace thermal
} // namespace design
