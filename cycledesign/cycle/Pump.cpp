#include "cycledesign/cycle/Pump.h"

#include "thermo/Exception.h"

#include <cmath>

namespace design {
namespace cycle {

double Pump::defaultEta = 0.6;

Pump::~Pump() = default;

double Pump::getN() const
{
    if (!(mdot > 0)) return 0;
    if (!(rho > 0) || !std::isfinite(rho)) throw thermo::Exception(0, "A pump with flow needs a positive density");
    if (!(eta > 0) || !std::isfinite(eta)) throw thermo::Exception(0, "A pump with flow needs a positive efficiency");
    return (pout - pin) * mdot / (eta * rho);
}

} // namespace cycle
} // namespace design
