// The species database as JSON: one object per species with its name,
// description, reference code, elements, phase, molecular weight, heats and
// temperature intervals with their nine coefficients.
#include "thermo/Database.h"

#include "runtime/Exception.h"
#include "thermo/nasa9/NASA9Species.h"
#include "util/Log.h"
#include "util/Number.h"

#include <cmath>
#include <cstdio>

namespace thermo {
namespace nasa9 {

namespace {

// Length of the UTF-8 sequence starting at text[i], or 0 when none does.
std::size_t utf8Length(const std::string& text, std::size_t i)
{
    const auto byte = [&text](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    std::size_t n = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 0;
    if (n == 0 || i + n > text.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    }
    return n;
}

// A JSON string: quoted, with quotation marks, backslashes and control
// characters escaped; bytes that are not UTF-8 are taken as Latin-1.
std::string quoted(const std::string& text)
{
    std::string out = "\"";
    char escape[8];
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (std::size_t n = utf8Length(text, i)) {
            out.append(text, i, n);
            i += n - 1;
        } else {
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        }
    }
    return out + "\"";
}

// A JSON number in a printf format; null for a value JSON cannot hold.
std::string number(const char* format, double value)
{
    return std::isfinite(value) ? util::number::format(format, value) : std::string("null");
}

} // namespace

void NASA9Species::writeToAsJSON(std::string& out, int sourceId) const
{
    if (sourceId >= 0 && sourceId != sourceId_) return;
    out += " {\n  \"name\":" + quoted(name_) + ", \"descr\":" + quoted(descr_) + ", \"ref\":" + quoted(refCode_) +
           ",\n";

    out += "  \"elements\":[\n";
    const std::size_t n = formula_->size();
    for (std::size_t i = 0; i < n; ++i) {
        const ChemicalElement& e = (*formula_)[i];
        out += "    {\"name\":" + quoted(ChemicalElement::getName(e.getType())) +
               ", \"number\":" + number("%.3f", e.getNumber()) + "}";
        out += i + 1 < n ? ",\n" : "\n";
    }
    out += "  ],\n";

    out += "  \"condensed\":" + std::to_string(condensed_) +
           ", \"M\":" + number(M_ > 0.01 ? "%.7f" : "%.12f", M_) + ", ";
    out += "\"dHf298_15\":" + number("%.5f", dHf298_15_) + ", \"dH298_15_0\":" + number("%.5f", dH298_15_0_) + ",\n";

    out += "  \"intervals\":[";
    if (isSingleTemperature()) {
        out += "]\n";
    } else {
        out += "\n";
        for (std::size_t k = 0; k < intervals_.size(); ++k) {
            const Polynomial& p = *intervals_[k];
            out += "    {\"T1\":" + number("%.3f", p.getT1()) + ", \"T2\":" + number("%.3f", p.getT2()) +
                   ", \"exp\":[-2.0, -1.0, 0.0, 1.0, 2.0, 3.0, 4.0, 0.0],\n";
            out += "     \"coefficients\":[";
            for (int a = 0; a < 7; ++a) out += number("%.9E", p.getA(a)) + ", ";
            out += number("%.9E", p.getB(0)) + ", " + number("%.9E", p.getB(1)) + "]}";
            out += k + 1 < intervals_.size() ? ",\n" : "\n";
        }
        out += "  ]\n";
    }
    out += " }";
}

} // namespace nasa9

using util::concurrent::MutexLocker;

void Database::saveNASA9AsJSON(const char* path, int sourceId)
{
    MutexLocker lock(dbMutex);
    makeAll();
    std::string text = "{\n \"comment\":\"SIX-CHARACTER REFERENCE-DATE CODES. Generated in JSON-ready format by "
                       "Zorvan - Tool for Zorvan Suite\",\n \"species\":[";
    bool first = true;
    std::string object;
    for (const auto& s : species_) {
        if (sourceId >= 0 && s->getSourceId() != sourceId) continue;
        object.clear();
        s->writeToAsJSON(object, sourceId);
        if (object.empty()) continue;
        text += first ? "\n" : ",\n";
        text += object;
        first = false;
    }
    text += "\n]}\n";
    std::string reason = "no file name given";
    if (!path || !writeWithBackup(path, text, &reason)) {
        util::Log::errorf("ROOT", "Database: could not save thermodynamic database %s\n", path ? path : "");
        throw runtime::Exception(0, std::string("Could not save thermodynamic database ") + (path ? path : "") + ": " + reason);
    }
}

} // namespace thermo
