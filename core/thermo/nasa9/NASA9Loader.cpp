#include "thermo/nasa9/NASA9Loader.h"

#include "runtime/Exception.h"
#include "thermo/ChemicalElement.h"
#include "thermo/Database.h"
#include "thermo/FixedColumns.h"
#include "thermo/NASARecords.h"
#include "thermo/ShownText.h"
#include "thermo/TextLines.h"
#include "thermo/nasa9/NASA9Species.h"
#include "util/Log.h"
#include "util/Number.h"
#include "util/String.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <string_view>

namespace thermo {
namespace nasa9 {

namespace {

// The record continues `previous` over the adjoining temperature range.
bool continues(const NASA9Species& previous, const NASA9Species& record)
{
    if (previous.getName() != record.getName() || previous.isSingleTemperature() || record.isSingleTemperature() ||
        previous.getIntervalSize() == 0 || record.getIntervalSize() == 0 ||
        previous.isCondensed() != record.isCondensed())
        return false;
    double end = previous.getMaximalT();
    double start = record.getMinimalT();
    return std::fabs(start - end) <= 1e-9 * std::fabs(end);
}

// Number of interval lines that a record's second line announces (a blank
// count is a single-temperature record); 0 when the count is unreadable.
long recordLines(const std::string& header)
{
    std::string_view count = std::string_view(header).substr(0, std::min<std::size_t>(2, header.size()));
    long n = 0;
    if (count.find_first_not_of(' ') != std::string_view::npos && !util::number::parseInt(count, n)) return 0;
    if (n < 0) return 0;
    return n == 0 ? 1 : 3 * n;
}

// The elements a species name spells as a formula ("CO2", "H2O(L)",
// "Al2O3(a)", "NO+"), upper case as the element table has them; none when it
// spells none ("RP-1", "Jet-A(L)").
std::vector<std::string> elementsOfName(const std::string& name)
{
    std::string formula = name.substr(0, name.find('('));
    while (!formula.empty() && (formula.back() == '+' || formula.back() == '-')) formula.pop_back();
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < formula.size()) {
        if (!std::isupper(static_cast<unsigned char>(formula[i]))) return {};
        std::string symbol(1, formula[i++]);
        if (i < formula.size() && std::islower(static_cast<unsigned char>(formula[i])))
            symbol += static_cast<char>(std::toupper(static_cast<unsigned char>(formula[i++])));
        while (i < formula.size() && std::isdigit(static_cast<unsigned char>(formula[i]))) ++i;
        if (!ChemicalElement::getAtom(symbol.c_str())) return {};
        if (std::find(out.begin(), out.end(), symbol) == out.end()) out.push_back(symbol);
    }
    return out;
}

// The elements of a dropped record: its formula when its header was read,
// else what its name spells.
std::vector<std::string> elementsOf(const NASA9Species& record)
{
    const ChemicalFormula& formula = record.getFormula();
    if (formula.size() == 0) return elementsOfName(record.getName());
    std::vector<std::string> out;
    for (std::size_t i = 0; i < formula.size(); ++i) out.push_back(formula[i].getAtom()->getName());
    return out;
}

} // namespace

void NASA9Loader::load(std::istream& in, int sourceId)
{
    TextLines lines(in);
    load(lines, sourceId);
}

void NASA9Loader::load(TextLines& lines, int sourceId)
{
    std::unique_ptr<NASA9Species> open; // the record being read
    NASA9Species* previous = nullptr;   // the last record entered from this file
    bool current = false;               // a record has started and was not dropped
    bool reactantOnly = false;
    unsigned lineNumber = 0;
    unsigned recordLine = 0;
    long recordLinesLeft = -1; // interval lines of the open record still to come; -1 before its second line
    long skip = 0;             // lines of a dropped record still to pass over

    entered_ = dropped_ = 0;
    // what: "invalid" or "incomplete"; why: what is wrong, where the record
    // says it.
    auto drop = [&](const char* what, const std::string& why) {
        const std::string text = std::string("Ignoring ") + what + " species " + shownText(open->getName()) + " " +
                                 shownText(open->getDescr()) + " (line " + std::to_string(lineNumber) + ")" +
                                 (why.empty() ? "" : ": " + why) + "\n";
        if (isNASAPlaceholder(open->getName())) {
            util::Log::debugf("THERMO", "%s", text.c_str());
        } else {
            util::Log::warnf("THERMO", "%s", text.c_str());
        }
        ++dropped_;
        if (rejected_) rejected_->push_back({open->getName(), file_, recordLine, elementsOf(*open)});
        open.reset();
        current = false;
    };

    auto commit = [&]() {
        ++entered_;
        std::unique_ptr<NASA9Species> record = std::move(open);
        const std::string& name = record->getName();
        auto found = names->find(name);
        if (previous && found != names->end() && found->second == previous && continues(*previous, *record)) {
            previous->appendIntervals(*record);
            return;
        }
        NASA9Species* entered = record.get();
        if (found != names->end()) {
            Species* old = found->second;
            for (auto& slot : *species) {
                if (slot.get() != old) continue;
                util::Log::infof("THERMO", "Replacing existing species %s with new one %s %s (line %u)\n",
                                 shownText(old->getName()).c_str(), shownText(name).c_str(),
                                 shownText(record->getDescr()).c_str(), recordLine);
                record->setType(old->getType());
                slot = std::move(record);
                break;
            }
        }
        if (record) {
            record->setType(Database::getNextSpeciesId());
            species->push_back(std::move(record));
        }
        (*names)[name] = entered;
        previous = entered;
    };

    std::string line;
    std::string_view text;
    while (lines.next(text)) {
        line.assign(text.data(), text.size());
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (columns::isBlank(line)) {
            if (open) drop("incomplete", "");
            continue;
        }
        if (util::String::startsWith(line, "!") || util::String::startsWith(line, "END REACTANTS")) continue;
        if (util::String::startsWith(line, "thermo")) {
            reactantOnly = false;
            continue;
        }
        if (util::String::startsWith(line, "END PRODUCTS")) {
            reactantOnly = true;
            continue;
        }
        if (skip > 0) {
            --skip;
            continue;
        }
        if (!current && util::String::startsWith(line, "    ")) continue;

        if (!open) {
            open = std::make_unique<NASA9Species>(line, reactantOnly, false);
            open->setSourceId(sourceId);
            current = true;
            recordLine = lineNumber;
            recordLinesLeft = -1;
            continue;
        }
        try {
            if (recordLinesLeft < 0) {
                // The interval count comes first, so that the lines of a
                // record that is then refused can be passed over.
                recordLinesLeft = recordLines(line);
                open->loadHeader(line);
            } else {
                --recordLinesLeft;
                open->loadPolynomial(line);
            }
        } catch (const runtime::Exception& e) {
            drop("invalid", e.getMessage());
            skip = recordLinesLeft > 0 ? recordLinesLeft : 0;
            continue;
        }
        if (open->isCompleted()) commit();
    }
    if (open) drop("incomplete", "");
}

} // namespace nasa9
} // namespace thermo
