/*
 * Builds a cone-shaped wall from a throat arc and a straight line, then answers loss and radius
 * queries from it. calcGeometry checks its input first and stores profile, angle and radius ratio
 * last, so a failed check leaves the earlier geometry in place. The getters depend on that call,
 * since requireProfile throws while there is no profile.
 */
#include "design/ConicalNozzle.h"

#include "Checks.h"
#include "design/Chamber.h"

#include <cmath>

namespace design {

ConicalNozzle::ConicalNozzle(std::shared_ptr<const Chamber> chamber) : ProfileNozzle(std::move(chamber)) {}

ConicalNozzle::~ConicalNozzle() = default;

void ConicalNozzle::calcGeometry(double angle, double rnToRt)
{
    checks::angle(angle, "Cone half angle");
    checks::notNegative(rnToRt, "Rn/Rt");
    throatRadius(); // the chamber must be sized
    const double eps = getChamber()->getFre();
    // Written as a negation so that NaN is rejected too.
    if (!(eps > 1)) checks::invalid("Nozzle exit area ratio must be above 1 (got " + checks::text(eps) + ")");

    // In throat radii, x from the throat.
    const double a = angle * checks::degree;
    const double re = std::sqrt(eps);
    const double xN = rnToRt * std::sin(a), yN = 1 + rnToRt * (1 - std::cos(a));
    if (!(re > yN))
        checks::invalid("Rn/Rt " + checks::text(rnToRt) + " is too large for the area ratio " + checks::text(eps) +
                        ": the throat arc reaches beyond the exit radius");
    // With 15 degrees, Rn/Rt 0.5 and area ratio 4, the arc ends at (0.129, 1.017), the exit radius
    // is 2 and L is about 3.80.
    const double L = xN + (re - yN) / std::tan(a);

    Profile p;
    // With Rn/Rt of 0 there is no arc, and the line starts at the throat point (0, 1).
    if (rnToRt > 0) p.add(ProfileSegment::arc(0, 1 + rnToRt, rnToRt, -1, 0, xN));
    p.add(ProfileSegment::line(xN, yN, L, re));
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
