#pragma once

#include "flownet/Element.h"
#include "flownet/Port.h"

#include <memory>
#include <string>
#include <vector>

namespace design {

// Anything that sits in a flow network.
class FlowElement : public Element {
public:
    explicit FlowElement(const std::string& name) : Element(name) {}
    FlowElement(const FlowElement&) = delete;
    FlowElement& operator=(const FlowElement&) = delete;
    virtual ~FlowElement();
};

// A local loss coefficient attached to an element (zeta, dimensionless,
// referred to the element's own flow velocity).
class LocalHydraulicResistance : public FlowElement {
public:
    explicit LocalHydraulicResistance(const std::string& name, double zeta = 0) : FlowElement(name), zeta(zeta) {}
    ~LocalHydraulicResistance() override;

    virtual double getZeta() { return zeta; }
    virtual void setZeta(double z) { zeta = z; }
    bool isInverted() const { return inverted; }
    void invertDirection() { inverted = !inverted; }

private:
    double zeta;
    bool inverted = false;
};

// A sudden change of the flow area: n is the inlet over the outlet area,
// k a factor on the loss. Contraction (area ratio a > 1) follows Idelchik,
// zeta = 0.5 k (1 - 1/a)^0.75; expansion is the Borda-Carnot loss
// k (1 - a)^2, both referred to the velocity in the smaller section.
class SuddenAreaChange : public LocalHydraulicResistance {
public:
    SuddenAreaChange(double n, double k) : LocalHydraulicResistance("SuddenAreaChange"), n(n), k(k) {}
    double getZeta() override;

private:
    double n;
    double k;
};

// An element with one inlet and one outlet mass-flow port. The pressure drop
// is positive when the pressure falls along the flow. The element owns its
// ports and local resistances.
class MassFlowElement : public FlowElement {
public:
    explicit MassFlowElement(const std::string& name);
    ~MassFlowElement() override;

    virtual MassFlowPort* inletPort() { return massFlowPorts[0].get(); }
    virtual MassFlowPort* outletPort() { return massFlowPorts[1].get(); }
    // Both ports get m; a negative m turns both ports round.
    virtual void setMDot(double m);
    virtual double getMDot() { return inletPort()->getMDot(); }
    double getInletMDot() { return inletPort()->getMDot(); }
    double getOutletMDot() { return outletPort()->getMDot(); }
    // Pa; the base element: inlet minus outlet pressure.
    virtual double getDeltaP();
    // The element's power (W), on its inlet power port.
    virtual void setPower(double N) { inPower.setPower(N); }
    virtual double getPower() { return inPower.getPower(); }
    // The pressure drop with how it answers the network solver's relative
    // corrections, Pa: of the mass flow (d dp / d ln mDot) and of the inlet
    // and outlet pressures (p d dp / d p at each port).
    struct Slopes {
        double dp = 0;
        double flow = 0;
        double inlet = 0;
        double outlet = 0;
    };
    // With exact false, the slopes a solve from the first guess iterates
    // with: 2 dp for the flow of every law but a pump's (-dp) and the laws
    // proportional to the inlet pressure (0; they take dp on the inlet).
    // The square-law slope of a fixed drop keeps a flow that no law fixes
    // in the system from any start. With exact true, the law's own
    // derivatives, its density's dependence on pressure included, which
    // converge quadratically from a start near the solution.
    virtual Slopes getDeltaPSlopes(bool exact);
    // Own power plus the net power of every element on the outlet shaft.
    virtual double getNetPower();
    // The outlet takes the inlet's composition.
    virtual void propagateComponent();
    virtual void propagatePower() {}

    // Averages of the inlet and outlet ports.
    double getRho();
    double getMu();

    HeatExchangePort& getInHeatExchangePort() { return inHeat; }
    HeatExchangePort& getOutHeatExchangePort() { return outHeat; }
    PowerTransmissionPort& getInPowerTransmissionPort() { return inPower; }
    PowerTransmissionPort& getOutPowerTransmissionPort() { return outPower; }

    // Takes ownership of r.
    void assignLocalResistance(LocalHydraulicResistance* r) { localResistances.emplace_back(r); }
    unsigned getLocalResistanceSize() const { return static_cast<unsigned>(localResistances.size()); }
    // std::out_of_range outside the list.
    LocalHydraulicResistance* getLocalResistance(unsigned i) const { return localResistances.at(i).get(); }
    // The first of that name, or null.
    LocalHydraulicResistance* getLocalResistance(const std::string& name) const;

protected:
    // The inlet and outlet slopes of s.dp proportional to rho_avg^power,
    // with rhoIn and rhoOut the ports' densities.
    void addDensitySlopes(Slopes& s, double power, double rhoIn, double rhoOut);
    // Sum of the attached loss coefficients.
    double localZeta() const;
    // Replaces the inlet port (a combustor's injector).
    void replaceInletPort(std::unique_ptr<MassFlowPort> port) { massFlowPorts[0] = std::move(port); }

private:
    std::unique_ptr<MassFlowPort> massFlowPorts[2];
    HeatExchangePort inHeat;
    HeatExchangePort outHeat;
    PowerTransmissionPort inPower;
    PowerTransmissionPort outPower;
    std::vector<std::unique_ptr<LocalHydraulicResistance>> localResistances;
};

} // namespace design
