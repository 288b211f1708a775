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
// The factors of the Stanton number that depend on the Prandtl number
// alone, worked out once for a station whose Prandtl number stays: the two
// functions below give the same bits as the ones above.
struct StantonFactors {
    explicit StantonFactors(double Pr);
    double Pr;
    double ztzExponent;  // -0.089 Pr^-0.56
    double compressible; // 0.21 (1 - Pr)
    double pr43;         // Pr^(4/3)
    double prTerm;       // Pr^0.45
    double logTerm;      // 54.8 log10(Pr/19.5)^2 + 307.8
};
double stantonCompressibility(const StantonFactors& f, double TwBar, double lambda2);
double stanton(double ztz, double Z, const StantonFactors& f, double TwBar, double lambda2);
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
// The coefficient without its property correction: bartzCoefficient is this
// times sigma, bit for bit. A station's stays from pass to pass.
double bartzFactor(double Dt, double mu0, double cp0, double Pr0, double p0, double cstar, double R1, double eps);
// bartzSigma with m^0.12 given (mPow = pow(m, 0.12)), bit for bit.
double bartzSigma(double TwOverT0, double m, double mPow);
// Adiabatic wall (recovery) temperature with the recovery factor Pr^e.
double recoveryTemperature(double T0, double Pr, double k, double M, double exponent);

} // namespace convection
} // namespace thermal
} // namespace design
