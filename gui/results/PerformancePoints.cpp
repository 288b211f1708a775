#include "AltitudePerformance.h"
#include "ThrottlingPerformance.h"

#include "performance/EntryPoints.h"

AltitudePerformance::AltitudePerformance(double ambientPressureAtm, int flag,
                                         performance::equilibrium::NozzleSectionConditions* section, bool ownsSection,
                                         performance::equilibrium::NozzleSectionConditions* separatedSection)
    : pa(ambientPressureAtm), flag(flag), section(section), ownsSection(ownsSection), separatedSection(separatedSection)
{
}

AltitudePerformance::~AltitudePerformance()
{
    if (ownsSection) deleteNozzleSectionConditions(section);
    deleteNozzleSectionConditions(separatedSection);
}

ThrottlingPerformance::ThrottlingPerformance(double ratio, performance::ThrottlingPerformance* result, bool ownsResult,
                                             int flag)
    : ratio(ratio), result(result), ownsResult(ownsResult), flag(flag)
{
}

ThrottlingPerformance::~ThrottlingPerformance()
{
    if (ownsResult) deleteThrottlingPerformance(result);
}
