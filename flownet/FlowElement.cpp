#include "flownet/FlowElement.h"

#include "flownet/Fluid.h"

#include <cmath>

namespace design {

FlowElement::~FlowElement() = default;
LocalHydraulicResistance::~LocalHydraulicResistance() = default;

double SuddenAreaChange::getZeta()
{
    const double a = isInverted() ? 1.0 / n : n;
    if (a > 1) return 0.5 * k * std::pow(1.0 - 1.0 / a, 0.75);
    return k * (1.0 - a) * (1.0 - a);
}

MassFlowElement::MassFlowElement(const std::string& name)
    : FlowElement(name),
      massFlowPorts{std::make_unique<MixerPort>(this, Port::INLET), std::make_unique<MixerPort>(this, Port::OUTLET)},
      inHeat(this, Port::INLET, 0),
      outHeat(this, Port::INLET, 0),
      inPower(this, Port::INLET, 0),
      outPower(this, Port::INLET, 0)
{
}

MassFlowElement::~MassFlowElement() = default;

void MassFlowElement::setMDot(double m)
{
    MassFlowPort* in = inletPort();
    MassFlowPort* out = outletPort();
    in->setMDot(m);
    out->setMDot(m);
    if (m < 0) {
        in->invertDirection();
        out->invertDirection();
    }
}

double MassFlowElement::getDeltaP() { return inletPort()->getP() - outletPort()->getP(); }

MassFlowElement::Slopes MassFlowElement::getDeltaPSlopes(bool)
{
    // The base law, inlet minus outlet pressure, has no derivative that
    // would give its row a meaning: it keeps the square-law slope.
    Slopes s;
    s.dp = getDeltaP();
    s.flow = 2.0 * s.dp;
    return s;
}

namespace {

// p d rho / d p of the fluid at a port of density rho (0 where the port has
// no density, as a combustor's injector, or no positive pressure). Liquid
// tables are linear in pressure within a cell; a gas gives rho itself.
double densityPressureSlope(MassFlowPort* port, double rho)
{
    const double p = port->getP();
    if (rho == 0 || !(p > 0)) return 0;
    thermo::Mixture* m = port->getFluid()->getMixture().get();
    if (!m) return 0;
    constexpr double step = 1e-6;
    return (Fluid::getRho(m, 0, p * (1.0 + step)) - rho) / step;
}

} // namespace

void MassFlowElement::addDensitySlopes(Slopes& s, double power, double rhoIn, double rhoOut)
{
    const double sum = rhoIn + rhoOut;
    if (sum == 0 || s.dp == 0) return;
    const double k = power * s.dp / sum;
    s.inlet += k * densityPressureSlope(inletPort(), rhoIn);
    s.outlet += k * densityPressureSlope(outletPort(), rhoOut);
}

double MassFlowElement::getNetPower()
{
    double N = getPower();
    for (int i = 0; i < outPower.connectedSize(); ++i)
        if (auto* e = dynamic_cast<MassFlowElement*>(outPower.getConnected(i)->getOwner())) N += e->getNetPower();
    return N;
}

void MassFlowElement::propagateComponent()
{
    MassFlowPort* in = inletPort();
    MassFlowPort* out = outletPort();
    in->checkFractions();
    out->addFluid(in->getFluid().get(), 1.0);
    out->checkFractions();
}

double MassFlowElement::getRho() { return 0.5 * (inletPort()->getRho() + outletPort()->getRho()); }

double MassFlowElement::getMu() { return 0.5 * (inletPort()->getMu() + outletPort()->getMu()); }

LocalHydraulicResistance* MassFlowElement::getLocalResistance(const std::string& name) const
{
    for (const auto& r : localResistances)
        if (r->getName() == name) return r.get();
    return nullptr;
}

double MassFlowElement::localZeta() const
{
    double z = 0;
    for (const auto& r : localResistances) z += r->getZeta();
    return z;
}

} // namespace design
