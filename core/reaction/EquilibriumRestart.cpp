#include "reaction/EquilibriumRestart.h"

#include "reaction/Equilibrium.h"

#include <algorithm>
#include <cstddef>

namespace reaction {

void prepareRestart(Equilibrium& e, Restart step, double floorT)
{
    switch (step) {
    case Restart::WarmerWithoutIons:
        e.adjustT(floorT);
        if (e.isIons()) e.removeIons();
        break;
    case Restart::MoreCycles:
        e.adjustT(floorT);
        e.setMaxCycles(std::max<std::size_t>(e.getMaxCycles(), 500));
        break;
    case Restart::FreshUniform:
        e.setT(Equilibrium::START_T);
        e.reset(true);
        break;
    }
}

} // namespace reaction
