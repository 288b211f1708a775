#pragma once

namespace design {

class Nozzle;

namespace mass {

// What the dry-mass correlations read of a sized engine, in SI units: the
// chamber pressure at the injector (Pa), the characteristic velocity
// (m/s), throat diameter (m) and area (m^2), the exit area ratio, the mass
// flows of one chamber (kg/s), the thrust of one chamber (N), the wall
// surfaces of the convergent inlet and of the cylinder (m^2) and the number
// of chambers.
struct EngineData {
    unsigned chambers = 1;
    double pc = 0;
    double cstar = 0;
    double Dt = 0;
    double At = 0;
    double areaRatio = 0;
    double mdot = 0;
    double mdotOx = 0;
    double mdotF = 0;
    double thrust = 0;
    double Sinlet = 0;
    double Scyl = 0;
    // The propellant is one mixture of species, fed by a single pump.
    bool singlePropellant = false;

    // Total thrust of all chambers, N.
    double totalThrust() const { return thrust * chambers; }
};

// A pump (or booster pump) as the mass estimate knows it: speed n (rad/s)
// or, when the speed is 0, the suction coefficient Cs from which the
// suction-limited speed follows with the inlet-pressure deductions pa and
// pb (Pa); inlet and discharge pressure (Pa) and the density of the pumped
// propellant (kg/m^3). A pump without a density or without a pressure rise
// is not there (a pressure-fed chamber, the missing second pump of a
// single-propellant engine).
struct PumpData {
    double n = 0;
    double Cs = 0;
    double pa = 0;
    double pb = 0;
    double pin = 0;
    double pout = 0;
    double rho = 0;

    bool isPresent() const { return rho > 0 && pout > pin; }
};

// Reads the engine through the nozzle: its sized chamber, the chamber's
// theoretical performance (injector pressure, c* with the boundary-layer
// share) and the project behind it (the number of chambers). A chamber not
// sized, a performance without a solved chamber or a chamber count below
// one is a thermo::Exception (code 0).
EngineData readEngineData(const Nozzle& nozzle);

} // namespace mass
} // namespace design
