#include "DataLocations.h"

#include "ProgramPaths.h"

namespace zorvans {

DataLocations resolveDataLocations(const std::string& resources, const std::string& usrResources,
                                   const std::string& output)
{
    DataLocations where;
    where.dataDir = programs::userDataDirectory();
    where.resources = resources.empty() ? programs::standardResourcesDirectory() : resources;
    where.usrResources = usrResources.empty() ? where.dataDir + "/resources" : usrResources;
    where.logBase = (output.empty() ? where.dataDir + "/log" : output) + "/script";
    return where;
}

} // namespace zorvans
