#pragma once

#include "input/DataValue.h"
#include "input/Node.h"
#include "input/Optional.h"
#include "input/Pressure.h"

#include <string>

namespace thermo {
namespace input {

// One nozzle cross-section (the nozzle exit, "nozzleExitConditions", or an
// extra station, "stationConditions"), given by the area ratio with its
// "supersonic" switch, the pressure ratio or the pressure. They exclude each
// other; read and write take the first held in that order.
class NozzleSectionConditions : public Node {
public:
    explicit NozzleSectionConditions(const char* name = "nozzleExitConditions");
    explicit NozzleSectionConditions(const std::string& name);
    NozzleSectionConditions(const NozzleSectionConditions&) = default;
    NozzleSectionConditions& operator=(const NozzleSectionConditions&) = delete;

    bool isAreaRatio() const { return areaRatio_.isSet(); }
    double getAreaRatio() const;
    // Also sets the switch telling that the ratio lies on the supersonic branch.
    void setAreaRatio(double ratio, bool supersonic);
    // Releases the area ratio with its switch.
    void deleteAreaRatio();
    // True only when the switch is held and on.
    bool isSuperSonicAreaRatio() const { return supersonic_.isSet() && supersonic_.get(nullptr).getValue(); }

    bool isPressureRatio() const { return pressureRatio_.isSet(); }
    double getPressureRatio() const;
    void setPressureRatio(double ratio);
    void deletePressureRatio() { pressureRatio_.release(); }

    bool isPressure() const { return pressure_.isSet(); }
    double getPressure(bool base) const;
    double getPressure(Pressure::UNITS unit) const;
    Pressure::UNITS getPressureUnit(bool base) const;
    void setPressure(double value, Pressure::UNITS unit, bool convert);
    void deletePressure() { pressure_.release(); }

    // One of the three must be held.
    void validate() const override;
    void read(const libconfig::Setting& parent) override;
    void write(libconfig::Setting& parent, bool all) override;

protected:
    NozzleSectionConditions& operator=(NozzleSectionConditions&&) = default;

private:
    Optional<DataValue<double>> areaRatio_;
    Optional<DataValue<bool>> supersonic_;
    Optional<DataValue<double>> pressureRatio_;
    Optional<Pressure> pressure_;
};

} // namespace input
} // namespace thermo
