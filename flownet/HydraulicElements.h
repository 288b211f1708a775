#pragma once

#include "flownet/FlowElement.h"

#include <memory>
#include <string>

namespace thermo {
class Mixture;
}

namespace design {

// A fixed pressure drop dp, Pa (a valve at a set opening, a filter).
class FixedPressureDrop : public MassFlowElement {
public:
    FixedPressureDrop(const std::string& name, double dp) : MassFlowElement(name), dp(dp) {}
    double getDeltaP() override { return dp; }
    // Exact: the drop answers neither flow nor pressure.
    Slopes getDeltaPSlopes(bool exact) override;
    void setDeltaP(double value) { dp = value; }

private:
    double dp;
};

// Outlet pressure = upstream pressure / ratio.
class FixedPressureRatio : public MassFlowElement {
public:
    FixedPressureRatio(const std::string& name, double ratio) : MassFlowElement(name), ratio(ratio) {}
    double getDeltaP() override;
    // Proportional to the upstream pressure (while the flow runs forward),
    // independent of the flow.
    Slopes getDeltaPSlopes(bool exact) override;
    double getRatio() const { return ratio; }

private:
    double ratio;
};

// A round tube of length L, diameter d and wall roughness ks (m) with its
// friction law (see frictionFactor) and attached local losses. Its slopes
// are the square law's in either mode: the friction factor follows the
// fluid's viscosity, which the network iteration does not differentiate.
class Tube : public MassFlowElement {
public:
    Tube(const std::string& name, double L, double d, double ks);
    double getDeltaP() override;
    virtual double getZeta();
    virtual double getL() const { return L; }
    virtual double getD() const { return d; }
    virtual double getA() const { return A; }
    virtual double getKs() const { return ks; }
    // d |mDot_in| / (mu_avg A).
    virtual double getRe();
    // Flow velocity, m/s.
    double getW() { return getMDot() / (getRho() * A); }

private:
    double L;
    double d;
    double A;
    double laminarFactor = 1.0;
    double ks;
};

// A lumped line: flow area areaFactor x A0 and loss coefficient
// 0.05 x lengthFactor plus the attached local losses.
class Tube2 : public MassFlowElement {
public:
    Tube2(const std::string& name, double lengthFactor, double areaFactor, double A0)
        : MassFlowElement(name), lengthFactor(lengthFactor), areaFactor(areaFactor), A0(A0)
    {
    }
    double getDeltaP() override;
    // Exact: the square of the flow over the density.
    Slopes getDeltaPSlopes(bool exact) override;
    virtual double getZeta();
    virtual double getA();
    double getW() { return getMDot() / (getRho() * getA()); }
    // A0 is taken only when positive.
    void set(double lengthFactor, double areaFactor, double A0);
    void setA0(double value) { A0 = value; }
    double getLengthFactor() const { return lengthFactor; }
    double getAreaFactor() const { return areaFactor; }
    double getA0() const { return A0; }

private:
    double lengthFactor;
    double areaFactor;
    double A0;
};

// An injector with design pressure drop dp (Pa) and discharge coefficient mu.
// A liquid flows through the orifice area found by setA; a gas keeps the
// design drop whatever its flow.
class Injector : public Tube2 {
public:
    Injector(const std::string& name, double dp, double mu) : Tube2(name, 0, 0, 0), dp(dp), mu(mu) {}
    double getDeltaP() override;
    Slopes getDeltaPSlopes(bool exact) override;
    double getZeta() override { return 1.0; }
    // Effective area mu x orifice area, m^2 (a gas inlet sizes it first at
    // the present flow).
    double getA() override;
    // Sizes the orifice for mDot (kg/s) of m at the drop dp (a positive dp
    // replaces the design drop).
    void setA(thermo::Mixture* m, double mDot, double dp);
    double getDesignDeltaP() const { return dp; }
    double getMu() const { return mu; }
    double getOrificeA() const { return A; }

private:
    double dp;
    double A = 0;
    double mu;
};

// Flow that leaves the feed system at one place and re-enters at another: an
// inlet element whose outlet port fixes the flow leaving and an outlet
// element whose inlet port fixes the same flow re-entering. The two sit in
// different chains; the bypass owns them until the chains take them over
// (releaseInletElement, releaseOutletElement).
class Bypass : public MassFlowElement {
public:
    Bypass(const std::string& name, double mDot);
    Bypass(const std::string& name, double mDot, double lengthFactor, double areaFactor, double zeta);
    ~Bypass() override;

    MassFlowPort* inletPort() override { return in->inletPort(); }
    MassFlowPort* outletPort() override { return out->outletPort(); }
    // Both boundary conditions; no port or direction changes.
    void setMDot(double m) override;
    double getMDot() override;
    double getDeltaP() override { return in->getDeltaP() + out->getDeltaP(); }
    void propagateComponent() override;

    MassFlowElement* inletElement() const { return in; }
    MassFlowElement* outletElement() const { return out; }
    // e takes over the present inlet element's outlet condition and its
    // place; the present one is deleted when the bypass still owns it.
    void resetInletElement(MassFlowElement* e);
    std::unique_ptr<MassFlowElement> releaseInletElement() { return std::move(ownedIn); }
    std::unique_ptr<MassFlowElement> releaseOutletElement() { return std::move(ownedOut); }

private:
    void attachConditions(double mDot);

    std::unique_ptr<MassFlowElement> ownedIn;
    std::unique_ptr<MassFlowElement> ownedOut;
    MassFlowElement* in;
    MassFlowElement* out;
};

} // namespace design
