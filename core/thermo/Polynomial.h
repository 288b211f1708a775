#pragma once

#include "thermo/StandardState.h"

#include <memory>
#include <string>

namespace thermo {

// One temperature interval [T1, T2] of a species' standard-state functions:
// exponents, coefficients and integration constants. T2 = 0 marks a species
// known at the single temperature T1. The concrete form reads its lines from
// a file and evaluates the functions.
//
// The values (exponents, then coefficients, then constants) are either the
// polynomial's own or read in place from storage it shares, such as the
// database cache mapped from disk: a program then starts without copying
// them. A setter first gives a sharing polynomial its own copy.
class Polynomial {
public:
    Polynomial(unsigned ne, unsigned na, unsigned nb);
    // Reads its ne + na + nb values from `values`, which `keeper` keeps
    // alive and unchanged.
    Polynomial(unsigned ne, unsigned na, unsigned nb, const double* values, std::shared_ptr<const void> keeper);
    Polynomial(const Polynomial& other);
    Polynomial& operator=(const Polynomial&) = delete;
    virtual ~Polynomial();

    // Consumes the next line of the interval's record; true when it completed
    // the interval.
    virtual bool load(const std::string& line) = 0;
    virtual bool isCompleted() const = 0;
    // A copy of the same kind, owned by the caller.
    virtual Polynomial* getCopy() const = 0;
    // Dimensionless functions: Cp0/R, H0/(R T), S0/R, G0/(R T). Outside
    // [T1, T2] they throw thermo::Exception code 1.
    virtual double Cp0_tilde(double T) const = 0;
    virtual double H0_tilde(double T) const = 0;
    virtual double S0_tilde(double T) const = 0;
    virtual double G0_tilde(double T) const = 0;
    // The four functions at once from precomputed powers, without a range
    // check and without allocating: the caller has chosen this interval.
    virtual void evaluate(const TemperaturePowers& t, StandardState& out) const = 0;

    bool contains(double T) const { return T1 <= T && T <= T2; }

    double getT1() const { return T1; }
    double getMinT() const { return T1; }
    void setT1(double T) { T1 = T; }
    double getT2() const { return T2; }
    double getMaxT() const { return T2; }
    void setT2(double T) { T2 = T; }
    unsigned getNe() const { return ne; }
    unsigned getNa() const { return na; }
    unsigned getNb() const { return nb; }
    double getE(int i) const { return E[i]; }
    double getA(int i) const { return A[i]; }
    double getB(int i) const { return B[i]; }
    void setE(int i, double v) { writable()[i] = v; }
    void setA(int i, double v) { writable()[ne + i] = v; }
    void setB(int i, double v) { writable()[ne + na + i] = v; }

    // Molar functions: J/(mol K) for Cp0 and S0, J/mol for H0 and G0.
    double Cp0(double T) const;
    double H0(double T) const;
    double S0(double T) const;
    double G0(double T) const;

protected:
    double T1 = 0;
    double T2 = 0;
    const double* E;
    const double* A;
    const double* B;

private:
    // The values to change: the polynomial's own (copied first when shared).
    double* writable();
    void point(const double* values);

    std::unique_ptr<double[]> own_;
    std::shared_ptr<const void> keeper_;

protected:
    // Last, so that a derived class's first member fills the padding.
    const unsigned ne, na, nb;
};

} // namespace thermo
