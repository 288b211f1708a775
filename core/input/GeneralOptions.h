#pragma once

#include "input/DataValue.h"
#include "input/Node.h"

namespace thermo {
namespace input {

// "generalOptions": the switches that shape every equilibrium of an analysis.
class GeneralOptions : public Node {
public:
    GeneralOptions();
    GeneralOptions(const GeneralOptions&) = default;
    GeneralOptions& operator=(const GeneralOptions&) = delete;

    // Condensed products are admitted.
    bool isMultiphase() const { return multiphase_.getValue(); }
    void setMultiphase(bool on) { multiphase_.setValue(on); }
    // Ionized products are admitted.
    bool isIons() const { return ions_.getValue(); }
    void setIons(bool on) { ions_.setValue(on); }
    // The nozzle exit solution takes flow separation into account.
    bool isFlowSeparation() const { return flowSeparation_.getValue(); }
    void setFlowSeparation(bool on) { flowSeparation_.setValue(on); }

    void read(const libconfig::Setting& parent) override;
    void write(libconfig::Setting& parent, bool all) override;

protected:
    GeneralOptions& operator=(GeneralOptions&&) = default;

private:
    DataValue<bool> multiphase_;
    DataValue<bool> ions_;
    DataValue<bool> flowSeparation_;
};

} // namespace input
} // namespace thermo
