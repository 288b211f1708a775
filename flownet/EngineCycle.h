#pragma once

#include "flownet/FeedParameters.h"
#include "flownet/FeedSystem.h"
#include "flownet/GeneratorFlowSearch.h"
#include "flownet/PowerSystem.h"
#include "runtime/Exception.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace design {

namespace staged {
struct Work;
struct Stage;
} // namespace staged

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
    // Why the last solve did not balance, as the user reads it: the element,
    // the quantity that would not settle and what to change (empty when
    // balanced).
    const std::string& getFailure() const { return failure; }
    // The largest gap between a turbine's power and the power its shaft
    // takes, as a fraction of the turbine's power (of the shaft's, at least
    // 1, for a turbine that delivers none while its shaft takes power), over
    // every turbine of the power subsystems held, a boost pump's gas turbine
    // on their branches included (0 without turbines).
    double getPowerResidual() const;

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
    // Gas generator or preburner #1 or #2 (null when not registered).
    const GasGeneratorParameters* getDevice1() const { return device1.get(); }
    const GasGeneratorParameters* getDevice2() const { return device2.get(); }

protected:
    EngineCycle(double p_c, ChamberFeedSubsystemParameters* oxidizer, ChamberFeedSubsystemParameters* fuel);
    EngineCycle(double p_c, ChamberFeedSubsystemParameters* propellant);

    static std::unique_ptr<BranchParameters> copy(BranchParameters* b);
    // The solve did not balance: the flag, the reason (the first one given
    // stays) and the warning on "THERMO".
    void notBalanced(const std::string& why);
    // A solve that found its balance is held to it on the powers it keeps:
    // a gap beyond the tolerance is no balance.
    void checkPowerResidual();
    // Logs on "THERMO" when printLog is set.
    void log(const char* format, ...) const __attribute__((format(printf, 2, 3)));
    // A feed subsystem from a record with its branches (their paths are
    // stored in the records) and boost pump.
    std::unique_ptr<ComponentFeedSystem> buildFeed(ChamberFeedSubsystemParameters* r,
                                                   std::vector<std::unique_ptr<BranchParameters>>& branches,
                                                   BoostPumpParameters* boost, double boostTurbineFlow);
    static std::vector<BranchParameters*> raw(std::vector<std::unique_ptr<BranchParameters>>& branches);
    // Refuses (code 3, before any iteration, naming the branch and the
    // setting) the branch records the iterations could only fail on: one
    // that leaves its main line at an element the line does not have (the
    // message lists those it has), and one with a pump of its own but no
    // pressure asked at its end, which leaves the pump nothing to do.
    void checkBranches() const;
    // The outlet of the k-th gas-generator or preburner branch ("branch_g")
    // of a solved feed subsystem; code 3 when it has none.
    static MassFlowPort* deviceFeed(ComponentFeedSystem& s, unsigned k);
    // Boost pumps without a turbine of their own ride on a main turbine.
    static bool needsDrive(const BoostPumpParameters* b)
    {
        return b && !(b->hydraulicTurbine && b->turb_eta > 0);
    }

    // The balance the iterations close to: the cycle's tolerance, or finer
    // where that would leave a residual a sweep of neighbouring inputs sees
    // as a saw-tooth.
    double closeTolerance() const { return std::min(tolerance, powerTolerance); }
    static constexpr double powerTolerance = 1e-5;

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
    std::string failure;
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
    // The three impulses of that exhaust from one expansion, m/s, times
    // factor: in vacuum, at its exit pressure, at sea level (all 0 where
    // none could be solved).
    struct ExhaustImpulses {
        double vacuum = 0, exit = 0, seaLevel = 0;
    };
    ExhaustImpulses getImpulses(unsigned index, double factor) const;
    // Exhaust flow of power subsystem index over the propellant flow.
    double getR(unsigned index) const;

    static constexpr int maxIterations = 100;
    static constexpr int maxFeedPasses = 20;
    // What the lines deliver closes on what the chamber burns to this
    // fraction (the staged cycles' own closure).
    static constexpr double feedClosure = 1e-8;
    // A generator's ratio that moves less than this between iterations has
    // settled (its temperature within a few mK of the limit).
    static constexpr double ratioSettled = 1e-6;

