#include "thermal/cooling/RegenerativeCooling.h"

#include "math/interpolation/Interpolation.h"
#include "thermal/Nozzle.h"
#include "thermal/NozzleSection.h"
#include "thermal/cooling/Coolant.h"
#include "thermo/Exception.h"
#include "thermo/Mixture.h"
#include "util/LineEnd.h"
#include "util/Log.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace design {
namespace thermal {

namespace {

// Friction of a passage relative to a round duct over its cross-section
// aspect ratio. The point at 20 is Shah and London's fully developed
// rectangular-duct value (fRe 22.48 against 16 at the aspect ratio 1/20);
// 1.5 would be the parallel-plate limit.
const double FORM_X[] = {0.0,      0.0465116, 0.107335, 0.168157, 0.203936, 0.261181, 0.322004, 0.368515,
                         0.42576,  0.490161,  0.565295, 0.644007, 0.729875, 0.805009, 0.898032, 0.966011,
                         1.06261,  1.15921,   1.22004,  1.29517,  1.37388,  1.44186,  1.51342,  1.58497,
                         1.66726,  1.73524,   1.82826,  1.92844,  1.99284,  20.0};
const double FORM_Y[] = {1.4403,   1.39545,  1.33865,  1.28184,  1.25193,  1.21304,  1.16818,  1.14124,
                         1.1113,   1.06942,  1.03647,  1.0065,   0.973538, 0.955515, 0.92851,  0.919454,
                         0.913339, 0.901255, 0.901164, 0.901052, 0.906905, 0.906803, 0.912667, 0.921515,
                         0.927362, 0.936216, 0.945032, 0.959808, 0.971652, 1.4048};

const math::interpolation::Interpolation& formInterpolation()
{
    static const math::interpolation::Interpolation table(sizeof FORM_X / sizeof FORM_X[0], FORM_X, FORM_Y);
    return table;
}

} // namespace

double RegenerativeCooling::formTable(double aspect)
{
    const auto& t = formInterpolation();
    return t.linearInterpolation(std::min(std::max(aspect, t.getMinX()), t.getMaxX()));
}

RegenerativeCooling::RegenerativeCooling(thermo::Mixture* c, double m, bool opposite)
    : WallCooling(0.01), coolant(c ? std::make_unique<thermo::Mixture>(*c) : nullptr), mDot(m),
      oppositeFlow(opposite)
{
}

RegenerativeCooling::RegenerativeCooling(bool opposite) : WallCooling(0.01), oppositeFlow(opposite) {}

RegenerativeCooling::RegenerativeCooling(RegenerativeCooling* o)
    : WallCooling(o), coolant(o->coolant ? std::make_unique<thermo::Mixture>(*o->coolant) : nullptr), mDot(o->mDot),
      oppositeFlow(o->oppositeFlow), input(o->input), output(o->output), hrg(o->hrg), srg(o->srg)
{
}

RegenerativeCooling::~RegenerativeCooling() = default;

double RegenerativeCooling::at(const std::vector<double>& v, int i)
{
    if (i < 0 || std::size_t(i) >= v.size()) throw std::out_of_range("invalid vector<T> subscript");
    return v[std::size_t(i)];
}

void RegenerativeCooling::connectInputTo(RegenerativeCooling* up)
{
    input = up;
    if (up) up->output = this;
}

void RegenerativeCooling::connectOutputTo(RegenerativeCooling* down)
{
    output = down;
    if (down) down->input = this;
}

double RegenerativeCooling::getCoolantInputT()
{
    thermo::Mixture* c = getCoolant();
    if (!c || c->size() == 0) throw thermo::Exception(0, "Cooling segment without coolant");
    return c->_getSpecies(0).getT();
}

double RegenerativeCooling::getCoolantInputP()
{
    thermo::Mixture* c = getCoolant();
    if (!c || c->size() == 0) throw thermo::Exception(0, "Cooling segment without coolant");
    return c->_getSpecies(0).getP();
}

thermo::Mixture* RegenerativeCooling::getCoolant()
{
    if (coolant || !input) return coolant.get();
    thermo::Mixture* upstream = input->getCoolant();
    if (!upstream) return nullptr;
    auto copy = std::make_unique<thermo::Mixture>(*upstream);
    // Before the upstream segment's first march (a design pass sizes the
    // whole chain first) its outlet is not known yet: the coolant is taken
    // as it enters the chain until the march gives the outlet.
    if (input->getNumberOfResults() > 0) {
        copy->setP(input->getCoolantOutputP());
        copy->setTWithoutCheck(input->getCoolantOutputT());
    }
    mDot = input->getMDot();
    coolant = std::move(copy);
    return coolant.get();
}

void RegenerativeCooling::reset()
{
    if (coolant && input) coolant.reset();
}

double RegenerativeCooling::getCoolantOutputT() const
{
    return oppositeFlow ? at(Tc, 0) : at(Tc, int(Tc.size()) - 1);
}

double RegenerativeCooling::getCoolantOutputP() const
{
    return oppositeFlow ? at(Pc, 0) : at(Pc, int(Pc.size()) - 1);
}

double RegenerativeCooling::getPressureDrop() { return getCoolantInputP() - getCoolantOutputP(); }

double RegenerativeCooling::getHeatTransferCoefficient(double de, double area, double wallT, double coolantT,
                                                       double coolantP, double mdot)
{
    using namespace coolant;
    thermo::Mixture* c = getCoolant();
    if (!c || c->size() == 0) throw thermo::Exception(0, "Cooling segment without coolant");
    const double cp = heatCapacity(*c, coolantT, coolantP, Context::COEFFICIENT);
    const double mu = viscosity(*c, coolantT, coolantP, Context::COEFFICIENT);
    const double k = conductivity(*c, coolantT, coolantP);
    const double P = std::pow(cp / mu, 0.4) * std::pow(k, 0.6);
    if (!std::isfinite(P)) {
        util::Log::errorf("THERMO", "Could not get coolant properties at T=%5.3f K, p=%5.3f MPa%s", coolantT,
                          coolantP / 1e6, util::EOL);
        throw thermo::Exception(0, "Could not get coolant properties");
    }
    double K, F;
    correlation(*c, wallT, coolantT, K, F);
    const double R = roughnessFactor(hrg, srg, de, de * mdot / (mu * area));
    return K * F * R * P * std::pow(mdot / area, 0.8) / std::pow(de, 0.2);
}

double RegenerativeCooling::getEvenXi(Nozzle* nozzle, int i1, int i2, double Re)
{
    return getFormCoefficient(nozzle, i1, i2) * coolant::smoothFriction(Re);
}

double RegenerativeCooling::getXi(Nozzle* nozzle, int i1, int i2, double Re, double de)
{
    return getXi(getFormCoefficient(nozzle, i1, i2), Re, de);
}

double RegenerativeCooling::getXi(double form, double Re, double de) const
{
    return form * (hrg > 0 ? coolant::roughFriction(hrg, de, Re) : coolant::smoothFriction(Re));
}

double RegenerativeCooling::getFrictionDrop(const Passage& p, double mdot, double rho, double mu) const
{
    const double w = (mdot / p.count) / (p.area * rho);
    const double Re = w * p.de * rho / mu;
    return getDeltaP(getXi(p.form, Re, p.de), p.length, rho, w, p.de);
}

double RegenerativeCooling::getDeltaP(double xi, double length, double rho, double w, double de)
{
    return xi * length * rho * w * w / (2.0 * de);
}

RegenerativeCooling::Span RegenerativeCooling::span(Nozzle* nozzle, int i, int j)
{
    const NozzleSection* si = nozzle->getSection(i);
    const NozzleSection* sj = nozzle->getSection(j);
    return {(si->getTheta() + sj->getTheta()) / 2.0, std::fabs(si->getX() - sj->getX())};
}

RegenerativeCooling::Stretch RegenerativeCooling::stretch(Nozzle* nozzle, int i, int j)
{
    return {span(nozzle, i, j), (getEquivalentDiameter(nozzle, i) + getEquivalentDiameter(nozzle, j)) / 2.0,
            (getFlowArea(nozzle, i) + getFlowArea(nozzle, j)) / 2.0};
}

} // namespace thermal
} // namespace design
