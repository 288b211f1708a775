#pragma once

// The U.S. Standard Atmosphere 1976 by geometric altitude: temperature,
// pressure, density and speed of sound as ratios to their sea-level values,
// and the altitude at which a given ambient pressure occurs.
class StandardAtmosphere {
public:
    StandardAtmosphere() = default;

    // Geometric altitude in m. Above the last layer base (84852 m
    // geopotential) the atmosphere is isothermal.
    void setAltitude(double h);

    double getAltitude() const { return altitude; }
    double getTemperatureRatio() const { return theta; }
    double getPressureRatio() const { return delta; }
    double getDensityRatio() const { return sigma; }

    double getTemperature() const;   // K
    double getPressure() const;      // Pa
    double getDensity() const;       // kg/m3
    double getSpeedOfSound() const;  // m/s

    static double getMaxAltitude() { return 86000.0; }

    // Geometric altitude (m) of the ambient pressure p (Pa), to a relative
    // pressure difference of 1e-4: 0 for sea-level pressure and above, 86000
    // below 0.4 Pa (vacuum included), NaN for a negative or NaN pressure.
    static double getAltitudeForPressure(double p);

    // Layers: base geopotential height (m), base temperature (K), base
    // pressure ratio and temperature lapse rate (K/m).
    static const double htab[8];
    static const double ttab[8];
    static const double ptab[8];
    static const double gtab[8];

private:
    double altitude = 0.0;
    double sigma = 1.0;
    double delta = 1.0;
    double theta = 1.0;
};
