#pragma once

namespace performance {
namespace equilibrium {
class NozzleSectionConditions;
}
} // namespace performance

// One point of the altitude performance table: the nozzle section at one
// ambient pressure, and the separated-flow section when the flow separates
// there. The point releases the sections it owns.
class AltitudePerformance {
public:
    AltitudePerformance(double ambientPressureAtm, int flag, performance::equilibrium::NozzleSectionConditions* section,
                        bool ownsSection, performance::equilibrium::NozzleSectionConditions* separatedSection);
    ~AltitudePerformance();
    AltitudePerformance(const AltitudePerformance&) = delete;
    AltitudePerformance& operator=(const AltitudePerformance&) = delete;

    double pa;
    int flag;
    performance::equilibrium::NozzleSectionConditions* section;
    bool ownsSection;
    performance::equilibrium::NozzleSectionConditions* separatedSection;
};
