#include "flownet/Port.h"

#include "flownet/Element.h"
#include "flownet/Exception.h"
#include "flownet/FlowElement.h"
#include "thermo/Mixture.h"

#include <algorithm>

namespace design {

std::atomic<std::uint32_t> Port::portsId{0};

Port::Port(TYPE type, FlowElement* owner, DIRECTION direction)
    : id(++portsId), type(type), direction(direction), owner(owner)
{
}

Port::~Port() = default;

void Port::setBoundaryConditions(BoundaryConditions* bc)
{
    if (bc != boundaryConditions.get()) boundaryConditions.reset(bc);
}

bool Port::isConnected(const Port* p) const { return std::find(connected.begin(), connected.end(), p) != connected.end(); }

void Port::connect(Port* other)
{
    if (!other) return;
    if (other->type != type) throw Exception(5);
    if (other == this || isConnected(other)) return;
    connected.push_back(other);
    other->connect(this);
    const std::vector<Port*> snapshot = connected;
    for (Port* p : snapshot) p->connect(other);
}

void Port::disconnect()
{
    for (Port* p : connected) {
        auto& list = p->connected;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    connected.clear();
}

Port* Port::getConnectedMinId(bool self)
{
    Port* best = self ? this : nullptr;
    for (Port* p : connected)
        if (!best || p->owner->getId() < best->owner->getId()) best = p;
    return best;
}

MassFlowPort::MassFlowPort(FlowElement* owner, DIRECTION direction)
    : Port(MASS_FLOW, owner, direction), fluid(std::make_shared<Fluid>())
{
}

MassFlowPort::~MassFlowPort() = default;

double MassFlowPort::getConnectedMDot() const
{
    double s = getDirection() == INLET ? -mDot : mDot;
    for (int i = 0; i < connectedSize(); ++i) s += static_cast<MassFlowPort*>(getConnected(i))->getMDot();
    return s;
}

void MassFlowPort::addMixture(thermo::Mixture* m, double share, bool assign)
{
    fluid->addMixture(m, share);
    if (assign) fluid->checkFractions(p);
    assigned = assign;
}

void MassFlowPort::resetComponent()
{
    if (!assigned) fluid->reset();
}

double MixerPort::getT() { return getFluid()->getT(); }
void MixerPort::checkFractions() { getFluid()->checkFractions(getP()); }
double MixerPort::getRho() { return getFluid()->getRho(); }
double MixerPort::getMu() { return getFluid()->getMu(); }

void InjectorPort::checkFractions()
{
    auto m = getFluid()->getMixture();
    if (!m) return;
    // Normalised: a junction with several consumers hands each a part.
    m->checkFractions(true);
    m->setP(getP());
}

BoundaryConditions::~BoundaryConditions() = default;
MassFlowBoundaryConditions::~MassFlowBoundaryConditions() = default;

} // namespace design
