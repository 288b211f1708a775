// Reading and writing the database's thermodynamic files.
#include "thermo/Database.h"

#include "runtime/Exception.h"
#include "thermo/TextLines.h"
#include "thermo/nasa9/NASA9Loader.h"
#include "thermo/nasa9/RecordName.h"
#include "util/Log.h"

#include <fstream>

namespace thermo {

using util::concurrent::MutexLocker;

namespace {

std::string line80(const std::string& text)
{
    return (text.size() < 80 ? text + std::string(80 - text.size(), ' ') : text) + '\n';
}

// The legend of the reference-date codes.
const char* const LEGEND[] = {
    "!  Letters         Reference                         Numbers",
    "!  __________________________________________________________________",
    "!",
    "!    g      Glenn Research Center              Month/year calculated",
    "!",
    "!    j      NIST-JANAF Thermochemical          Month/year of table",
    "!           Tables. Chase,1998",
    "!",
    "!    tpis   Thermodynamic Properties of        Year of volume",
    "!           Individual Substances. Gurvich,",
    "!           1978,1979,1982,1989,1991,1996",
    "!",
    "!    n      TRC Thermodynamic Tables, NIST     Month/year of table",
    "!",
    "!    bar    Barin:Thermochemical Data of       Year of volume",
    "!           Pure Substances. Barin,1989",
    "!",
    "!    coda   CODATA Key Values for              Year of volume",
    "!           Thermodynamics. Cox,1989",
    "!",
    "!    srd    Standard Reference Data            Year of J.Phys.Chem.Ref.",
    "!                                              Data journal",
    "!",
    "!",
};

std::string fileHeader(int sourceId)
{
    std::string text;
    text += line80("!");
    text += line80("!                      SIX-CHARACTER REFERENCE-DATE CODES");
    text += line80("!");
    if (sourceId <= 0) {
        for (const char* line : LEGEND) text += line80(line);
        text += line80("");
    } else {
        text += line80("!                             USER-DEFINED DATABASE");
        text += "!    Insert your data with temperature intervals before the line \"END PRODUCTS\"\n";
        text += "!    Insert other data between lines \"END PRODUCTS\" and \"END REACTANTS\"      \n";
        text += line80("");
    }
    text += line80("thermo");
    text += line80("    200.00   1000.00   6000.00  20000.");
    return text;
}

} // namespace

void Database::loadNASA9(const char* path)
{
    ChemicalElement::initAtoms();
    TextLines lines = openSource(path, "thermodynamic");
    MutexLocker lock(dbMutex);
    loadNASA9(lines, addSource(path, NASA9));
}

void Database::loadNASA9(std::istream& in, int sourceId)
{
    TextLines lines(in);
    loadNASA9(lines, sourceId);
}

void Database::loadNASA9(TextLines& lines, int sourceId)
{
    ChemicalElement::initAtoms();
    readSource(sourceId, "thermodynamic", [&] {
        const std::string file =
            sourceId >= 0 && static_cast<std::size_t>(sourceId) < sources_.size() ? sources_[sourceId].path : "";
        nasa9::NASA9Loader loader(&names_, &species_);
        loader.keepRejected(&rejected_, file);
        loader.load(lines, sourceId);
        // A file of nothing but broken records is no database: say so, or
        // a garbage file would pass for an empty one.
        if (loader.entered() == 0 && loader.dropped() > 0) {
            util::Log::errorf("ROOT", "Database: %s holds no readable species record\n",
                              file.empty() ? "the thermodynamic data" : file.c_str());
            throw runtime::Exception(1, "no readable species record");
        }
    });
}

void Database::saveNASA9(const char* path, int sourceId)
{
    MutexLocker lock(dbMutex);
    makeAll();
    auto selected = [sourceId](const Species& s) { return sourceId < 0 || s.getSourceId() == sourceId; };
    auto fail = [path](const std::string& reason) {
        util::Log::errorf("ROOT", "Database: could not save thermodynamic database %s: %s\n", path ? path : "",
                          reason.c_str());
        throw runtime::Exception(0, std::string("Could not save thermodynamic database ") + (path ? path : "") + ": " +
                                        reason);
    };
    // A record that would read back as another, or not at all, is not
    // written: the file is left as it was.
    for (const auto& s : species_) {
        if (!selected(*s)) continue;
        const std::string why = nasa9::recordName::unreadable(s->getName(), s->getDescr());
        if (!why.empty()) fail(why);
    }
    std::string text = fileHeader(sourceId);
    std::vector<Species*> written;
    // Species with temperature intervals (and single-temperature products)
    // first, reactants after "END PRODUCTS".
    for (const auto& s : species_) {
        if (s->isReactantOnly() || !selected(*s)) continue;
        s->writeTo(text, sourceId);
        written.push_back(s.get());
    }
    text += line80("END PRODUCTS");
    for (const auto& s : species_) {
        if (!s->isReactantOnly() || !selected(*s)) continue;
        s->writeTo(text, sourceId);
        written.push_back(s.get());
    }
    text += line80("END REACTANTS");

    std::string reason = "no file name given";
    if (!path || !writeWithBackup(path, text, &reason)) fail(reason);
    // Writing a copy of the whole database elsewhere leaves the sources as
    // unsaved as they were.
    if (sourceId < 0) return;
    for (Species* s : written) s->setModified(false);
    setSourceModified(sourceId, false);
}

} // namespace thermo
