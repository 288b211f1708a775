#pragma once

#include "input/DataValue.h"
#include "input/Node.h"

namespace thermo {
namespace input {

// "heatTransfer": how the hot gas heats the chamber wall. Radiation from the
// gas is on while the group "radiationHeatTransfer" is in the file; that
// group holds the gas-side wall emissivity.
class HeatTransferParameters : public Node {
public:
    // Hot-gas heat-transfer relations.
    enum RELATIONS_TYPE : int { IEVLEV = 0, BARTZ = 1, COMBINED = 2 };

    explicit HeatTransferParameters(RELATIONS_TYPE type = IEVLEV);
    HeatTransferParameters(const HeatTransferParameters&) = default;
    HeatTransferParameters& operator=(const HeatTransferParameters&) = delete;

    // 1 gives "Bartz", 2 "combined", every other value "Ievlev".
    static const char* relationsTypeToRaw(RELATIONS_TYPE type);
    // Any text but the accepted ones is logged and refused with code 5.
    static RELATIONS_TYPE rawToRelationsType(const char* text);

    RELATIONS_TYPE getRelationsType() const { return type_; }
    void setRelationsType(RELATIONS_TYPE type) { type_ = type; }
    const char* getRawRelationsType() const { return relationsTypeToRaw(type_); }
    // An unknown text fails and leaves the type as it was.
    void setRawRelationsType(const char* text) { type_ = rawToRelationsType(text); }

    // Apply the coolant wall layer formed by the injector.
    bool isApplyBLC() const { return applyBLC_.getValue(); }
    void setApplyBLC(bool on) { applyBLC_.setValue(on); }
    bool isRadiationHeatTransfer() const { return radiation_; }
    void setRadiationHeatTransfer(bool on) { radiation_ = on; }
    double getWallSurfaceEmissivity() const { return emissivity_.getValue(); }
    void setWallSurfaceEmissivity(double emissivity) { emissivity_.setValue(emissivity); }
    int getNumberOfStations() const { return stations_.getValue(); }
    void setNumberOfStations(int count) { stations_.setValue(count); }
    // Relative thickness of the near-wall layer (h/D); 0 stands for the default 0.05.
    double getWallLayerHeight() const { return wallLayerHeight_.getValue(); }
    void setWallLayerHeight(double height);

    // A "radiationHeatTransfer" that is a boolean says whether radiation is
    // on; any other setting of that key turns it on (a group also holds the
    // emissivity). Without the key radiation is off.
    void read(const libconfig::Setting& parent) override;
    void write(libconfig::Setting& parent, bool all) override;

protected:
    HeatTransferParameters& operator=(HeatTransferParameters&&) = default;

private:
    RELATIONS_TYPE type_;
    DataValue<bool> applyBLC_;
    bool radiation_ = true;
    DataValue<double> emissivity_;
    DataValue<int> stations_;
    DataValue<double> wallLayerHeight_;
};

} // namespace input
} // namespace thermo
