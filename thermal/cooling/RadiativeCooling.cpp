#include "thermal/cooling/RadiativeCooling.h"

#include <stdexcept>

namespace design {
namespace thermal {

namespace {
double at(const std::vector<double>& v, int i)
{
    if (i < 0 || std::size_t(i) >= v.size()) throw std::out_of_range("invalid vector<T> subscript");
    return v[std::size_t(i)];
}
} // namespace

RadiativeCooling::RadiativeCooling(double e) : WallCooling(0.05), emissivity(e) {}

RadiativeCooling::RadiativeCooling(RadiativeCooling* o) : WallCooling(o), emissivity(o->emissivity) {}

RadiativeCooling::~RadiativeCooling() = default;

bool RadiativeCooling::solve(Nozzle*) { return false; }

double RadiativeCooling::getTwc(int i) const { return at(Twc, i); }
double RadiativeCooling::getTwi(int i) const { return at(Twi, i); }

} // namespace thermal
} // namespace design
