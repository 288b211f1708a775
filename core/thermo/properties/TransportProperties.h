#pragma once

#include <memory>
#include <string>
#include <vector>

namespace thermo {
namespace properties {

// One NASA transport coefficient set over [T1, T2]:
// ln(value) = A ln T + B/T + C/T^2 + D.
class TransportPropertiesCoefficients {
public:
    TransportPropertiesCoefficients() = default;
    // Reads a coefficient line of the transport file (see load).
    explicit TransportPropertiesCoefficients(const std::string& line);
    TransportPropertiesCoefficients(const TransportPropertiesCoefficients&) = default;
    TransportPropertiesCoefficients& operator=(const TransportPropertiesCoefficients&) = default;
    virtual ~TransportPropertiesCoefficients();

    // Reads T1 (columns 3-11), T2 (12-20), A, B, C, D (15 columns each from
    // 21); runtime::Exception code 1 when a field is not a number or T1 is
    // not in (0, 20000].
    bool load(const std::string& line);

    bool contains(double T) const { return T1 <= T && T <= T2; }
    // Code 1 outside [T1, T2].
    double getLogValue(double T) const;
    double getValue(double T) const;

    double getT1() const { return T1; }
    double getMinT() const { return T1; }
    double getT2() const { return T2; }
    double getMaxT() const { return T2; }
    double getA() const { return A; }
    double getB() const { return B; }
    double getC() const { return C; }
    double getD() const { return D; }
    void setT1(double v) { T1 = v; }
    void setT2(double v) { T2 = v; }
    void setA(double v) { A = v; }
    void setB(double v) { B = v; }
    void setC(double v) { C = v; }
    void setD(double v) { D = v; }

private:
    double T1 = 0, T2 = 0, A = 0, B = 0, C = 0, D = 0;
};

// The viscosity and thermal conductivity sets of one species, or of one pair
// of species, in file order. Values are in the file's units: micropoise and
// microwatts per cm and K.
class TransportProperties {
public:
    TransportProperties() = default;
    TransportProperties(const TransportProperties& other);
    TransportProperties& operator=(const TransportProperties&) = delete;
    ~TransportProperties();

    // Take ownership.
    void addV(TransportPropertiesCoefficients* c) { V.emplace_back(c); }
    void addC(TransportPropertiesCoefficients* c) { C.emplace_back(c); }

    bool hasV() const { return !V.empty(); }
    bool hasC() const { return !C.empty(); }
    std::size_t sizeV() const { return V.size(); }
    std::size_t sizeC() const { return C.size(); }
    const TransportPropertiesCoefficients& getVSet(std::size_t i) const { return *V[i]; }
    const TransportPropertiesCoefficients& getCSet(std::size_t i) const { return *C[i]; }

    // Value of the first set holding T; 0 when there is no set; code 1 when
    // no set holds T.
    double getV(double T) const { return value(V, T); }
    double getC(double T) const { return value(C, T); }

private:
    using Sets = std::vector<std::unique_ptr<TransportPropertiesCoefficients>>;
    static double value(const Sets& sets, double T);

    Sets V;
    Sets C;
};

} // namespace properties
} // namespace thermo
