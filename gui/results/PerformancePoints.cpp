#include "AltitudePerformance.h"
#include "ThrottlingPerformance.h"

#include "performance/EntryPoints.h"

AltitudePerformance::AltitudePerformance(double ambientPressure, int kind,
                                         performance::equilibrium::NozzleSectionConditions* section, bool ownsSection,
                                         performance::equilibrium::NozzleSectionConditions* separatedSection)
    : ambientPressure(ambientPressure), kind(kind), section(section), separatedSection(separatedSection),
      ownsSection(ownsSection)
{
}

AltitudePerformance::~AltitudePerformance()
{
    if (ownsSection) deleteNozzleSectionConditions(section);
    deleteNozzleSectionConditions(separatedSection);
}

ThrottlingPerformance::ThrottlingPerformance(double throttleValue, performance::ThrottlingPerformance* result,
                                             bool ownsResult, bool separationPoint)
    : throttleValue(throttleValue), separationPoint(separationPoint), result(result), ownsResult(ownsResult)
{
}

ThrottlingPerformance::~ThrottlingPerformance()
{
    if (ownsResult) deleteThrottlingPerformance(result);
}
