#pragma once

#include "input/DataValue.h"
#include "input/Node.h"
#include "input/Owned.h"
#include "input/PressurizedFeedSystem.h"
#include "input/TurbopumpFeedSystem.h"

namespace thermo {
namespace input {

// "propelantFeedSystem": how the propellants reach the chamber, by gas
// pressure or by turbopumps (at most one of the two, the gas-pressurized one
// first), and whether the engine's dry mass is to be estimated.
class PropellantFeedSystem : public Node {
public:
    PropellantFeedSystem();
    PropellantFeedSystem(const PropellantFeedSystem&) = default;
    PropellantFeedSystem& operator=(const PropellantFeedSystem&) = delete;

    bool isPressurizedFeedSystemSet() const { return static_cast<bool>(pressurized_); }
    const PressurizedFeedSystem& getPressurizedFeedSystem() const;
    PressurizedFeedSystem& getPressurizedFeedSystem();
    PressurizedFeedSystem::TYPE getPressurizedFeedSystemType() const;
    // Releases the turbopump system; keeps a held gas-pressurized one with
    // all it holds and sets its type, else makes one of that type.
    void setPressurizedFeedSystem(PressurizedFeedSystem::TYPE type);
    void deletePressurizedFeedSystem() { pressurized_.reset(); }

    bool isTurbopumpFeedSystemSet() const { return static_cast<bool>(turbopump_); }
    const TurbopumpFeedSystem& getTurbopumpFeedSystem() const;
    TurbopumpFeedSystem& getTurbopumpFeedSystem();
    TurbopumpFeedSystem::CYCLE getTurbopumpFeedSystemCycle() const;
    // Releases the gas-pressurized system; keeps a held turbopump one with
    // all it holds and sets its cycle, else makes one with that cycle.
    void setTurbopumpFeedSystem(TurbopumpFeedSystem::CYCLE cycle);
    void deleteTurbopumpFeedSystem() { turbopump_.reset(); }

    bool isEstimateDryMass() const { return estimateDryMass_.getValue(); }
    void setEstimateDryMass(bool on) { estimateDryMass_.setValue(on); }

    // No feed system, no dry-mass estimate.
    void clear();

    void validate() const override;
    // A file naming both kinds is read as gas-pressurized; the turbopump
    // group is then ignored with a warning.
    void read(const libconfig::Setting& parent) override;
    void write(libconfig::Setting& parent, bool all) override;

protected:
    PropellantFeedSystem& operator=(PropellantFeedSystem&&) = default;

private:
    Owned<PressurizedFeedSystem> pressurized_;
    Owned<TurbopumpFeedSystem> turbopump_;
    DataValue<bool> estimateDryMass_;
};

} // namespace input
} // namespace thermo
