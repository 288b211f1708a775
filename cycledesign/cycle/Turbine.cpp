#include "cycledesign/cycle/Turbine.h"

#include "thermo/Exception.h"

#include <cmath>

namespace design {
namespace cycle {

double Turbine::defaultPi = 2.0;
double Turbine::defaultEta = 0.75;

Turbine::Turbine(AbstractGasGenerator* source, double pi, double eta, bool owns) : pi(pi), eta(eta)
{
    setGasGenerator(source, owns);
}

Turbine::~Turbine() = default;

AbstractGasGenerator& Turbine::getGasGenerator() const
{
    if (!source) throw thermo::Exception(0, "The turbine has no gas source");
    return *source;
}

void Turbine::setGasGenerator(AbstractGasGenerator* s, bool owns)
{
    if (owned.get() == s) {
        if (!owns) owned.release();
    } else {
        owned.reset(owns ? s : nullptr);
    }
    source = s;
}

void Turbine::clear()
{
    owned.reset();
    source = nullptr;
}

double Turbine::ratio() const
{
    if (!(pi > 0) || !std::isfinite(pi)) throw thermo::Exception(0, "The turbine's pressure ratio must be positive");
    return pi;
}

double Turbine::getN()
{
    AbstractGasGenerator& s = getGasGenerator();
    if (!(ratio() >= 1)) throw thermo::Exception(0, "A turbine's pressure ratio must not be below 1");
    const double mdot = s.getMdot(), R = s.getR_spec(), T = s.getT(), gamma = s.getGamma(), z = s.getZ();
    const double e = (1 - gamma) / gamma;
    return (1 - std::pow(1 / pi, e)) * (1 - z / 2) * mdot * eta * R * T / e;
}

double Turbine::getMdot() { return getGasGenerator().getMdot(); }

double Turbine::getP() { return getGasGenerator().getP() / ratio(); }

double Turbine::getT()
{
    AbstractGasGenerator& s = getGasGenerator();
    const double gamma = s.getGamma();
    return s.getT() * std::pow(1 / ratio(), (gamma - 1) / gamma);
}

double Turbine::getR_spec() { return getGasGenerator().getR_spec(); }

double Turbine::getGamma() { return getGasGenerator().getGamma(); }

double Turbine::getZ() { return getGasGenerator().getZ(); }

} // namespace cycle
} // namespace design
