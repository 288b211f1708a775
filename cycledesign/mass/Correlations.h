#pragma once

#include "cycledesign/MassEstimation.h"
#include "cycledesign/mass/EngineData.h"

namespace design {
namespace mass {

// The mass correlations of MassEstimation (see its header), as free
// functions of the engine's numbers. Each throws thermo::Exception (code 0)
// for data it cannot take.

// One chamber, kg: S the nozzle wall (main plus the weighted extension) and
// Sc the convergent inlet and cylinder, both relative to the throat area.
double chamberMass(MassEstimation::ENGINE_CYCLE cycle, const EngineData& engine, double S, double Sc);

// The main turbopump(s), kg; 0 for a pressure-fed engine.
double turbopumpMass(MassEstimation::ENGINE_CYCLE cycle, const EngineData& engine, const PumpData& ox,
                     const PumpData& fuel, bool singleShaft);

// The booster turbopump(s), kg; 0 for a pressure-fed engine.
double boosterMass(MassEstimation::ENGINE_CYCLE cycle, const EngineData& engine, const PumpData& ox,
                   const PumpData& fuel);

// Valves, lines, gimbal and frame, kg, for the total thrust F (N).
double otherComponentsMass(MassEstimation::ENGINE_CYCLE cycle, double F, double fuelDensity, bool singleShaft);

// The suction-limited speed, rad/s, of a pump passing the flow mdot (kg/s)
// of density rho with the suction coefficient Cs:
//     n = Cs ((pin - pa - pb) / rho)^0.75 / (298 sqrt(mdot / rho)).
double suctionSpeed(double mdot, double Cs, double pin, double rho, double pa, double pb);

} // namespace mass
} // namespace design
