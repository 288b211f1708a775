#pragma once

#include "thermo/Constants.h"
#include "thermo/Mixture.h"

namespace thermo {

// An ideal-gas mixture with a temperature and a pressure of its own.
class GasMixture : public Mixture {
public:
    GasMixture(double T, double p, _Species::FractionType t);
    GasMixture(const GasMixture& other) = default;
    GasMixture& operator=(const GasMixture& other) = default;
    ~GasMixture() override;

    void assignT(double T) { T_ = T; }
    void assignP(double p) { p_ = p; }

    // Ideal-gas density, kg/m^3.
    double rho() { return getMm() * p_ / (constants::R * T_); }
    double getRho() override { return rho(); }
    // Specific gas constant, J/(kg K).
    double R() { return constants::R / getMm(); }
    // Molar heat capacities at the mixture's temperature, J/(mol K).
    double Cp0();
    double Cv0() { return Cp0() - constants::R; }
    // Ratio of the heat capacities.
    double k();
    // Speed of sound, m/s.
    double a();

    using Mixture::checkFractions;
    // The fraction check; code 7 when a component is condensed.
    void checkFractions();

private:
    double T_;
    double p_;
};

} // namespace thermo
