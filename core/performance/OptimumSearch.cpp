// The optimum mixture-ratio search.
//
// The search itself (trial points solved in parallel on project copies) is
// not part of this library yet: a project of optimal mixture ratio fails
// as an unsolvable problem until it is.
#include "performance/TheoreticalPerformance.h"

#include "thermo/Exception.h"
#include "util/LineEnd.h"
#include "util/Log.h"

namespace performance {

double TheoreticalPerformance::optimizeForSpecificImpulse(double a, double b, double)
{
    util::Log::errorf("THERMO", "Could not find optimum oxidizer excess coefficient in range %6.4f-%6.4f.%s", a, b,
                      util::EOL);
    throw thermo::Exception(14);
}

} // namespace performance
