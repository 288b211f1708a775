#include "thermo/nasa9/NASA9Species.h"

#include "runtime/Exception.h"
#include "thermo/FixedColumns.h"
#include "thermo/nasa9/HeatOfFormationRange.h"
#include "thermo/nasa9/MolarMassRange.h"
#include "thermo/nasa9/NASA9Polynomial.h"
#include "thermo/ShownText.h"
#include "thermo/nasa9/RecordName.h"
#include "util/Log.h"
#include "util/Number.h"
#include "util/String.h"

#include <algorithm>
#include <cmath>

namespace thermo {
namespace nasa9 {

namespace {

[[noreturn]] void reject() { throw runtime::Exception(1, ""); }

double number(const std::string& line, std::size_t first, std::size_t last)
{
    double value;
    if (!columns::readNumber(line, first, last, value)) reject();
    return value;
}

std::string withoutLineEnd(const std::string& line)
{
    std::size_t end = line.find_last_not_of("\r\n");
    return end == std::string::npos ? std::string() : line.substr(0, end + 1);
}

} // namespace

NASA9Species::NASA9Species(const std::string& line, bool reactantOnly, bool singleLine)
    : reactantOnly_(reactantOnly), singleLine_(true)
{
    std::string written;
    recordName::split(withoutLineEnd(line), written, descr_);
    name_ = recordName::decorate(written, descr_);
    liquid_ = recordName::isLiquid(name_, descr_);
    if (singleLine) {
        addInterval(new NASA9Polynomial());
        intervalsToRead_ = 0;
    }
}

NASA9Species::NASA9Species(const NASA9Species& other) = default;

NASA9Species::~NASA9Species() = default;

void NASA9Species::loadHeader(const std::string& rawLine)
{
    const std::string line = withoutLineEnd(rawLine);
    double first = number(line, 13, 18);
    if (!(first > 0 && first <= 999999)) reject();

    long n = 0;
    std::string_view count = columns::field(line, 1, 2);
    if (!columns::isBlank(count) && !util::number::parseInt(count, n)) reject();
    if (n < 0) reject();

    ChemicalFormula formula;
    charge_ = 0;
    parseFormula(std::string(columns::field(line, 11, 50)), formula);
    if (line.size() > 120) parseFormula(std::string(columns::field(line, 82, 121)), formula);
    if (formula.size() == 0) reject();

    long phase = 0;
    std::string_view phaseField = columns::field(line, 51, 52);
    if (!columns::isBlank(phaseField) && !util::number::parseInt(phaseField, phase)) reject();
    double M = number(line, 53, 65);
    // To the end of the line, or to column 80 where the formula continues.
    double dHf = number(line, 66, line.size() > 120 ? 80 : std::max<std::size_t>(line.size(), 66));
    // Every mass and energy of the species rests on these two: a molecular
    // weight must be one a species can have, a heat of formation a finite one
    // within what any substance has (a few MJ/mol).
    if (!isPossibleMolarMass(M))
        throw runtime::Exception(1, "its molar mass " + util::number::format("%g", M) +
                                        " g/mol must lie from 0.0005 (the electron) to 10000");
    if (!isPossibleHeatOfFormation(dHf)) reject();

    singleLine_ = (n == 0);
    intervalsToRead_ = n == 0 ? 1 : static_cast<int>(n);
    refCode_ = columns::text(line, 4, 9);
    adoptFormula(std::make_shared<ChemicalFormula>(formula));
    condensed_ = static_cast<int>(phase);
    if (phase == 0) liquid_ = false;
    M_ = M;
    dHf298_15_ = dHf;
}

void NASA9Species::parseFormula(const std::string& field, ChemicalFormula& formula)
{
    for (std::size_t at = 0; at < 40 && at < field.size(); at += 8) {
        std::string symbol = columns::text(field, at + 1, at + 2);
        util::String::toUpperCase(symbol);
        if (symbol.empty()) continue;
        double count = number(field, at + 3, at + 8);
        if (!ChemicalElement::isValid(symbol)) {
            // A formula naming an element the table does not know cannot
            // be balanced: the record is not usable.
            if (count != 0) reject();
            continue;
        }
        if (count == 0) {
            util::Log::warnf("ROOT", "Could not load unknown element %s from the formula %s\n",
                             shownText(symbol).c_str(), shownText(field).c_str());
            continue;
        }
        ChemicalElement e(symbol, count);
        formula.add(&e);
        if (e.getType() == Atom::ELECTRON) charge_ += count;
    }
}

void NASA9Species::loadPolynomial(const std::string& rawLine)
{
    const std::string line = withoutLineEnd(rawLine);
    Polynomial* last = intervals_.empty() ? nullptr : intervals_.back().get();
    const bool starts = !last || last->isCompleted();
    double dH = 0;
    if (starts) {
        dH = number(line, 66, line.size() < 66 ? 66 : line.size());
        auto p = std::make_unique<NASA9Polynomial>();
        p->load(line);
        // A single-temperature record gives T2 = 0; an interval must span a range.
        if (singleLine_ ? p->getT2() != 0 : !(p->getT2() > p->getT1())) reject();
        intervals_.emplace_back(std::move(p));
        dH298_15_0_ = dH;
    } else if (last->load(line)) {
        --intervalsToRead_;
    }
    if (singleLine_) intervalsToRead_ = 0;
}

void NASA9Species::appendIntervals(NASA9Species& continuation)
{
    for (auto& p : continuation.intervals_) intervals_.push_back(p);
    continuation.intervals_.clear();
}

} // namespace nasa9
} // namespace thermo
