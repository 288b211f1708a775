#include "thermal/WallContour.h"

#include "design/Chamber.h"
#include "design/Nozzle.h"

namespace design {
namespace thermal {

double wallRadius(const design::Nozzle& contour, double x, bool simplified)
{
    const design::Chamber& chamber = *contour.getChamber();
    const double Dt = chamber.getDt();
    if (x > chamber.getLc()) return contour.getR((x - chamber.getLc()) / Dt, true);
    return chamber.getR(x / Dt, true, simplified);
}

} // namespace thermal
} // namespace design
