#pragma once

class CoolingSectionTableModel;
namespace thermo {
namespace input {
class ChamberCooling;
}
} // namespace thermo

// Appends one record per cooling section of the project, in list order,
// then one per film slot. Values keep their stored units.
void loadCoolingSections(const thermo::input::ChamberCooling& cooling, CoolingSectionTableModel& model);

// Rebuilds the project's section and film slot lists from the records and
// sorts both by location. What a record kept of a loaded segment that the
// page does not edit (section length, wall or rib material, the angle's own
// unit) is written back, and optional dimensions the record leaves at 0
// stay absent, so a segment loaded and stored unchanged stays as it was.
void storeCoolingSections(const CoolingSectionTableModel& model, thermo::input::ChamberCooling& cooling);
