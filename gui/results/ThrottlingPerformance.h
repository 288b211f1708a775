#pragma once

namespace performance {
class ThrottlingPerformance;
}

// One point of the throttled performance table: the engine throttled to the
// relative flow rate R. `separationPoint` marks the level at which the nozzle
// flow starts to separate. The point releases the result when it owns it.
class ThrottlingPerformance {
public:
    ThrottlingPerformance(double throttleValue, performance::ThrottlingPerformance* result, bool ownsResult,
                          bool separationPoint);
    virtual ~ThrottlingPerformance();
    ThrottlingPerformance(const ThrottlingPerformance&) = delete;
    ThrottlingPerformance& operator=(const ThrottlingPerformance&) = delete;

    double throttleValue;
    bool separationPoint;
    performance::ThrottlingPerformance* result;
    bool ownsResult;
};
