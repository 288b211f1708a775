#include "thermo/properties/TransportProperties.h"

#include "runtime/Exception.h"
#include "thermo/Exception.h"
#include "thermo/FixedColumns.h"

#include <cmath>

namespace thermo {
namespace properties {

TransportPropertiesCoefficients::TransportPropertiesCoefficients(const std::string& line) { load(line); }

TransportPropertiesCoefficients::~TransportPropertiesCoefficients() = default;

bool TransportPropertiesCoefficients::load(const std::string& line)
{
    double t1, t2, a, b, c, d;
    using columns::readNumber;
    bool ok = readNumber(line, 3, 11, t1) && readNumber(line, 12, 20, t2) && readNumber(line, 21, 35, a) &&
              readNumber(line, 36, 50, b) && readNumber(line, 51, 65, c) && readNumber(line, 66, 80, d);
    if (!ok || !(t1 > 0 && t1 <= 20000)) throw runtime::Exception(1, "");
    T1 = t1;
    T2 = t2;
    A = a;
    B = b;
    C = c;
    D = d;
    return true;
}

double TransportPropertiesCoefficients::getLogValue(double T) const
{
    if (!contains(T)) throw Exception(1, "Invalid temperature");
    return A * std::log(T) + (B + C / T) / T + D;
}

double TransportPropertiesCoefficients::getValue(double T) const { return std::exp(getLogValue(T)); }

TransportProperties::TransportProperties(const TransportProperties& other)
{
    for (const auto& c : other.V) V.emplace_back(new TransportPropertiesCoefficients(*c));
    for (const auto& c : other.C) C.emplace_back(new TransportPropertiesCoefficients(*c));
}

TransportProperties::~TransportProperties() = default;

double TransportProperties::value(const Sets& sets, double T)
{
    if (sets.empty()) return 0;
    for (const auto& c : sets) {
        if (c->contains(T)) return c->getValue(T);
    }
    throw Exception(1, "Invalid temperature");
}

} // namespace properties
} // namespace thermo
