#pragma once

namespace design {
namespace cycle {

// A source of turbine drive gas: its mass flow (kg/s), pressure (Pa),
// temperature (K), specific gas constant (J/(kg K)), ratio of specific heats
// and mass fraction of condensed products.
class AbstractGasGenerator {
public:
    AbstractGasGenerator() = default;
    AbstractGasGenerator(const AbstractGasGenerator&) = delete;
    AbstractGasGenerator& operator=(const AbstractGasGenerator&) = delete;

    virtual ~AbstractGasGenerator() = default;
    virtual double getMdot() = 0;
    virtual double getP() = 0;
    virtual double getT() = 0;
    virtual double getR_spec() = 0;
    virtual double getGamma() = 0;
    virtual double getZ() { return 0.0; }
};

} // namespace cycle
} // namespace design
