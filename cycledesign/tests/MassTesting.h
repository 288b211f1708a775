#pragma once

// A stand-in engine for the mass estimate: a conical nozzle and the chamber
// numbers given outright, so that the correlations can be checked against
// hand-computed values (the numbers need not be one consistent sizing).

#include "cycledesign/MassEstimation.h"
#include "design/Chamber.h"
#include "design/Nozzle.h"

#include <cmath>
#include <memory>

namespace mass_testing {

constexpr double PI = 3.141592653589793;

// A cone of half angle `angle` (degrees) from the throat radius rt to the
// exit radius re (m), with a sharp throat (Rn = 0).
class ConeNozzle : public design::Nozzle {
public:
    ConeNozzle(double rt, double re, double angle)
        : design::Nozzle(std::make_shared<design::Chamber>(nullptr, nullptr)), rt(rt), re(re),
          tanA(std::tan(angle * PI / 180))
    {
    }

    Type getType() const override { return CONICAL; }
    double getL() const override { return (re - rt) / tanA; }
    double getR(double x, bool) const override { return rt + x * tanA; }
    double getTheta(double, bool, bool degrees) const override { return std::atan(tanA) * (degrees ? 180 / PI : 1); }
    double getThetaE(bool degrees) const override { return getTheta(0, false, degrees); }
    double getDivergenceLoss() const override { return (1 - std::cos(std::atan(tanA))) / 2; }

    // Evenly spaced points from the throat; the arguments the estimate
    // passes are the only ones this stand-in serves.
    int getContour(bool fromInjector, int points, double* x, double* y, double step, bool metric) const override
    {
        if (fromInjector || step != 0 || !metric || points < 1) return -1;
        const double L = getL();
        for (int i = 0; i <= points; ++i) {
            const double xi = L * i / points;
            x[i] = xi * 1000;
            y[i] = getR(xi, false) * 1000;
        }
        return points;
    }

private:
    double rt, re, tanA;
};

// The engine of the hand case: one chamber, pc 5 MPa, mdot 35 kg/s
// (oxidizer 25, fuel 10), c* 1750 m/s, Dt 0.1 m, area ratio 16, 100 kN,
// inlet wall 0.05 m^2, cylinder wall 0.08 m^2.
inline design::mass::EngineData handCase()
{
    design::mass::EngineData d;
    d.chambers = 1;
    d.pc = 5e6;
    d.cstar = 1750;
    d.Dt = 0.1;
    d.At = PI / 4 * 0.1 * 0.1;
    d.areaRatio = 16;
    d.mdot = 35;
    d.mdotOx = 25;
    d.mdotF = 10;
    d.thrust = 1e5;
    d.Sinlet = 0.05;
    d.Scyl = 0.08;
    return d;
}

// The hand case's nozzle: a 15-degree cone from Rt 0.05 m to area ratio 16.
inline const ConeNozzle& handCaseNozzle()
{
    static const ConeNozzle nozzle(0.05, 0.2, 15);
    return nozzle;
}

// An estimate that reads the engine from `*data` (again on a recalculation)
// instead of from a sized chamber.
class StubEstimation : public design::MassEstimation {
public:
    StubEstimation(ENGINE_CYCLE cycle, const design::Nozzle& nozzle, std::shared_ptr<design::mass::EngineData> data)
        : design::MassEstimation(cycle, &nozzle, [data](const design::Nozzle&) { return *data; })
    {
    }
    StubEstimation(ENGINE_CYCLE cycle, const design::mass::EngineData& data)
        : StubEstimation(cycle, handCaseNozzle(), std::make_shared<design::mass::EngineData>(data))
    {
    }
};

} // namespace mass_testing