private:
    void solveFeeds(std::unique_ptr<ComponentFeedSystem>& ox, std::unique_ptr<ComponentFeedSystem>& fuel,
                    double m_ox, double m_f);
    // Builds, solves and balances the power subsystems; true when balanced.
    bool balance(ComponentFeedSystem& ox, ComponentFeedSystem& fuel, double& w, double& c);
    // The pumps the turbines drive (a boost pump only where it needs a
    // drive) and the main pumps' power as the feeds left them.
    struct Driven {
        Pump* ox = nullptr;
        Pump* fuel = nullptr;
        Pump* oxBoost = nullptr;
        Pump* fuelBoost = nullptr;
        double Nox = 0, Nf = 0;
    };
    // One balance step for each arrangement: two generators, one turbine on
    // each; one generator, two turbines in parallel or in series; one
    // turbine on every pump. w and c: the bypass flows of turbines 1 and 2.
    bool balanceTwoGenerators(ComponentFeedSystem& ox, ComponentFeedSystem& fuel, const Driven& pumps);
    bool balanceParallel(ComponentFeedSystem& ox, ComponentFeedSystem& fuel, const Driven& pumps, double w, double c);
    bool balanceSerial(ComponentFeedSystem& ox, ComponentFeedSystem& fuel, const Driven& pumps, double& w, double& c);
    bool balanceOneTurbine(ComponentFeedSystem& ox, ComponentFeedSystem& fuel, const Driven& pumps);
    // A power subsystem on generator gg's gas through the feeds' k-th
    // generator branches, taking share of it.
    PowerSystem* addPowerSystem(const char* name, const GasGeneratorParameters& gg, ComponentFeedSystem& ox,
                                ComponentFeedSystem& fuel, unsigned k, double share);
    // Solves s; while it is solved, a failure is worded from its own
    // turbines.
    void solvePower(PowerSystem& s);
    // Solves two power subsystems, #1 then #2.
    void solvePair(PowerSystem& s1, PowerSystem& s2);
    // Generator k's O/F for its temperature limit burning these propellants,
    // searched from startFactor times the stoichiometric ratio; where no
    // ratio reaches the limit, code 3 naming the coldest and hottest gas.
    double ratioFor(const GasGeneratorParameters& gg, int k, thermo::Mixture* oxidizer, thermo::Mixture* fuel,
                    double startFactor);
    // The generators' ratios for the propellants the solved feeds deliver;
    // false when one moved by more than ratioSettled.
    bool followRatios(ComponentFeedSystem& ox, ComponentFeedSystem& fuel);
    // A failure of the power subsystems as the user reads it: the element,
    // the quantity that left its range, what to change, and the real message.
    std::string powerFailure(const runtime::Exception& e) const;
    // Releases the power subsystems, keeping where their networks ended:
    // those of the next iteration start there.
    void releasePower();

    std::vector<PowerSystem::Start> powerStarts;
    // The power subsystem being solved (null between solves).
    PowerSystem* solving = nullptr;
    // The single turbine's generator flow, the gap between its power and
    // its pumps' and the pumps' power, of the iteration before.
    struct Gap {
        double flow = 0, gap = 0, N = 0;
    };
    Gap gapBefore;
    // Two turbines: the search for the generator flow that balances them
    // (one generator), or for the pair of flows (two generators).
    GeneratorFlowSearch flowSearch;
    GeneratorPairSearch pairSearch;
    // Two turbines in series in the order the cycle chose: 1 the
    // oxidizer pump's first, 0 the fuel pump's, -1 not chosen yet.
    int serialOxFirst = -1;
    bool serialOrderChecked = false;
    // The bound the flow search proved, as the refusal says it.
    void growthBound(double given, double asked);
    // What each line's branches took in its last solve, and of it the
    // generators' branches: the next solve's first inlet flow.
    struct Took {
        bool known = false;
        double branches = 0, generators = 0;
    };
    Took linesTook[2];
    // A bound the balance found it cannot pass (empty while none).
    std::string bound;
};

// A closed staged-combustion cycle: one or two preburners burn part or all of
// a propellant with a little of the other; their gas drives the turbines and
// then enters the chamber through a gas injector. solve() finds the preburner
// pressures at which the gas, after the turbines have taken what the pumps
// need, reaches the chamber at its pressure. Kinds: monopropellant (one feed
// record), two preburners of one kind, one oxidizer-rich or fuel-rich
// preburner, full flow (one of each).
class StagedCombustionCycle : public EngineCycle {
public:
    StagedCombustionCycle(double p_c, ChamberFeedSubsystemParameters* oxidizer, ChamberFeedSubsystemParameters* fuel)
        : EngineCycle(p_c, oxidizer, fuel)
    {
    }
    // A monopropellant cycle: the record is the fuel feed record.
    StagedCombustionCycle(double p_c, ChamberFeedSubsystemParameters* propellant) : EngineCycle(p_c, propellant) {}

