#include "cycledesign/cycle/Turbopump.h"

#include "thermo/Exception.h"

namespace design {
namespace cycle {

Turbopump::~Turbopump() = default;

int Turbopump::addPump()
{
    pumps.push_back(std::make_unique<Pump>());
    return getPumpsNumber() - 1;
}

int Turbopump::addPump(double mdot, double rho, double pin, double pout, double eta)
{
    pumps.push_back(std::make_unique<Pump>(mdot, rho, pin, pout, eta));
    return getPumpsNumber() - 1;
}

int Turbopump::addTurbine()
{
    turbines.push_back(std::make_unique<Turbine>());
    return getTurbinesNumber() - 1;
}

int Turbopump::addTurbine(AbstractGasGenerator* source, double pi, double eta)
{
    turbines.push_back(std::make_unique<Turbine>(source, pi, eta, false));
    return getTurbinesNumber() - 1;
}

Pump& Turbopump::getPump(unsigned index) const
{
    if (index >= pumps.size()) throw thermo::Exception(0, "Invalid state: no pump of that index");
    return *pumps[index];
}

Turbine& Turbopump::getTurbine(unsigned index) const
{
    if (index >= turbines.size()) throw thermo::Exception(0, "Invalid state: no turbine of that index");
    return *turbines[index];
}

void Turbopump::clear()
{
    pumps.clear();
    turbines.clear();
}

} // namespace cycle
} // namespace design
