#include "cycledesign/cycle/Chamber.h"

#include "thermo/Exception.h"

namespace design {
namespace cycle {

double Chamber::defaultDpOxidizerInjector = 1500000;
double Chamber::defaultDpFuelInjector = 800000;
double Chamber::defaultDpOxidizerJacket = 0;
double Chamber::defaultDpFuelJacket = 1800000;
double Chamber::defaultDpOxidizerDuct = 2000000;
double Chamber::defaultDpFuelDuct = 1500000;

Chamber::Chamber(const design::Nozzle* nozzle)
    : nozzle(nozzle), dpOxidizerInjector(1500000), dpFuelInjector(800000), dpOxidizerJacket(0),
      dpFuelJacket(1800000), dpOxidizerDuct(2000000), dpFuelDuct(1500000)
{
    if (!nozzle) throw thermo::Exception(0, "A cycle needs a sized nozzle");
}

Chamber::~Chamber() = default;

} // namespace cycle
} // namespace design
