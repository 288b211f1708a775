#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace thermo {
class Mixture;
}

namespace design {

class ComponentFlowPath;

// The numbers that describe what the feed system and the engine cycle are to
// build. SI units. For most optional inputs 0 means "not given": the builders
// then substitute their defaults.

// The chamber feed subsystem of one propellant component.
struct ChamberFeedSubsystemParameters {
    ChamberFeedSubsystemParameters(const std::string& name, std::shared_ptr<thermo::Mixture> mixture, double p_c);
    // Every field, the mixture share included.
    explicit ChamberFeedSubsystemParameters(const ChamberFeedSubsystemParameters* other)
        : ChamberFeedSubsystemParameters(*other)
    {
    }
    ChamberFeedSubsystemParameters(const ChamberFeedSubsystemParameters&) = default;
    ChamberFeedSubsystemParameters& operator=(const ChamberFeedSubsystemParameters&) = default;

    void print() const;

    std::string name;
    std::shared_ptr<thermo::Mixture> mixture;
    double p_c;
    double m_dot = 0;
    double p_inlet = 300000;
    double w_inlet = 3.0;
    double pump_eta = 0.7;
    double p_outlet = 0;
    double valve_dp;
    double valve_zeta = 0;
    double cooling_dp = 0;
    double cooling_dT = 0;
    double injector_dp;
    double injector_mu = 0.65;
};

// An extra feed branch tapped from a main path.
struct BranchParameters {
    explicit BranchParameters(const std::string& name);
    // Every field except branchPath, which starts null.
    explicit BranchParameters(const BranchParameters* other);
    BranchParameters(const BranchParameters&) = default;
    BranchParameters& operator=(const BranchParameters&) = default;
    virtual ~BranchParameters();

    virtual void print() const;

    std::string name;
    double m_dot = 0;
    double p_outlet = 0;
    double A_bar = 0.5;
    double pump_eta = 0;
    double valve_dp = 0;
    double valve_zeta = 0;
    double cooling_dp = 0;
    double cooling_dT = 0;
    double fixed_dp = 0;
    double fixed_pi = 0;
    std::string connectTo;
    std::string dischargeTo;
    // The path built from this record (owned by its feed subsystem).
    ComponentFlowPath* branchPath = nullptr;
};

// The branch that feeds a gas generator or preburner ("branch_g").
struct GasGeneratorBranchParameters : public BranchParameters {
    explicit GasGeneratorBranchParameters(double p);
    explicit GasGeneratorBranchParameters(const GasGeneratorBranchParameters* other);
    GasGeneratorBranchParameters(const GasGeneratorBranchParameters&) = default;
    GasGeneratorBranchParameters& operator=(const GasGeneratorBranchParameters&) = default;

    void print() const override;

    double pipe_dp;
    double injector_dp;
    double injector_mu = 0.7;
};

struct BoostPumpParameters {
    explicit BoostPumpParameters(double p);
    explicit BoostPumpParameters(const BoostPumpParameters* other) : BoostPumpParameters(*other) {}
    BoostPumpParameters(const BoostPumpParameters&) = default;
    BoostPumpParameters& operator=(const BoostPumpParameters&) = default;

    void print() const;

    double p_inlet = 0;
    double p_outlet = 0;
    double pump_eta = 0.7;
    // Driven by a hydraulic turbine on liquid tapped after the main pump;
    // false: by a gas turbine.
    bool hydraulicTurbine = true;
    double turb_pi = 1.1;
    // 0: no boost turbine in the feed subsystem.
    double turb_eta = 0;
};

struct GasGeneratorParameters {
    enum TYPE : std::int32_t { OXIDIZER_RICH = 0, FUEL_RICH = 1 };

    GasGeneratorParameters(double p, double sigma, double T_max, TYPE type)
        : p(p), sigma(sigma), T_max(T_max), type(type)
    {
    }
    explicit GasGeneratorParameters(const GasGeneratorParameters* other) : GasGeneratorParameters(*other) {}
    GasGeneratorParameters(const GasGeneratorParameters&) = default;
    GasGeneratorParameters& operator=(const GasGeneratorParameters&) = default;

    void print() const;

    double p;
    double sigma;
    double T_max;
    TYPE type;
};

struct TurbineParameters {
    // The arrangement of two turbines.
    enum TYPE : std::int32_t { SERIAL_AUTO = 0, SERIAL_OX_FUEL = 1, SERIAL_FUEL_OX = 2, PARALLEL = 3 };

    TurbineParameters(double pi, double eta, double inj_c) : pi(pi), eta(eta), inj_c(inj_c) {}
    explicit TurbineParameters(const TurbineParameters* other) : TurbineParameters(*other) {}
    TurbineParameters(const TurbineParameters&) = default;
    TurbineParameters& operator=(const TurbineParameters&) = default;

    void print() const;

    double pi;
    double eta;
    // Drop of the chamber injector a staged-combustion turbine exhausts
    // through; 0: derived from the chamber pressure.
    double inj_c;
};

} // namespace design
