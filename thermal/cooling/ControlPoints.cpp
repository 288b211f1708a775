#include "thermal/cooling/ControlPoints.h"

#include "design/Chamber.h"
#include "design/Nozzle.h"
#include "thermal/Nozzle.h"
#include "thermal/NozzleSection.h"

#include <cmath>

namespace design {
namespace thermal {

bool ControlPoints::place(Nozzle* nozzle, int first, int last, bool controlGiven)
{
    const NozzleSection* a = nozzle->getSection(first);
    const NozzleSection* b = nozzle->getSection(last);
    rStart = a->getR();
    xStart = a->getX();
    rEnd = b->getR();
    xEnd = b->getX();
    bool kept = true;
    if (controlGiven && station < 0) {
        const design::Chamber* chamber = nozzle->getNozzle()->getChamber().get();
        const double Lc = chamber->getLc();
        if (xStart < Lc && Lc <= xEnd && xEnd > chamber->getLcyl())
            station = nozzle->getThroatIdx();
        else
            kept = false;
    }
    if (station >= 0) {
        const NozzleSection* c = nozzle->getSection(station);
        rCtrl = c->getR();
        xCtrl = c->getX();
    }
    return kept;
}

double ControlPoints::dimension(double S, double E, double M, int i, double r, double x) const
{
    if (E <= 0) return S;
    if (station < 0) {
        if (std::fabs(2.0 * (rStart - rEnd) / (rStart + rEnd)) > 1e-4) return S + (E - S) * (r - rStart) / (rEnd - rStart);
        if (xEnd == xStart) return S;
        return S + (E - S) * (x - xStart) / (xEnd - xStart);
    }
    // A control station at a segment end has no stretch on that side.
    if (i <= station) return rCtrl == rStart ? (i == station ? M : S) : S + (M - S) * (r - rStart) / (rCtrl - rStart);
    return rEnd == rCtrl ? E : M + (E - M) * (r - rCtrl) / (rEnd - rCtrl);
}

} // namespace thermal
} // namespace design
