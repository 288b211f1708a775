#pragma once

namespace performance {
class ThrottlingPerformance;
}

// One point of the throttled performance table: the throttled engine at one
// throttle ratio; flag 1 marks the flow-separation point. The point releases
// the result when it owns it.
class ThrottlingPerformance {
public:
    ThrottlingPerformance(double ratio, performance::ThrottlingPerformance* result, bool ownsResult, int flag);
    ~ThrottlingPerformance();
    ThrottlingPerformance(const ThrottlingPerformance&) = delete;
    ThrottlingPerformance& operator=(const ThrottlingPerformance&) = delete;

    double ratio;
    performance::ThrottlingPerformance* result;
    bool ownsResult;
    int flag;
};
