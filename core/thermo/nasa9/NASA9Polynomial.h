#pragma once

#include "thermo/Polynomial.h"

#include <memory>
#include <string>

namespace thermo {
class DatabaseCache;
namespace nasa9 {

// One temperature interval of NASA's 9-coefficient form: coefficients a1..a7
// of Cp0/R = a1/T^2 + a2/T + a3 + a4 T + a5 T^2 + a6 T^3 + a7 T^4 and the
// integration constants b1 (enthalpy) and b2 (entropy). Read from three file
// lines (bounds and exponents; a1..a5; a6, a7, b1, b2).
class NASA9Polynomial : public Polynomial {
public:
    NASA9Polynomial();
    // A complete interval reading its 16 values (exponents, coefficients,
    // constants) in place; `keeper` keeps them alive.
    NASA9Polynomial(const double* values, std::shared_ptr<const void> keeper);
    NASA9Polynomial(const NASA9Polynomial& other);
    ~NASA9Polynomial() override;

    static NASA9Polynomial* create() { return new NASA9Polynomial(); }

    // Reads the next of the three lines; runtime::Exception code 1 when a
    // field is not a number or T1 is not in (0, 20000].
    bool load(const std::string& line) override;
    bool isCompleted() const override { return linesRead_ >= 3; }
    Polynomial* getCopy() const override { return new NASA9Polynomial(*this); }
    double Cp0_tilde(double T) const override;
    double H0_tilde(double T) const override;
    double S0_tilde(double T) const override;
    double G0_tilde(double T) const override;
    void evaluate(const TemperaturePowers& t, StandardState& out) const override;

    // Lines read so far (0 to 3).
    int size() const { return linesRead_; }

protected:
    void loadLine1(const std::string& line);
    void loadLine2(const std::string& line);
    void loadLine3(const std::string& line);

private:
    friend class thermo::DatabaseCache;

    void checkRange(double T) const;

    int linesRead_ = 0;
};

} // namespace nasa9
} // namespace thermo
