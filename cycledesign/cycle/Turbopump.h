#pragma once

#include "cycledesign/cycle/Pump.h"
#include "cycledesign/cycle/Turbine.h"

#include <memory>
#include <vector>

namespace design {
namespace cycle {

// Pumps and turbines on one shaft: the pumps' powers sum against the
// turbines'. Owns its pumps and turbines; the turbines' sources are lent.
class Turbopump {
public:
    Turbopump() = default;
    Turbopump(const Turbopump&) = delete;
    Turbopump& operator=(const Turbopump&) = delete;
    virtual ~Turbopump();

    // Append and return the index (from 0).
    int addPump();
    int addPump(double mdot, double rho, double pin, double pout, double eta);
    int addTurbine();
    int addTurbine(AbstractGasGenerator* source, double pi, double eta);

    int getPumpsNumber() const { return static_cast<int>(pumps.size()); }
    int getTurbinesNumber() const { return static_cast<int>(turbines.size()); }
    // thermo::Exception (code 0) for an index not below the count.
    Pump& getPump(unsigned index) const;
    Turbine& getTurbine(unsigned index) const;

protected:
    void clear();

private:
    std::vector<std::unique_ptr<Pump>> pumps;
    std::vector<std::unique_ptr<Turbine>> turbines;
};

} // namespace cycle
} // namespace design
