#pragma once

#include "input/BoostPumpParameters.h"
#include "input/FeedLines.h"
#include "input/GasGeneratorBranchParameters.h"
#include "input/GasGeneratorParameters.h"
#include "input/Owned.h"
#include "input/TurbineParameters.h"

#include <array>

namespace thermo {
namespace input {

// "turbopumpFeedSystem": the propellants are pumped by turbopumps. Besides
// the engine cycle and a feed line per propellant (each with an optional
// boost pump and its branches) it holds up to two gas generators (the
// elements of the list "gasGenerators", each with a feed branch per
// propellant) and up to two turbines (the list "turbines"). The file holds
// gas generator 2 (turbine 2) only after gas generator 1 (turbine 1).
//
// Every setter of a slot releases what the slot held and takes the given
// record over (null leaves the slot empty).
class TurbopumpFeedSystem : public FeedLines {
public:
    enum CYCLE : int { GAS_GENERATOR = 0, STAGED_COMBUSTION = 1, FULL_FLOW_STAGED_COMBUSTION = 2, EXPANDER = 3 };

    explicit TurbopumpFeedSystem(CYCLE cycle = GAS_GENERATOR);
    TurbopumpFeedSystem(const TurbopumpFeedSystem&) = default;
    TurbopumpFeedSystem& operator=(const TurbopumpFeedSystem&) = delete;

    // A code outside the table is "gas generator".
    static const char* typeToRaw(CYCLE cycle);
    // Any other text is logged and refused with code 5.
    static CYCLE rawToType(const char* text);

    CYCLE getCycle() const { return cycle_; }
    void setCycle(CYCLE cycle) { cycle_ = cycle; }

    bool isOxidizerBoostPump() const { return static_cast<bool>(oxidizer_.boostPump); }
    const BoostPumpParameters& getOxidizerBoostPump() const;
    BoostPumpParameters& getOxidizerBoostPump();
    void setOxidizerBoostPump(BoostPumpParameters* pump) { oxidizer_.boostPump.reset(owned(pump)); }
    void deleteOxidizerBoostPump() { oxidizer_.boostPump.reset(); }

    bool isFuelBoostPump() const { return static_cast<bool>(fuel_.boostPump); }
    const BoostPumpParameters& getFuelBoostPump() const;
    BoostPumpParameters& getFuelBoostPump();
    void setFuelBoostPump(BoostPumpParameters* pump) { fuel_.boostPump.reset(owned(pump)); }
    void deleteFuelBoostPump() { fuel_.boostPump.reset(); }

    bool isGG1() const { return static_cast<bool>(gg_[0].generator); }
    const GasGeneratorParameters& getGG1() const;
    GasGeneratorParameters& getGG1();
    void setGG1(GasGeneratorParameters* generator) { gg_[0].generator.reset(owned(generator)); }
    void deleteGG1() { gg_[0].generator.reset(); }

    bool isOxidizerGGBranch1() const { return static_cast<bool>(gg_[0].oxidizer); }
    const GasGeneratorBranchParameters& getOxidizerGGBranch1() const;
    GasGeneratorBranchParameters& getOxidizerGGBranch1();
    void setOxidizerGGBranch1(GasGeneratorBranchParameters* branch) { gg_[0].oxidizer.reset(owned(branch)); }
    void deleteOxidizerGGBranch1() { gg_[0].oxidizer.reset(); }

    bool isFuelGGBranch1() const { return static_cast<bool>(gg_[0].fuel); }
    const GasGeneratorBranchParameters& getFuelGGBranch1() const;
    GasGeneratorBranchParameters& getFuelGGBranch1();
    void setFuelGGBranch1(GasGeneratorBranchParameters* branch) { gg_[0].fuel.reset(owned(branch)); }
    void deleteFuelGGBranch1() { gg_[0].fuel.reset(); }

    bool isGG2() const { return static_cast<bool>(gg_[1].generator); }
    const GasGeneratorParameters& getGG2() const;
    GasGeneratorParameters& getGG2();
    void setGG2(GasGeneratorParameters* generator) { gg_[1].generator.reset(owned(generator)); }
    void deleteGG2() { gg_[1].generator.reset(); }

    bool isOxidizerGGBranch2() const { return static_cast<bool>(gg_[1].oxidizer); }
    const GasGeneratorBranchParameters& getOxidizerGGBranch2() const;
    GasGeneratorBranchParameters& getOxidizerGGBranch2();
    void setOxidizerGGBranch2(GasGeneratorBranchParameters* branch) { gg_[1].oxidizer.reset(owned(branch)); }
    void deleteOxidizerGGBranch2() { gg_[1].oxidizer.reset(); }

    bool isFuelGGBranch2() const { return static_cast<bool>(gg_[1].fuel); }
    const GasGeneratorBranchParameters& getFuelGGBranch2() const;
    GasGeneratorBranchParameters& getFuelGGBranch2();
    void setFuelGGBranch2(GasGeneratorBranchParameters* branch) { gg_[1].fuel.reset(owned(branch)); }
    void deleteFuelGGBranch2() { gg_[1].fuel.reset(); }

    bool isTurbine1() const { return static_cast<bool>(turbines_[0]); }
    const TurbineParameters& getTurbine1() const;
    TurbineParameters& getTurbine1();
    void setTurbine1(TurbineParameters* turbine) { turbines_[0].reset(owned(turbine)); }
    void deleteTurbine1() { turbines_[0].reset(); }

    bool isTurbine2() const { return static_cast<bool>(turbines_[1]); }
    const TurbineParameters& getTurbine2() const;
    TurbineParameters& getTurbine2();
    void setTurbine2(TurbineParameters* turbine) { turbines_[1].reset(owned(turbine)); }
    void deleteTurbine2() { turbines_[1].reset(); }

    // Releases the feed lines with their boost pumps and branches, the gas
    // generators with their branches and the turbines; the cycle stays.
    void reset();

    // Gas generators and turbines beyond the second are ignored with a warning.
    void read(const libconfig::Setting& parent) override;
    // The cycle is written when `all` is true or it is not the default. A
    // record the file cannot hold (gas generator 2 without gas generator 1,
    // turbine 2 without turbine 1, a gas generator branch without its gas
    // generator) is left out with a warning.
    void write(libconfig::Setting& parent, bool all) override;

protected:
    TurbopumpFeedSystem& operator=(TurbopumpFeedSystem&&) = default;

    const char* getRawCycle() const { return typeToRaw(cycle_); }
    void setRawCycle(const char* text) { cycle_ = rawToType(text); }

private:
    // A gas generator with the branches that feed it.
    struct GasGenerator {
        Owned<GasGeneratorParameters> generator;
        Owned<GasGeneratorBranchParameters> oxidizer;
        Owned<GasGeneratorBranchParameters> fuel;
    };

    CYCLE cycle_;
    std::array<GasGenerator, 2> gg_;
    std::array<Owned<TurbineParameters>, 2> turbines_;
};

} // namespace input
} // namespace thermo
