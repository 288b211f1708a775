#pragma once

namespace performance {
namespace equilibrium {
class NozzleSectionConditions;
}
} // namespace performance

// One point of the altitude performance table: the nozzle exit section at one
// ambient pressure, and the nozzle solved with the flow separated there when
// it separates. The point releases the separated section, and the exit
// section only when it owns it.
class AltitudePerformance {
public:
    AltitudePerformance(double ambientPressure, int kind, performance::equilibrium::NozzleSectionConditions* section,
                        bool ownsSection, performance::equilibrium::NozzleSectionConditions* separatedSection);
    virtual ~AltitudePerformance();
    AltitudePerformance(const AltitudePerformance&) = delete;
    AltitudePerformance& operator=(const AltitudePerformance&) = delete;

    double ambientPressure; // atm
    int kind;               // the caller's; not read here
    performance::equilibrium::NozzleSectionConditions* section;
    performance::equilibrium::NozzleSectionConditions* separatedSection; // null: the nozzle flows full
    bool ownsSection;
};
