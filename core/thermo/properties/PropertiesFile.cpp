// The component properties file. Its reader and writer are not here yet:
// loading one fails (logged, runtime::Exception code 1) and saving writes
// nothing as long as no species of the source holds a table.
#include "thermo/Database.h"

#include "runtime/Exception.h"
#include "util/Log.h"

#include <algorithm>
#include <fstream>

namespace thermo {

using util::concurrent::MutexLocker;

void Species::writePropertiesTo(std::string&, int) const {}

void Database::loadProperties(const char* path)
{
    std::ifstream in = openSource(path, "properties");
    MutexLocker lock(dbMutex);
    loadProperties(in, addSource(path, PROPERTIES));
}

void Database::loadProperties(std::istream&, int sourceId)
{
    readSource(sourceId, "properties", [] { throw runtime::Exception(1, ""); });
}

void Database::saveProperties(const char* path, int sourceId)
{
    MutexLocker lock(dbMutex);
    bool tables = std::any_of(species_.begin(), species_.end(), [sourceId](const std::unique_ptr<Species>& s) {
        return (sourceId < 0 || s->getTableSourceId() == sourceId) &&
               (s->hasCpTable() || s->hasRhoTable() || s->hasMuTable() || s->hasLambdaTable() || s->hasTsTable() ||
                s->hasQsTable());
    });
    if (tables) {
        util::Log::errorf("ROOT", "Database: could not save properties database %s\n", path ? path : "");
        throw runtime::Exception(0, "");
    }
    if (sourceId >= 0) setSourceModified(sourceId, false);
}

} // namespace thermo
