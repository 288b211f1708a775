// Reading the database's transport property coefficients file.
#include "thermo/Database.h"

#include "runtime/Exception.h"
#include "thermo/properties/TransportPropertiesLoader.h"
#include "util/Log.h"

#include <fstream>

namespace thermo {

using util::concurrent::MutexLocker;

void Database::loadTransportProperties(const char* path)
{
    std::ifstream in(path ? path : "", std::ios::binary);
    if (!path || !in) {
        util::Log::errorf("ROOT", "Database: could not load transport properties database %s\n", path ? path : "");
        throw runtime::Exception(0, "");
    }
    MutexLocker lock(dbMutex);
    loadTransportProperties(in, addSource(path, TRANSPORT));
}

void Database::loadTransportProperties(std::istream& in, int sourceId)
{
    MutexLocker lock(dbMutex);
    try {
        properties::TransportPropertiesLoader::load(in, &names_, sourceId);
        setSourceModified(sourceId, false);
    } catch (...) {
        util::Log::errorf("ROOT", "Database: could not load transport properties database\n");
        throw runtime::Exception(1, "");
    }
}

} // namespace thermo
