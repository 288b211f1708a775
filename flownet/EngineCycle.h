#pragma once

#include "flownet/FeedParameters.h"
#include "flownet/FeedSystem.h"
#include "flownet/PowerSystem.h"

#include <memory>
#include <string>
#include <vector>

namespace design {

// A turbopump engine cycle: the records that describe its propellant feed
// (chamber feed records, boost pumps, gas-generator or preburner branches
// and devices, up to two turbines and their arrangement, extra branches),
// and, after solve(), the balanced feed and power subsystems. Records are
// kept as the cycle's own copies; solving rewrites the copies' flows,
// pressures and mixture ratios to the balanced design point. Not copyable.
class EngineCycle {
public:
    EngineCycle(const EngineCycle&) = delete;
    EngineCycle& operator=(const EngineCycle&) = delete;
    virtual ~EngineCycle();

    virtual void solve() = 0;
    virtual void printDesignParameters() const;
    void print() const;

    double getTolerance() const { return tolerance; }
    void setTolerance(double t) { tolerance = t; }
    bool getPrintLog() const { return printLog; }
    void setPrintLog(bool on) { printLog = on; }
    // False when the last solve stopped at an iteration limit without the
    // balance (or one of its inner searches) converging.
    bool isConverged() const { return converged; }

    void addOxBoostPump(BoostPumpParameters* b) { oxBoost = std::make_unique<BoostPumpParameters>(b); }
    void addFuelBoostPump(BoostPumpParameters* b) { fuelBoost = std::make_unique<BoostPumpParameters>(b); }
    void addOxBranch(BranchParameters* b) { oxBranches.push_back(copy(b)); }
    void addFuelBranch(BranchParameters* b) { fuelBranches.push_back(copy(b)); }
    void addOxBranch(BranchParameters* b, const std::string& connectTo);
    void addFuelBranch(BranchParameters* b, const std::string& connectTo);
    void addOxBranch(ComponentFlowPath*, const std::string& connectTo, const std::string& name, double m_dot);
    void addFuelBranch(ComponentFlowPath*, const std::string& connectTo, const std::string& name, double m_dot);
    // The first call stores turbine #1 (the arrangement is ignored), the
    // second turbine #2 with the arrangement; a third is code 3.
    void addTurbine(TurbineParameters* t, TurbineParameters::TYPE arrangement);

    unsigned getComponentFeedSystemSize() const { return static_cast<unsigned>(feedSystems.size()); }
    ComponentFeedSystem* getComponentFeedSystem(unsigned i) const
    {
        return i < feedSystems.size() ? feedSystems[i].get() : nullptr;
    }
    unsigned getPowerSystemSize() const { return static_cast<unsigned>(powerSystems.size()); }
    PowerSystem* getPowerSystem(unsigned i) const { return i < powerSystems.size() ? powerSystems[i].get() : nullptr; }
    // A new empty path named after the record; the caller owns it.
    ComponentFlowPath* createBranch(BranchParameters* b) const { return new ComponentFlowPath(b->name); }

    double getPc() const { return p_c; }
    ChamberFeedSubsystemParameters* getOxidizer() const { return oxFeed.get(); }
    ChamberFeedSubsystemParameters* getFuel() const { return fuelFeed.get(); }
    double getMixtureRatio1() const { return ratio1; }
    double getMixtureRatio2() const { return ratio2; }
    double getTurbineFlowSplit() const { return split; }

protected:
    EngineCycle(double p_c, ChamberFeedSubsystemParameters* oxidizer, ChamberFeedSubsystemParameters* fuel);
    EngineCycle(double p_c, ChamberFeedSubsystemParameters* propellant);

    static std::unique_ptr<BranchParameters> copy(BranchParameters* b);
    // Logs on "THERMO" when printLog is set.
    void log(const char* format, ...) const __attribute__((format(printf, 2, 3)));
    // A feed subsystem from a record with its branches (their paths are
    // stored in the records) and boost pump.
    std::unique_ptr<ComponentFeedSystem> buildFeed(ChamberFeedSubsystemParameters* r,
                                                   std::vector<std::unique_ptr<BranchParameters>>& branches,
                                                   BoostPumpParameters* boost, double boostTurbineFlow);
    static std::vector<BranchParameters*> raw(std::vector<std::unique_ptr<BranchParameters>>& branches);
    // Boost pumps without a turbine of their own ride on a main turbine.
    static bool needsDrive(const BoostPumpParameters* b)
    {
        return b && !(b->hydraulicTurbine && b->turb_eta > 0);
    }

