#include "thermo/SpeciesLookup.h"

#include "thermo/Database.h"
#include "thermo/Exception.h"
#include "util/LineEnd.h"
#include "util/Log.h"
#include "util/String.h"

namespace thermo {

namespace {

bool hasPhaseSuffix(const std::string& name)
{
    for (const char* end : {"I)", "V)", "a)", "b)", "c)"}) {
        if (util::String::endsWith(name, end)) return true;
    }
    return false;
}

} // namespace

const Species* findReactantSpecies(const std::string& name)
{
    const Database& db = *Database::getInstance();
    if (const Species* s = db.find(name)) return s;
    if (hasPhaseSuffix(name)) {
        std::string crystal = name;
        util::String::replaceFirst(crystal, "(.*)\\([IVabc]+\\)$", "$1(cr)");
        if (const Species* s = db.find(crystal)) {
            util::Log::warnf("THERMO", "Unknown species \"%s\". Replacing with \"%s\".%s", name.c_str(),
                             s->getName().c_str(), util::EOL);
            return s;
        }
    }
    // A species whose record the data files hold but could not read: the
    // file is at fault, not the propellant.
    if (const Database::RejectedRecord* r = db.findRejected(name)) {
        const std::string text = "Species " + name + " could not be read from " + r->file + " (line " +
                                 std::to_string(r->line) + ")";
        util::Log::errorf("THERMO", "%s%s", text.c_str(), util::EOL);
        throw Exception(4, text);
    }
    util::Log::errorf("THERMO", "Unknown species \"%s\". Please check the propellant definition.%s", name.c_str(),
                      util::EOL);
    throw Exception(4, "Unknown species \"" + name + "\"");
}

} // namespace thermo
