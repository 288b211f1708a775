// Propellant ingredients from PROPEP species files (".daf"): fixed columns
// giving a name, up to five elements with their counts, a heat of formation
// in cal/g and a density in lb/in^3. Each becomes a reactant known at
// 298.15 K with a density table, in a separate database.
#include "thermo/Database.h"

#include "math/interpolation/Interpolation2D.h"
#include "runtime/Exception.h"
#include "thermo/Constants.h"
#include "thermo/FixedColumns.h"
#include "thermo/nasa9/NASA9Polynomial.h"
#include "thermo/nasa9/NASA9Species.h"
#include "util/Log.h"
#include "util/String.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>

namespace thermo {

namespace {

constexpr std::size_t ELEMENTS = 5;
constexpr std::size_t NAME_LENGTH = 35;
constexpr std::size_t FULL_NAME_LENGTH = 65;
constexpr double CAL = 4.1868;                             // J
constexpr double LB_PER_IN3 = 27679.904710203125;          // kg/m^3

struct Record {
    std::string name;
    long counts[ELEMENTS] = {};
    std::string symbols[ELEMENTS];
    double heat = 0;    // cal/g
    double density = 0; // kg/m^3

    bool pending() const { return !name.empty(); }
};

// The value in single precision, as the file's numbers are meant. The store
// through a volatile float keeps the optimizer from dropping the rounding.
double singlePrecision(double x)
{
    volatile float f = static_cast<float>(x);
    return f;
}

// A number in a fixed field (a blank one reads as 0); false
// for a field that holds something else.
bool number(const std::string& line, std::size_t first, std::size_t last, double& value)
{
    return columns::readNumber(line, first, last, value) && std::isfinite(value);
}

// Reads a record line; false (with the reason logged) for one that cannot
// become a species.
bool readRecord(const std::string& line, Record& r)
{
    r = Record();
    r.name = columns::text(line, 5, 39).substr(0, NAME_LENGTH);
    bool valid = true;
    for (std::size_t e = 0; e < ELEMENTS; ++e) {
        const std::size_t at = 40 + 5 * e;
        double count = 0;
        if (!number(line, at, at + 2, count)) valid = false;
        r.counts[e] = static_cast<long>(std::trunc(count));
        if (r.counts[e] <= 0) continue;
        r.symbols[e] = columns::text(line, at + 3, at + 4);
        util::String::toUpperCase(r.symbols[e]);
        if (!ChemicalElement::isValid(r.symbols[e])) valid = false;
    }
    double sixth = 0;
    if (!number(line, 65, 67, sixth)) valid = false;
    double heat = 0, density = 0;
    if (!number(line, 70, 74, heat) || !number(line, 75, 80, density)) valid = false;
    r.heat = singlePrecision(heat);
    r.density = singlePrecision(density * LB_PER_IN3);
    // A substance needs at least one element.
    if (std::none_of(r.counts, r.counts + ELEMENTS, [](long n) { return n > 0; })) valid = false;

    if (static_cast<long>(std::trunc(sixth)) >= 1) {
        util::Log::errorf("THERMO",
                          "Database: could not load PROPEP species %s: CEA/Zorvan do not support compounds with more "
                          "that 5 different elements.\n",
                          line.c_str());
        return false;
    }
    if (!valid) {
        util::Log::errorf("THERMO", "Database: could not load PROPEP species %s: invalid formula.\n", line.c_str());
        return false;
    }
    return true;
}

nasa9::NASA9Species* makeSpecies(const Record& r)
{
    ChemicalFormula formula;
    for (std::size_t e = 0; e < ELEMENTS; ++e) {
        if (r.counts[e] <= 0) continue;
        ChemicalElement element(r.symbols[e], static_cast<double>(r.counts[e]));
        formula.add(&element);
    }
    const double M = formula.getM();

    // The quoted form keeps the blanks of the name; a quotation mark inside
    // it would end the name early.
    std::string name = r.name + " PROPEP";
    std::replace(name.begin(), name.end(), '"', '\'');
    std::unique_ptr<nasa9::NASA9Species> s(nasa9::NASA9Species::create("\"" + name + "\"", true, true));
    s->setCondensed(name.find("(GAS", 1) == std::string::npos ? 1 : 0);
    s->setFormula(&formula);
    s->setM(M);
    s->setDHf298_15(r.heat * CAL * M);
    s->removeIntervals();
    auto interval = std::make_unique<nasa9::NASA9Polynomial>();
    interval->setT1(constants::T0);
    interval->setT2(0);
    s->addInterval(interval.release());

    const double T[] = {constants::T0, constants::T0 + 10.0};
    const double p[] = {constants::p0};
    const double cp[] = {0, 0};
    const double rho[] = {r.density, r.density};
    s->setCpTable(new Species::Table2D(2, T, 1, p, cp));
    s->setRhoTable(new Species::Table2D(2, T, 1, p, rho));
    return s.release();
}

} // namespace

Database* Database::preloadPROPEPDatabase(const char* path)
{
    ChemicalElement::initAtoms();
    std::ifstream in(path ? path : "", std::ios::binary);
    if (!path || !in) {
        util::Log::errorf("ROOT", "Database: could not load PROPEP database %s\n", path ? path : "");
        throw runtime::Exception(0, "");
    }
    auto db = std::make_unique<Database>();
    Record pending;
    auto flush = [&] {
        if (pending.pending()) db->addNewSpecies(makeSpecies(pending));
        pending = Record();
    };
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (columns::isBlank(line) || line[0] == '*') continue;
        if (line[0] == '+') {
            if (pending.pending()) {
                pending.name = (pending.name + " " + columns::text(line, 10, 39)).substr(0, FULL_NAME_LENGTH);
            }
            continue;
        }
        flush();
        if (!readRecord(line, pending)) pending = Record();
    }
    // The last record of the file has no record line after it.
    flush();
    return db.release();
}

} // namespace thermo
