#include "performance/equilibrium/GasGenerator.h"

#include "thermo/Exception.h"

namespace performance {
namespace equilibrium {

GasGenerator::~GasGenerator() = default;

void GasGenerator::solve(bool solverFlag, bool transport)
{
    try {
        Combustor::solve(solverFlag, transport);
    } catch (const thermo::Exception& e) {
        throw thermo::Exception(e.getType());
    }
}

} // namespace equilibrium
} // namespace performance
