#pragma once

#include <vector>

namespace thermo {
namespace input {
class NozzleFlowOptions;
}
} // namespace thermo

// Where the stations of an analysis stand in the properties table, in the
// order the flow meets them: injector, nozzle inlet, the extra stations
// upstream of the throat, the throat, the extra stations downstream of it,
// the nozzle exit. Each position is a value position of the table (column
// position + 1).

// An extra station as the project gives it.
struct ProjectStation {
    enum Kind { AREA_RATIO, PRESSURE_RATIO, OTHER };
    Kind kind = OTHER;
    double value = 0;
    bool supersonic = false;
};

// An extra station that has a column.
struct StationColumn {
    // 1 subsonic area ratios, 2 pressure ratios upstream of the throat
    // (pc/p below the throat's), 3 supersonic area ratios, 4 pressure
    // ratios downstream of the throat.
    int pass = 0;
    double value = 0;
    int position = 0;
    bool isAreaRatio() const { return pass == 1 || pass == 3; }
    // Downstream of the throat: solved on the supersonic branch and, in
    // frozen flow, frozen beyond the freezing point.
    bool isDownstream() const { return pass >= 3; }
};

struct StationLayout {
    int injector = 0;
    int inlet = 1;
    int throat = 2;
    int exit = 3;
    // In column order.
    std::vector<StationColumn> extra;
};

// The columns of the extra stations, given the ratio g of injector to
// throat pressure. Each pass walks the list in list order. An area ratio of
// exactly 1 is the throat itself and a pressure ratio equal to g too: they
// get no column. A station given by pressure (or by nothing) gets none
// either. Without a chamber (hasChamber false) no extra station is shown.
StationLayout layoutStations(const std::vector<ProjectStation>& stations, double g, bool hasChamber);

// The project's extra stations, in list order.
std::vector<ProjectStation> projectStations(const thermo::input::NozzleFlowOptions& nozzle);
