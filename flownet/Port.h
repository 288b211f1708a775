#pragma once

#include "flownet/Fluid.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace thermo {
class Mixture;
}

namespace design {

class FlowElement;
class BoundaryConditions;

// The place where a flow element meets the rest of a network. Connected ports
// form a junction: connecting is symmetric and transitive, so every port of a
// junction lists every other one.
//
// A port is an identity: it is neither copied nor assigned. It owns its
// boundary conditions; its owner and its connections are borrowed. A port
// being destroyed does not touch its peers (the other side of a junction may
// already be gone when a cycle rebuilds a subsystem); whoever destroys one
// side of a live junction calls disconnect() first.
class Port {
public:
    enum TYPE { MASS_FLOW = 0, POWER = 1, HEAT = 2 };
    enum DIRECTION { INLET = 0, OUTLET = 1 };

    Port(TYPE type, FlowElement* owner, DIRECTION direction);
    Port(const Port&) = delete;
    Port& operator=(const Port&) = delete;
    virtual ~Port();

    std::uint32_t getId() const { return id; }
    TYPE getType() const { return type; }
    DIRECTION getDirection() const { return direction; }
    FlowElement* getOwner() const { return owner; }
    bool operator==(const Port& other) const { return id == other.id; }
    bool operator==(const Port* other) const { return other && id == other->id; }

    virtual void invertDirection() { direction = direction == OUTLET ? INLET : OUTLET; }

    // Takes ownership of bc (null removes the present conditions).
    void setBoundaryConditions(BoundaryConditions* bc);
    BoundaryConditions* getBoundaryConditions() const { return boundaryConditions.get(); }

    // Joins the two junctions; code 5 when the kinds differ (nothing changes).
    void connect(Port* other);
    // Leaves the junction: every peer forgets this port and this port forgets
    // its peers.
    void disconnect();
    bool isConnected() const { return !connected.empty(); }
    bool isConnected(const Port* p) const;
    int connectedSize() const { return static_cast<int>(connected.size()); }
    Port* getConnected(int i) const { return connected.at(static_cast<std::size_t>(i)); }
    // The connected port (and this one first, with self) whose owner has the
    // smallest element identifier; null without candidates.
    Port* getConnectedMinId(bool self);

    // Identifiers come from an atomic counter (ports are built on several
    // threads at once); the first port gets 1.
    static std::atomic<std::uint32_t> portsId;

private:
    std::uint32_t id;
    TYPE type;
    DIRECTION direction;
    FlowElement* owner;
    std::vector<Port*> connected;
    std::unique_ptr<BoundaryConditions> boundaryConditions;
};

// A port that carries mass flow (kg/s), static pressure (Pa) and a fluid.
class MassFlowPort : public Port {
public:
    MassFlowPort(FlowElement* owner, DIRECTION direction);
    ~MassFlowPort() override;

    void setMDot(double m) { mDot = m; }
    void addMDot(double dm) { mDot += dm; }
    double getMDot() const { return mDot; }
    void setP(double value) { p = value; }
    double getP() const { return p; }
    // The junction balance seen from this port: its own flow (negated for an
    // inlet) plus the flows of every connected port.
    double getConnectedMDot() const;

    std::shared_ptr<Fluid> getFluid() const { return fluid; }
    void addFluid(Fluid* f, double share) { fluid->addFluid(f, share); }
    // With assign, the composition is then settled at the port's pressure and
    // survives resetComponent().
    void addMixture(thermo::Mixture* m, double share, bool assign);
    void resetComponent();
    bool isAssigned() const { return assigned; }

    virtual double getT() = 0;
    virtual void checkFractions() = 0;
    virtual double getRho() = 0;
    virtual double getMu() = 0;

private:
    bool assigned = false;
    std::shared_ptr<Fluid> fluid;
    double mDot = 0;
    double p = 0;
};

// The ordinary inlet and outlet of an element: the fluid's own properties.
class MixerPort : public MassFlowPort {
public:
    using MassFlowPort::MassFlowPort;
    double getT() override;
    void checkFractions() override;
    double getRho() override;
    double getMu() override;
};

// The inlet of a combustor: the injected reactants have no meaningful
// temperature, density or viscosity (all 0); their fractions are normalised
// without a mixing temperature.
class InjectorPort : public MassFlowPort {
public:
    explicit InjectorPort(FlowElement* owner) : MassFlowPort(owner, INLET) {}
    double getT() override { return 0; }
    void checkFractions() override;
    double getRho() override { return 0; }
    double getMu() override { return 0; }
};

class HeatExchangePort : public Port {
public:
    HeatExchangePort(FlowElement* owner, DIRECTION direction, double heat)
        : Port(HEAT, owner, direction), heat(heat)
    {
    }
    double getHeat() const { return heat; }
    void setHeat(double q) { heat = q; }

private:
    double heat;
};

// Shaft power, W, between turbines and the pumps they drive.
class PowerTransmissionPort : public Port {
public:
    PowerTransmissionPort(FlowElement* owner, DIRECTION direction, double power)
        : Port(POWER, owner, direction), power(power)
    {
    }
    void invertDirection() override {}
    void setPower(double N) { power = N; }
    double getPower() const { return power; }

private:
    double power;
};

class BoundaryConditions {
public:
    virtual ~BoundaryConditions();
};

// A fixed mass flow (kg/s), a fixed pressure (Pa), or both; a quantity that is
// not set holds 0.
class MassFlowBoundaryConditions : public BoundaryConditions {
public:
    MassFlowBoundaryConditions(double mDot, double p) : mDotSet(true), mDot(mDot), pSet(true), p(p) {}
    // value is the mass flow when isMDot, the pressure when isP.
    MassFlowBoundaryConditions(double value, bool isMDot, bool isP)
        : mDotSet(isMDot), mDot(isMDot ? value : 0), pSet(isP), p(isP ? value : 0)
    {
    }
    explicit MassFlowBoundaryConditions(const MassFlowBoundaryConditions* other) : MassFlowBoundaryConditions(*other)
    {
    }
    ~MassFlowBoundaryConditions() override;

    bool isMDotSet() const { return mDotSet; }
    double getMDot() const { return mDot; }
    void setMDot(double m)
    {
        mDot = m;
        mDotSet = true;
    }
    bool isPSet() const { return pSet; }
    double getP() const { return p; }
    void setP(double value)
    {
        p = value;
        pSet = true;
    }
    void removeP()
    {
        p = 0;
        pSet = false;
    }

private:
    MassFlowBoundaryConditions(const MassFlowBoundaryConditions&) = default;

    bool mDotSet;
    double mDot;
    bool pSet;
    double p;
};

// The mass-flow boundary conditions of a port, or null.
inline MassFlowBoundaryConditions* massFlowConditions(const Port* p)
{
    return dynamic_cast<MassFlowBoundaryConditions*>(p->getBoundaryConditions());
}

} // namespace design
