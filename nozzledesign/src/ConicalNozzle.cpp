#include "design/ConicalNozzle.h"

#include "Checks.h"

#include <cmath>

namespace design {

ConicalNozzle::ConicalNozzle(std::shared_ptr<const Chamber> chamber) : ProfileNozzle(std::move(chamber)) {}

ConicalNozzle::~ConicalNozzle() = default;

void ConicalNozzle::calcGeometry(double angle, double rnToRt)
{
    checks::angle(angle, "Cone half angle");
    checks::notNegative(rnToRt, "Rn/Rt");
    // In throat radii, x from the throat.
    const double re = exitRadius();
    const double a = angle * checks::degree;
    Profile p;
    const Point n = throatArc(p, rnToRt, a, re);
    p.add(ProfileSegment::line(n.x, n.r, n.x + (re - n.r) / std::tan(a), re));
    profile = p;
    alpha = a;
    RnToRt = rnToRt;
}

double ConicalNozzle::getDivergenceLoss() const
{
    requireProfile();
    return (1 - std::cos(alpha)) / 2;
}

double ConicalNozzle::getRn() const
{
    requireProfile();
    return RnToRt * throatRadius();
}

} // namespace design