    // One preburner; branch feeds its minor propellant. An oxidizer-rich
    // preburner takes slot #1 (fuel branch #1), a fuel-rich one slot #2
    // (oxidizer branch #2). A monopropellant cycle's preburner takes the
    // line's whole flow, and the branch carries none. Code 3 when a preburner
    // is registered already.
    void addPreburner(GasGeneratorBranchParameters* branch, GasGeneratorParameters* preburner);
    // Two preburners of one kind: the rich propellant's main flow feeds one,
    // richBranch the other; the minor branches feed #1 and #2. Code 3 for a
    // missing record or different kinds.
    void addPreburners(GasGeneratorBranchParameters* richBranch, GasGeneratorBranchParameters* minorBranch1,
                       GasGeneratorParameters* preburner1, GasGeneratorBranchParameters* minorBranch2,
                       GasGeneratorParameters* preburner2);
    // Full flow: preburner1 takes the whole oxidizer main flow and fuelBranch,
    // preburner2 the whole fuel main flow and oxidizerBranch. Code 3 for a
    // missing record or two of one kind.
    void addPreburners(GasGeneratorBranchParameters* fuelBranch, GasGeneratorParameters* preburner1,
                       GasGeneratorBranchParameters* oxidizerBranch, GasGeneratorParameters* preburner2);

    // Every failure reaches the caller as design::Exception with its code
    // and text; the subsystem lists then stay empty.
    void solve() override;

    static constexpr int maxIterations = 100;
    // The gas reaches the chamber within this fraction of its pressure (the
    // cycle's own tolerance where that is tighter): a report shows no gap,
    // and neighbouring inputs give neighbouring preburner pressures.
    static constexpr double pressureTolerance = 1e-5;
    // The searched preburner pressures begin just above the chamber
    // pressure, as a preburner below it cannot feed the chamber.
    static constexpr double minPressureFactor = 1.02;
    // A preburner pressure beyond this multiple of the chamber pressure ends
    // the solve as one that cannot balance.
    static constexpr double maxPressureFactor = 10;

