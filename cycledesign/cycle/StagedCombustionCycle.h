#pragma once

#include "cycledesign/cycle/GasGeneratorCycle.h"

#include <cstdint>
#include <vector>

namespace design {
namespace cycle {

// The power balance of a staged-combustion engine, whose gas generators are
// preburners. A preburner burns a share rel of the oxidizer (oxidizer-rich)
// or of the fuel (fuel-rich) flow at its O/F ratio Km:
//     oxidizer-rich  mdot = rel mdot_ox (Km + 1) / Km,  p = (pc + dp_inj,ox) Pi
//     fuel-rich      mdot = rel mdot_f (Km + 1),        p = (pc + dp_inj,f) Pi
// where Pi is the product of the pressure ratios of the turbines its gas
// passes. The pump of the propellant a preburner burns discharges at the
// preburner's pressure, the other at the chamber's.
//
//   one turbopump                    preburner 0 of the type, Pi = pi0
//   two turbopumps, one preburner    preburner 0, Pi = pi0 pi1; the second
//                                    turbine runs on the first's exhaust
//   two turbopumps, two preburners   each turbopump its own preburner,
//                                    Pi = pi_k; OXIDIZER_AND_FUEL_RICH:
//                                    oxidizer-rich on turbopump 0, and on 1 a
//                                    preburner of the flow left over,
//                                    mdot_1 = rel_1 mdot - mdot_0, starting at
//                                    the left-over O/F ratio
//   a mixture of species             one gas generator of the mixture,
//                                    mdot = rel_0 mdot, p = (pc + dp_inj,f) pi0
//
// solve meets each preburner's gas temperature by its O/F ratio and
// balances each turbopump by its turbines' pressure ratios (the flows and
// pressures of the preburners and the pump discharge pressures follow every
// step), within 0.1 % in at most 100 tries and with no turbine pressure
// ratio above 100; otherwise the last step stays,
// a warning goes to "THERMO" and isConverged() is false. The pressure list
// given to solve is not used: preburner pressures follow from the chamber.
// A preburner left with no flow is a thermo::Exception (code 0).
class StagedCombustionCycle : public GasGeneratorCycle {
public:
    enum PREBURNER_TYPE : std::int32_t { OXIDIZER_RICH = 0, FUEL_RICH = 1, OXIDIZER_AND_FUEL_RICH = 2 };

    // Starting O/F ratios: GasGenerator::defaultKm and its inverse.
    static double defaultFuelRichKm;
    static double defaultOxidizerRichKm;

    // OXIDIZER_AND_FUEL_RICH needs two turbopumps with two preburners; an
    // unknown type or that one with one preburner is a thermo::Exception
    // (code 0).
    StagedCombustionCycle(const design::Nozzle* nozzle, bool twoTurbopumps, bool twoPreburners, PREBURNER_TYPE type);
    ~StagedCombustionCycle() override;

    using GasGeneratorCycle::solve;
    void solve(const std::vector<double>& pressures, const std::vector<double>& temperatures) override;

    PREBURNER_TYPE getPreburnerType() const { return type; }

protected:
    void resetPumps() override;
    void initializeTurbines() override;
    void resetTurbines() override;

private:
    struct Setting {
        double mdot, p;
    };
    // Flow and pressure of each preburner (or of the mixture's gas
    // generator) at the turbines' pressure ratios pi (one per turbopump) and
    // the O/F ratios km (one per preburner).
    std::vector<Setting> settings(const std::vector<double>& pi, const std::vector<double>& km) const;
    bool onePreburner() const { return !twoGasGenerators; }
    bool isOxidizerRich(unsigned preburner) const;

    PREBURNER_TYPE type;
};

} // namespace cycle
} // namespace design
