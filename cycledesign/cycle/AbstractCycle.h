#pragma once

#include "cycledesign/cycle/Chamber.h"

#include <memory>

namespace design {
class Nozzle;
}
namespace performance {
class TheoreticalPerformance;
}
namespace thermo {
class Mixture;
class Propellant;
namespace input {
class ConfigFile;
}
} // namespace thermo

namespace design {
namespace cycle {

// What every cycle needs: the chamber-side pressure drops and the
// propellant. Built on a sized nozzle (borrowed) whose chamber has a solved
// theoretical performance, which, with the project behind it, must outlive
// the cycle. The propellant is the cycle's own copy of the one the
// performance burnt (a bipropellant at its O/F ratio, or a mixture of
// species). Not copyable.
class AbstractCycle {
public:
    explicit AbstractCycle(const design::Nozzle* nozzle);
    AbstractCycle(const AbstractCycle&) = delete;
    AbstractCycle& operator=(const AbstractCycle&) = delete;

    virtual ~AbstractCycle();
    virtual void reset() = 0;
    virtual void printResults() = 0;

    // To change the pressure drops; thermo::Exception (code 0) without one.
    Chamber& getChamber();

protected:
    virtual void clear();

    thermo::input::ConfigFile& getData() const;
    performance::TheoreticalPerformance& getPerformance() const;
    bool isPropellant() const { return propellant != nullptr; }
    bool isMixture() const { return mixture != nullptr; }
    // Copies the performance's reactants unless the cycle has them.
    void initPropellant();

    // The project's chamber pressure, Pa.
    double chamberPressure() const;
    // Total, oxidizer and fuel mass flow of all chambers, kg/s.
    struct Flows {
        double total, ox, fuel;
    };
    Flows engineFlows() const;

    const design::Nozzle* nozzle;
    std::unique_ptr<Chamber> chamber;
    std::unique_ptr<thermo::Propellant> propellant;
    std::unique_ptr<thermo::Mixture> mixture;
};

} // namespace cycle
} // namespace design
