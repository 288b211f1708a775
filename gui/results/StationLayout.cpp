/*
 * Turns the project's extra stations into table columns numbered along the flow. projectStations()
 * reads the list, and layoutStations() walks it four times, twice before and twice after placing
 * the throat, with one running position.
 */
#include "StationLayout.h"

#include "input/NozzleFlowOptions.h"

namespace {

// Does the station belong to the pass?
bool inPass(const ProjectStation& s, int pass, double g)
{
    switch (pass) {
    case 1: return s.kind == ProjectStation::AREA_RATIO && !s.supersonic && s.value != 1.0;
    // Pass 4 has the opposite strict test, so a ratio equal to g fits neither.
    case 2: return s.kind == ProjectStation::PRESSURE_RATIO && g > s.value;
    case 3: return s.kind == ProjectStation::AREA_RATIO && s.supersonic && s.value != 1.0;
    case 4: return s.kind == ProjectStation::PRESSURE_RATIO && g < s.value;
    }
    return false;
}

} // namespace

StationLayout layoutStations(const std::vector<ProjectStation>& stations, double g, bool hasChamber)
{
    StationLayout layout;
    // One station upstream and two downstream give 2 for the first, throat 3, then 4 and 5, and
    // exit 6.
    int position = layout.inlet + 1;
    auto walk = [&](int pass) {
        if (!hasChamber) return;
        for (const ProjectStation& s : stations)
            if (inPass(s, pass, g)) layout.extra.push_back({pass, s.value, position++});
    };
    walk(1);
    walk(2);
    layout.throat = position++;
    walk(3);
    walk(4);
    layout.exit = position;
    return layout;
}

std::vector<ProjectStation> projectStations(const thermo::input::NozzleFlowOptions& nozzle)
{
    std::vector<ProjectStation> stations;
    for (std::size_t i = 0; i < nozzle.getSectionListSize(); ++i) {
        const thermo::input::NozzleSectionConditions& section = nozzle.getSection(i);
        ProjectStation s;
        if (section.isAreaRatio()) {
            s.kind = ProjectStation::AREA_RATIO;
            s.value = section.getAreaRatio();
            s.supersonic = section.isSuperSonicAreaRatio();
        } else if (section.isPressureRatio()) {
            s.kind = ProjectStation::PRESSURE_RATIO;
            s.value = section.getPressureRatio();
        }
        // A station of neither kind is still added, as OTHER, which no pass accepts; list indexes
        // thus match the project's.
        stations.push_back(s);
    }
    return stations;
}