    double tolerance = 0.01;
    double p_c;
    std::unique_ptr<ChamberFeedSubsystemParameters> oxFeed;
    std::unique_ptr<BoostPumpParameters> oxBoost;
    std::unique_ptr<ChamberFeedSubsystemParameters> fuelFeed;
    std::unique_ptr<BoostPumpParameters> fuelBoost;
    double ratio1 = 0;
    GasGeneratorBranchParameters* oxBranch1 = nullptr;
    GasGeneratorBranchParameters* fuelBranch1 = nullptr;
    double ratio2 = 0;
    GasGeneratorBranchParameters* oxBranch2 = nullptr;
    GasGeneratorBranchParameters* fuelBranch2 = nullptr;
    double split = 0.5;
    std::unique_ptr<GasGeneratorParameters> device1;
    std::unique_ptr<GasGeneratorParameters> device2;
    std::unique_ptr<TurbineParameters> turbine1;
    std::unique_ptr<TurbineParameters> turbine2;
    TurbineParameters::TYPE arrangement = TurbineParameters::SERIAL_AUTO;
    // The device branches above are entries of these lists.
    std::vector<std::unique_ptr<BranchParameters>> oxBranches;
    std::vector<std::unique_ptr<BranchParameters>> fuelBranches;
    std::vector<std::unique_ptr<ComponentFeedSystem>> feedSystems;
    std::vector<std::unique_ptr<PowerSystem>> powerSystems;
    bool printLog = true;
    bool converged = false;
};

// An open gas-generator cycle: one or two gas generators fed from branches
// after the main pumps drive one or two turbines, whose gas leaves through a
// discharge nozzle. solve() finds the generator flows at which every turbine
// delivers what its pumps absorb.
class GasGeneratorCycle : public EngineCycle {
public:
    GasGeneratorCycle(double p_c, ChamberFeedSubsystemParameters* oxidizer, ChamberFeedSubsystemParameters* fuel)
        : EngineCycle(p_c, oxidizer, fuel)
    {
    }

    // Gas generator #1, or #2 when #1 is set (a third call replaces #2);
    // both branches are to deliver the generator's pressure.
    void addGasGenerator(GasGeneratorBranchParameters* oxidizerBranch, GasGeneratorBranchParameters* fuelBranch,
                         GasGeneratorParameters* gg);
    void solve() override;
    // Specific impulse (m/s) of the exhaust of power subsystem index at the
    // ambient pressure (0: vacuum, 101325: sea level, else at the exit
    // pressure), times factor; 0 for an index out of range.
    double getIs(unsigned index, double ambientPressure, double factor) const;
    // Exhaust flow of power subsystem index over the propellant flow.
    double getR(unsigned index) const;

    static constexpr int maxIterations = 100;
    static constexpr int maxFeedPasses = 20;

private:
    void solveFeeds(std::unique_ptr<ComponentFeedSystem>& ox, std::unique_ptr<ComponentFeedSystem>& fuel,
                    double m_ox, double m_f);
    // Builds, solves and balances the power subsystems; true when balanced.
    bool balance(ComponentFeedSystem& ox, ComponentFeedSystem& fuel, double& w, double& c);
};

// A cycle whose solve is not offered: code 3 at once.
class ExpanderCycle : public EngineCycle {
public:
    ExpanderCycle(double p_c, ChamberFeedSubsystemParameters* oxidizer, ChamberFeedSubsystemParameters* fuel)
        : EngineCycle(p_c, oxidizer, fuel)
    {
    }
    ExpanderCycle(double p_c, ChamberFeedSubsystemParameters* propellant) : EngineCycle(p_c, propellant) {}
    void solve() override;
};

} // namespace design
