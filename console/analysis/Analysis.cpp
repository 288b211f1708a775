#include "Analysis.h"

#include "ConsoleOptions.h"
#include "thermo/Exception.h"

void runAnalysis(const ConsoleOptions&)
{
    throw thermo::Exception(14, "the performance analysis is not part of this build yet");
}
