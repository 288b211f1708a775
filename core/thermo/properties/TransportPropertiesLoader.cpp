#include "thermo/properties/TransportPropertiesLoader.h"

#include "runtime/Exception.h"
#include "thermo/FixedColumns.h"
#include "thermo/NASARecords.h"
#include "thermo/ShownText.h"
#include "thermo/TextLines.h"
#include "thermo/Species.h"
#include "thermo/properties/TransportProperties.h"
#include "util/Log.h"
#include "util/String.h"

#include <memory>
#include <string>

namespace thermo {
namespace properties {

namespace {

// One digit in a given column.
int count(const std::string& line, std::size_t column)
{
    if (line.size() < column || line[column - 1] < '0' || line[column - 1] > '9') throw runtime::Exception(1, "");
    return line[column - 1] - '0';
}

} // namespace

void TransportPropertiesLoader::load(TextLines& lines, SpeciesMap* names, int)
{
    Species* current = nullptr;
    std::unique_ptr<TransportProperties> record;
    std::string partner;
    int viscosityLeft = 0, conductivityLeft = 0, linesLeft = 0, skip = 0;

    std::string line;
    std::string_view text;
    while (lines.next(text)) {
        line.assign(text.data(), text.size());
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (util::String::startsWith(line, "transport property coefficients")) continue;
        if (util::String::startsWith(line, "end")) break;
        if (columns::isBlank(line) || util::String::startsWith(line, "!")) continue;
        if (skip > 0) {
            --skip;
            continue;
        }
        if (current) {
            auto set = std::make_unique<TransportPropertiesCoefficients>(line);
            if (viscosityLeft > 0) {
                record->addV(set.release());
                --viscosityLeft;
            } else if (conductivityLeft > 0) {
                record->addC(set.release());
                --conductivityLeft;
            }
            if (--linesLeft == 0) {
                if (partner.empty()) {
                    current->setTransportProperties(record.release());
                } else {
                    current->setTransportProperties(partner, record.release());
                }
                current = nullptr;
            }
            continue;
        }
        std::string name = columns::text(line, 1, 15);
        partner = columns::text(line, 17, 31);
        viscosityLeft = count(line, 36);
        conductivityLeft = count(line, 38);
        linesLeft = viscosityLeft + conductivityLeft;
        if (linesLeft == 0) continue; // a record without sets carries nothing
        auto found = names->find(name);
        if (found == names->end()) {
            if (const char* thermoName = thermoNameOfNASATransportName(name)) found = names->find(thermoName);
        }
        if (found == names->end()) {
            if (isNASAPlaceholder(name)) {
                util::Log::debugf("THERMO", "Passing over NASA's placeholder %s in the transport file\n",
                                  shownText(name).c_str());
            } else {
                util::Log::warnf("THERMO", "Could not find species %s defined in properties file\n",
                                 shownText(name).c_str());
            }
            skip = linesLeft;
            continue;
        }
        current = found->second;
        record = std::make_unique<TransportProperties>();
    }
}

} // namespace properties
} // namespace thermo