    // Where the turbines could not drive the pumps: the highest pressure the
    // preburner gas reached the chamber with; 0 after any other end.
    double getReachedPressure() const { return outOfReach ? reached : 0; }
    // The refusal's remedy names pc (Pa) as the highest chamber pressure
    // these settings balance at, in place of the reached gas pressure.
    void nameCeiling(double pc);

protected:
    void solveMonopropStagedCombustionCycle();
    void solveBipropStagedCombustionCycle2();
    void solveBipropStagedCombustionCycle();

private:
    // Start pressures (2 p_c) and booster-flow estimates.
    void startValues(staged::Work& w);
    // The iteration's log lines; the preburner branches at their preburners'
    // present pressures.
    void beginIteration(int k);
    std::unique_ptr<ComponentFeedSystem> oxidizerFeed(double boosterFlow);
    std::unique_ptr<ComponentFeedSystem> fuelFeedSystem(double boosterFlow);
    void solveOxidizerFeed(ComponentFeedSystem& s, double p_outlet);
    void solveFuelFeed(ComponentFeedSystem& s, double p_outlet);
    // The preburner's O/F for its temperature limit at its present pressure;
    // where no ratio reaches the limit, a verdict naming the coldest and
    // hottest gas it makes.
    double ofRatio(const GasGeneratorParameters& pb, thermo::Mixture* oxidizer, thermo::Mixture* fuel);
    double ratioOf(const GasGeneratorParameters& pb, const GeneratorRatio& r) const;
    // The preburner's ratio of the iteration before (0 before the first).
    double ratioBefore(const GasGeneratorParameters& pb) const;
    // Two preburners' O/F side by side, with the numbers and the failure
    // that ofRatio for the first and then the second would give.
    std::pair<double, double> ofRatios(const GasGeneratorParameters& pb1, thermo::Mixture* ox1, thermo::Mixture* fuel1,
                                       const GasGeneratorParameters& pb2, thermo::Mixture* ox2, thermo::Mixture* fuel2);
    // Both feed subsystems side by side; the failure of the oxidizer side
    // first, as when solved in turn.
    void solveFeeds(ComponentFeedSystem& ox, double oxOutlet, ComponentFeedSystem& fuel, double fuelOutlet);
    double injectorDrop(const TurbineParameters& t) const;
    // Takes s over and adds the turbines in the given order, each driving
    // its pumps, and the gas injector behind the last.
    std::unique_ptr<PowerSystem> powerSystem(PowerSystem* s, std::initializer_list<staged::Stage> stages);
    // The drive of a side's boost pump (one rule for every staged cycle): its
    // own gas turbine at the exhaust of the last main turbine, else the main
    // turbine's shaft; a hydraulic turbine of its own needs nothing here.
    void driveBoostPump(PowerSystem& s, const std::string& exhaust, ComponentFeedSystem& feed, BoostPumpParameters* b,
                        Turbine::Role mainTurbine, const char* boosterName, double flow);
    // The gas reaches the chamber at its pressure (within the tolerance).
    bool isBalanced(PowerSystem& s) const;
    double logUpdate(double p, double p_out) const;
    // The last preburner pressure and the pressure its gas reached the
    // chamber with, for the secant step.
    struct Secant {
        double p = 0;
        double out = 0;
    };
    double secantUpdate(double p, double p_out, const Secant& last) const;
    // The logarithmic rule with the slope of ln p_out in ln p that this and
    // the last iterate measure, where both lie near the balance.
    double gainUpdate(double p, double p_out, const Secant& last) const;
    struct Iterate;
    // The factor that lengthens both preburners' logarithmic steps where
    // both climb slowly towards the chamber pressure; 0 elsewhere.
    double climbGain(const Iterate& now, const Iterate& before) const;
    // One step of a single preburner's pressure p on its power subsystem s:
    // true when the iteration ends (balanced set when its gas meets the
    // chamber); otherwise p takes the next value.
    bool preburnerStep(int k, PowerSystem& s, double& p, Secant& last, bool& balanced);
    // The same for the two preburners of w side by side, each pressure
    // stepped by the logarithmic rule with its measured slope.
    bool preburnersStep(int k, staged::Work& w, bool& balanced);
    // True when iteration k is the last: the limit is reached, or the next
    // preburner pressure lies beyond the bound of the pressures searched.
    bool stop(int k, double next);
    // Hands the last subsystems to the cycle; a warning and the flag when
    // not balanced.
    void finish(staged::Work& w, bool balanced);
    void printFeeds(staged::Work& w) const;
    void printPower(staged::Work& w) const;
    void solveSingle(bool oxidizerRich);
    void solveFullFlow();
    // Keeps one iteration's preburner pressures and the pressures their gas
    // reaches the chamber with (one or two of each).
    void record(std::initializer_list<double> pressures, std::initializer_list<double> outlets);
    // True when the last step raised a preburner pressure whose gas fell
    // short of the chamber and it arrived lower still: the quick steps have
    // lost their way, and the bracketed search takes over.
    bool diverging();
    // The solve of one iteration of a solver at the preburners' present
    // pressures, and the pressure preburner i's gas reaches the chamber with
    // after it (of two turbines in parallel on one preburner, the lower).
    struct Reach {
        unsigned n = 1;
        GasGeneratorParameters* device[2] = {nullptr, nullptr};
        std::function<void(int)> evaluate;
        std::function<double(unsigned)> outlet;
    };
    // One iteration k: false, with the subsystems released and the failure
    // kept, when the cycle could not be solved at these pressures (a bound's
    // verdict passes through, but for a pressure of the bracketed search).
    bool attempt(const Reach& r, staged::Work& w, int k, bool searching = false);
    // Where the quick steps did not balance the cycle: a bracketed search
    // over the preburner pressures for the one (the pair) at which every gas
    // meets the chamber, the last iteration solved there; else the verdict
    // naming the highest pressure the gas reaches the chamber with, found by
    // a bracketed search for its maximum.
    bool settle(const Reach& r, staged::Work& w);
    // The first failure of an iteration, rethrown where no pressure searched
    // could be solved.
    std::exception_ptr firstFailure;
    // The last iterates, for the log of a solve that ends unbalanced.
    void logIterates() const;
    // A failure inside the iterations as the user reads it.
    std::string iterationFailure(const runtime::Exception& e) const;

    struct Iterate {
        int k;
        double p[2];
        double out[2];
        unsigned n;
    };
    std::vector<Iterate> history;
    int iteration = 0;
    bool outOfReach = false;
    double reached = 0;
    // The refusal up to its last remedy, "or lower the chamber pressure".
    std::string refusalStem;
    // The main turbines of the present iteration by their records, and the
    // pressure ratio each record's turbine was solved to in the iteration
    // before with the slope its search ended on: the next search starts
    // there (the preburner pressures move it little) rather than at a ratio
    // of one, and takes its first step along that slope.
    struct BuiltTurbine {
        const TurbineParameters* record;
        Turbine* turbine;
        PowerSystem* system;
    };
    struct TurbineBefore {
        const TurbineParameters* record;
        double pi;
        double slope;
    };
    std::vector<BuiltTurbine> turbinesBuilt;
    // The labels of the main turbines built in this solution, kept past
    // their subsystems: a failure names its element by label only, and an
    // element named after a turbine (its outlet, its bypass) is part of it.
    std::set<std::string> powerTurbineLabels;
    std::vector<TurbineBefore> piBefore;
    const TurbineBefore* turbineBefore(const TurbineParameters* record) const;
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
