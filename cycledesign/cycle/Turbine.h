#pragma once

#include "cycledesign/cycle/AbstractGasGenerator.h"

#include <memory>

namespace design {
namespace cycle {

// A turbine driven by a gas source (a gas generator, an expander's coolant
// or the exhaust of an upstream turbine), with its pressure ratio pi (inlet
// over outlet pressure) and efficiency eta. As a source itself it passes on
// the flow, the outlet pressure p0 / pi and the isentropic outlet
// temperature T0 (1 / pi)^((gamma - 1) / gamma) (efficiency not applied),
// and the source's gas constant, gamma and condensed fraction.
//
// Power. With e = (1 - gamma) / gamma and z the condensed mass fraction,
//     N = (1 - (1 / pi)^e) (1 - z / 2) mdot eta R T0 / e
//       = gamma / (gamma - 1) R T0 (pi^((gamma - 1) / gamma) - 1) mdot eta (1 - z / 2).
// The bracket is pi^((gamma-1)/gamma) - 1, not 1 - pi^(-(gamma-1)/gamma):
// with the inlet temperature it overstates the isentropic turbine work by
// the factor pi^((gamma-1)/gamma). The cycle balances are built on this
// bracket, and it is kept as it is.
//
// The turbine owns its source only when told so. Asking a turbine without a
// source for anything but its ratio and efficiency is a thermo::Exception
// (code 0), and so is a pressure ratio below 1 for its power or one not
// above 0 as a source.
class Turbine : public AbstractGasGenerator {
public:
    static double defaultPi;
    static double defaultEta;

    Turbine() = default;
    Turbine(AbstractGasGenerator* source, double pi, double eta, bool owns);
    ~Turbine() override;

    bool hasGasGenerator() const { return source != nullptr; }
    AbstractGasGenerator& getGasGenerator() const;
    // Replaces the source, releasing a source it owned before (unless it is
    // the new one).
    void setGasGenerator(AbstractGasGenerator* source, bool owns);
    double getPi() const { return pi; }
    void setPi(double v) { pi = v; }
    double getEta() const { return eta; }
    void setEta(double v) { eta = v; }

    // Turbine power, W.
    double getN();

    double getMdot() override;
    double getP() override;
    double getT() override;
    double getR_spec() override;
    double getGamma() override;
    double getZ() override;

protected:
    // Releases an owned source; no source afterwards.
    void clear();

private:
    double ratio() const;

    AbstractGasGenerator* source = nullptr;
    std::unique_ptr<AbstractGasGenerator> owned;
    double pi = 0;
    double eta = 0.75;
};

} // namespace cycle
} // namespace design
