#pragma once

// What the staged-combustion solvers share besides the cycle's members: the
// subsystems of one iteration and small readers of solved subsystems. Used
// only inside the library.

#include "flownet/EngineCycle.h"
#include "flownet/Exception.h"
#include "flownet/PowerSystem.h"
#include "util/LineEnd.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace design {
namespace staged {

using util::EOL;

constexpr const char* OX_BOOSTER = "ox_booster_turb";
constexpr const char* FUEL_BOOSTER = "fuel_booster_turb";
// The main turbines by the main pumps they drive.
constexpr Turbine::Role OX_TURBINE = Turbine::Role::OX_MAIN;
constexpr Turbine::Role FUEL_TURBINE = Turbine::Role::FUEL_MAIN;
constexpr Turbine::Role BOTH_TURBINE = Turbine::Role::BOTH_MAIN;

// The subsystems of the present iteration (released power first, as the
// power subsystems hold the feed pumps on their shafts) and the
// booster-turbine flow estimates carried from one iteration to the next.
struct Work {
    Work() = default;
    Work(const Work&) = delete;
    Work& operator=(const Work&) = delete;
    ~Work();

    std::unique_ptr<ComponentFeedSystem> ox;
    std::unique_ptr<ComponentFeedSystem> fuel;
    std::unique_ptr<PowerSystem> p1;
    std::unique_ptr<PowerSystem> p2;
    double oxBoosterFlow = 0;
    double fuelBoosterFlow = 0;

    // Releases the power subsystems, keeping where their networks ended.
    void releasePower();
    // The power subsystems built since start where the last ones ended.
    void startPower();
    // Drops the power subsystems of an iteration that failed, and where
    // they ended: the next ones start afresh.
    void discardPower();

private:
    PowerSystem::Start start1;
    PowerSystem::Start start2;
};

// One turbine of a power subsystem: its name (a report label), what it
// drives, its record, the pumps on its shaft.
struct Stage {
    const char* name;
    Turbine::Role role;
    const TurbineParameters* record;
    std::vector<Pump*> pumps;
};

enum class Drive { NONE, SHAFT, GAS_TURBINE };
Drive driveOf(const BoostPumpParameters* b);

thermo::Mixture* mainMixture(ComponentFeedSystem& s);
double mainFlow(ComponentFeedSystem& s);
double outletPressure(PowerSystem& s);
// A configuration the solver cannot work with: logged, code 3.
[[noreturn]] void refuse(const std::string& text);

// A physical bound the cycle cannot pass whatever the iteration does (no
// mixture ratio reaches a limit, a monopropellant hotter than its limit):
// code 3, its text reaching the caller unchanged.
class Verdict : public design::Exception {
public:
    explicit Verdict(const std::string& text) : design::Exception(3, text) {}
    Verdict(const Verdict&) = default;
    Verdict& operator=(const Verdict&) = default;
    ~Verdict() override;
};
// Logs the verdict and throws it.
[[noreturn]] void verdict(const std::string& text);
// Solves the turbines in order for what their shafts absorb, then the
// booster turbines present in s, each writing its new flow estimate (a null
// estimate leaves that side alone).
void solveTurbines(PowerSystem& s, std::initializer_list<Turbine::Role> turbines, double* oxBoosterFlow,
                   double* fuelBoosterFlow);
// Runs both side by side, each to its end, and rethrows the failure of the
// first, else of the second: what running them in turn would end with, so
// that a refusal names the same part whichever thread failed sooner.
void sideBySide(const std::function<void()>& first, const std::function<void()>& second);

} // namespace staged
} // namespace design
