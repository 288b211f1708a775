#pragma once

#include "thermo/Polynomial.h"

#include <memory>
#include <string>

namespace thermo {
class DatabaseCache;
namespace nasa9 {

// H0/(R T) of one interval at T, with ln T given: the one formula of
// NASA9Polynomial::H0_tilde, for a caller that takes many species at the
// same temperature and forms ln T once and the coefficients' quotients
// a4/2, a5/3, a6/4 (here a3h, a4t, a5q) once per interval.
inline double enthalpyTilde(double a0, double a1, double a2, double a3h, double a4t, double a5q, double a6, double b1,
                            double T, double lnT)
{
    return -a0 / (T * T) + a1 * lnT / T + a2 + T * (a3h + T * (a4t + T * (a5q + T * a6 / 5))) + b1 / T;
}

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
