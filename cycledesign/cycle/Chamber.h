#pragma once

namespace design {

class Nozzle;

namespace cycle {

// The chamber side of a cycle: the pressure drops (Pa) between the pumps and
// the combustion chamber of the sized nozzle (borrowed), by propellant:
// injector, cooling jacket and feed duct. The constructor takes the exported
// defaults.
class Chamber {
public:
    static double defaultDpOxidizerInjector;
    static double defaultDpFuelInjector;
    static double defaultDpOxidizerJacket;
    static double defaultDpFuelJacket;
    static double defaultDpOxidizerDuct;
    static double defaultDpFuelDuct;

    explicit Chamber(const design::Nozzle* nozzle);
    Chamber(const Chamber&) = delete;
    Chamber& operator=(const Chamber&) = delete;

    virtual ~Chamber();
    virtual double getOxidizerInjectorPressureDrop() const { return dpOxidizerInjector; }
    virtual double getFuelInjectorPressureDrop() const { return dpFuelInjector; }
    virtual double getOxidizerCoolingJacketPressureDrop() const { return dpOxidizerJacket; }
    virtual double getFuelCoolingJacketPressureDrop() const { return dpFuelJacket; }
    virtual double getOxidizerDuctPressureDrop() const { return dpOxidizerDuct; }
    virtual double getFuelDuctPressureDrop() const { return dpFuelDuct; }

    void setOxidizerInjectorPressureDrop(double dp) { dpOxidizerInjector = dp; }
    void setFuelInjectorPressureDrop(double dp) { dpFuelInjector = dp; }
    void setOxidizerCoolingJacketPressureDrop(double dp) { dpOxidizerJacket = dp; }
    void setFuelCoolingJacketPressureDrop(double dp) { dpFuelJacket = dp; }
    void setOxidizerDuctPressureDrop(double dp) { dpOxidizerDuct = dp; }
    void setFuelDuctPressureDrop(double dp) { dpFuelDuct = dp; }

    const design::Nozzle& getNozzle() const { return *nozzle; }

private:
    const design::Nozzle* nozzle;
    double dpOxidizerInjector;
    double dpFuelInjector;
    double dpOxidizerJacket;
    double dpFuelJacket;
    double dpOxidizerDuct;
    double dpFuelDuct;
};

} // namespace cycle
} // namespace design
