#pragma once

#include "cycledesign/cycle/AbstractGasGenerator.h"

namespace design {
namespace thermal {
class Nozzle;
class RegenerativeCooling;
} // namespace thermal

namespace cycle {

// The drive gas of an expander cycle: the coolant of one regenerative
// cooling chain of a thermal chamber model, as it leaves the chain's last
// segment. Chains are counted from 0 in the model's order of chain heads.
// The model (borrowed) must stay alive while the expander is used, and be
// solved before the expander is read (solve does it; the cycles never do).
//
// The flow is that of one chamber (the chain's share of the chamber's mass
// flow, times the throttle). A chain index outside the model's chains, an
// unsolved model and a failure while reading the coolant's outlet state or
// molar mass are thermo::Exception (code 0), carrying the inner message.
// The coolant leaves as a gas without condensed phase: getZ is 0.
class Expander : public AbstractGasGenerator {
public:
    Expander(design::thermal::Nozzle* nozzle, int chain);
    ~Expander() override;

    // The whole thermal solution of the model: initial wall temperature
    // 700 K, cooling, film cooling and gas radiation on.
    void solve();

    double getMdot() override;
    double getP() override;
    double getT() override;
    double getR_spec() override;
    // Of the coolant in equilibrium at the outlet state.
    double getGamma() override;

protected:
    void clear(bool) {}
    void reset() {}
    // The last segment of the chain.
    design::thermal::RegenerativeCooling& getDischargeSection() const;

private:
    design::thermal::Nozzle* nozzle;
    int chain;
};

} // namespace cycle
} // namespace design
