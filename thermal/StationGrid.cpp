#include "thermal/StationGrid.h"

#include <algorithm>
#include <cmath>

namespace design {
namespace thermal {

namespace {

// The number of positions k * step (k = 0, 1, ...) lying below L; a position
// within rounding of L counts as reaching it.
int positionsBelow(double L, double step)
{
    if (L <= 0 || step <= 0) return 0;
    return int(std::ceil(L / step - 1e-9));
}

} // namespace

StationGrid StationGrid::plan(double Lcyl, double Lc, double Ln, int N)
{
    StationGrid g;
    const double h = (2.0 * Lc - Lcyl + Ln) / N;

    const double l = h > Lcyl / 16.0 ? Lcyl / 16.0 : h;
    const int nCyl = positionsBelow(Lcyl, l);
    for (int k = 0; k < nCyl; ++k) {
        const double x = k * l;
        if (g.chamberQuarter < 0 && x > Lcyl / 4.0) g.chamberQuarter = int(g.stations.size());
        g.stations.push_back({x, k + 1 == nCyl ? Lcyl - x : l});
    }
    g.cylinder = int(g.stations.size());

    const double s = std::min(h / 2.0, (Lc - Lcyl) / 4.0);
    const int nConv = positionsBelow(Lc - Lcyl, s);
    for (int k = 0; k < nConv; ++k) {
        const double x = Lcyl + k * s;
        double dx = s;
        if (k + 1 == nConv) {
            dx = Lc - x;
            if (dx <= 0.1 * s) break;
        }
        g.stations.push_back({x, dx});
    }
    g.convergent = int(g.stations.size()) - g.cylinder;

    // The throat always; no stretch but the exit's reaches beyond the exit,
    // so that a boundary at the exit lies on the exit station.
    const double reach = Ln * (1.0 - 1e-12);
    int nDiv = 0;
    while ((nDiv + 1) * h < reach) ++nDiv;
    if (nDiv == 1 && h < reach) nDiv = 2;
    nDiv = std::max(nDiv, 1);
    for (int k = 0; k < nDiv; ++k) {
        const double t = k * h;
        g.stations.push_back({Lc + t, Ln > t ? std::min(h, Ln - t) : h});
    }
    if (Ln > 0) g.stations.push_back({Lc + Ln, h});
    return g;
}

} // namespace thermal
} // namespace design
