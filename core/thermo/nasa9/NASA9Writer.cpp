// The record of a species in NASA's 9-coefficient layout: 80-column lines
// that the reader takes back into the same species.
#include "thermo/nasa9/NASA9Species.h"

#include "thermo/Constants.h"
#include "thermo/nasa9/RecordName.h"
#include "util/Number.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace thermo {
namespace nasa9 {

namespace {

std::string padded(const std::string& text, std::size_t width)
{
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

std::string rightJustified(const std::string& text, std::size_t width)
{
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string fixed(double value, int decimals)
{
    char format[16];
    std::snprintf(format, sizeof format, "%%.%df", decimals);
    return util::number::format(format, value);
}

bool readsBack(const std::string& text, double value)
{
    double back;
    return util::number::parse(text, back) && back == value;
}

// A number in a fixed field of `width` columns: with `decimals` decimals
// where that fits and gives the value back; otherwise with the decimals (at
// least as many) that give it back, a leading zero dropped to make room
// (".41959"); failing that, as precise as the field allows.
std::string field(double value, std::size_t width, int decimals)
{
    std::string text = fixed(value, decimals);
    if (text.size() <= width && readsBack(text, value)) return rightJustified(text, width);
    std::string best;
    for (int d = 0; d <= 17; ++d) {
        std::string t = fixed(value, d);
        if (t.size() > width) {
            if (t.compare(0, 2, "0.") == 0) t.erase(0, 1);
            else if (t.compare(0, 3, "-0.") == 0) t.erase(1, 1);
        }
        if (t.size() > width) break;
        best = t;
        if (d >= decimals && readsBack(t, value)) break;
    }
    return rightJustified(best.empty() ? text : best, width);
}

// "%# 16.9E" with D for E; one digit less where the exponent needs three.
std::string coefficient(double value)
{
    std::string text = util::number::format("%# 16.9E", value);
    if (text.size() > 16) text = util::number::format("%# 16.8E", value);
    std::replace(text.begin(), text.end(), 'E', 'D');
    return text;
}

std::string integer(long value, int width)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%*ld", width, value);
    return buffer;
}

std::string formulaEntry(const ChemicalElement* e)
{
    if (!e) return "  " + rightJustified(fixed(0, 2), 6);
    std::string symbol = padded(ChemicalElement::getName(e->getType()).substr(0, 2), 2);
    double n = e->getNumber();
    return symbol + field(n, 6, std::fabs(n) < 100 ? 3 : 2);
}

} // namespace

void NASA9Species::writeTo(std::string& out, int sourceId) const
{
    if (sourceId >= 0 && sourceId != sourceId_) return;
    writeFirstLine(out);
    writeHeader(out);
    writeIntervals(out);
}

void NASA9Species::writeFirstLine(std::string& out) const
{
    out += padded(recordName::firstLine(name_, descr_), 80);
    out += '\n';
}

void NASA9Species::writeHeader(std::string& out) const
{
    const bool single = isSingleTemperature();
    std::string line = single ? std::string(" 0") : integer(static_cast<long>(intervals_.size()), 2);
    line += ' ';
    line += padded(refCode_.substr(0, 6), 6);
    line += ' ';
    const std::size_t entries = formula_->size();
    for (std::size_t i = 0; i < 5; ++i) line += formulaEntry(i < entries ? &(*formula_)[i] : nullptr);
    line += integer(condensed_, 2);
    if (M_ > 0.01) {
        line += field(M_, 13, 7);
    } else {
        line += rightJustified(util::number::format("%14.12f", M_).substr(1), 13);
    }
    line += field(dHf298_15_, 15, 5);
    if (entries > 5) {
        line += ' ';
        for (std::size_t i = 5; i < 10; ++i) line += formulaEntry(i < entries ? &(*formula_)[i] : nullptr);
    }
    out += line;
    out += '\n';
}

void NASA9Species::writeIntervals(std::string& out) const
{
    const std::string dH = field(dH298_15_0_, 15, 3);
    // A species without intervals is written as one at the temperature its
    // heat of formation refers to: its header announces one line, and a
    // record without it would take the next record's first line as its own.
    if (intervals_.empty() || isSingleTemperature()) {
        const double T = intervals_.empty() ? constants::T0 : intervals_[0]->getT1();
        std::string line = field(T, 11, 3) + field(0, 11, 3) + "0";
        for (int i = 0; i < 8; ++i) line += "  0.0";
        out += line + "  " + dH + '\n';
        return;
    }
    static const char* const exponents = " -2.0 -1.0  0.0  1.0  2.0  3.0  4.0  0.0";
    for (const auto& p : intervals_) {
        out += field(p->getT1(), 11, 3) + field(p->getT2(), 11, 3) + "7" + exponents + "  " + dH + '\n';
        for (int i = 0; i < 5; ++i) out += coefficient(p->getA(i));
        out += '\n';
        out += coefficient(p->getA(5)) + coefficient(p->getA(6)) + std::string(16, ' ') + coefficient(p->getB(0)) +
               coefficient(p->getB(1)) + '\n';
    }
}

} // namespace nasa9
} // namespace thermo
