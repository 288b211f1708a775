#include "thermo/nasa9/NASA9Polynomial.h"

#include "runtime/Exception.h"
#include "thermo/Exception.h"
#include "thermo/FixedColumns.h"
#include "thermo/nasa9/IntervalRange.h"

#include <cmath>

namespace thermo {
namespace nasa9 {

namespace {

void read(const std::string& line, std::size_t first, std::size_t last, double& value)
{
    if (!columns::readNumber(line, first, last, value)) throw runtime::Exception(1, "");
}

} // namespace

NASA9Polynomial::NASA9Polynomial() : Polynomial(7, 7, 2) {}

NASA9Polynomial::NASA9Polynomial(const double* values, std::shared_ptr<const void> keeper)
    : Polynomial(7, 7, 2, values, std::move(keeper)), linesRead_(3)
{
}

NASA9Polynomial::NASA9Polynomial(const NASA9Polynomial& other) : Polynomial(other), linesRead_(other.linesRead_) {}

NASA9Polynomial::~NASA9Polynomial() = default;

bool NASA9Polynomial::load(const std::string& line)
{
    bool completed = false;
    switch (linesRead_) {
    case 0: loadLine1(line); break;
    case 1: loadLine2(line); break;
    case 2:
        loadLine3(line);
        completed = true;
        break;
    default: break;
    }
    ++linesRead_;
    return completed;
}

void NASA9Polynomial::loadLine1(const std::string& line)
{
    double t1, t2;
    read(line, 1, 11, t1);
    read(line, 12, 22, t2);
    if (!isPossibleIntervalStart(t1)) throw runtime::Exception(1, "");
    double e[7];
    for (unsigned i = 0; i < 7; ++i) read(line, 24 + 5 * i, 28 + 5 * i, e[i]);
    T1 = t1;
    T2 = t2;
    for (int i = 0; i < 7; ++i) setE(i, e[i]);
}

void NASA9Polynomial::loadLine2(const std::string& line)
{
    double a[5];
    for (unsigned i = 0; i < 5; ++i) read(line, 1 + 16 * i, 16 + 16 * i, a[i]);
    for (int i = 0; i < 5; ++i) setA(i, a[i]);
}

void NASA9Polynomial::loadLine3(const std::string& line)
{
    double a6, a7, b1, b2;
    read(line, 1, 16, a6);
    read(line, 17, 32, a7);
    read(line, 49, 64, b1);
    read(line, 65, 80, b2);
    setA(5, a6);
    setA(6, a7);
    setB(0, b1);
    setB(1, b2);
}

void NASA9Polynomial::checkRange(double T) const
{
    if (!contains(T)) throw Exception(1, "Invalid temperature");
}

double NASA9Polynomial::Cp0_tilde(double T) const
{
    checkRange(T);
    return A[0] / (T * T) + A[1] / T + A[2] + T * (A[3] + T * (A[4] + T * (A[5] + T * A[6])));
}

double NASA9Polynomial::H0_tilde(double T) const
{
    checkRange(T);
    return enthalpyTilde(A[0], A[1], A[2], A[3] / 2, A[4] / 3, A[5] / 4, A[6], B[0], T, std::log(T));
}

double NASA9Polynomial::S0_tilde(double T) const
{
    checkRange(T);
    return -A[0] / (2 * T * T) - A[1] / T + A[2] * std::log(T) +
           T * (A[3] + T * (A[4] / 2 + T * (A[5] / 3 + T * A[6] / 4))) + B[1];
}

double NASA9Polynomial::G0_tilde(double T) const
{
    checkRange(T);
    double lnT = std::log(T);
    return -A[0] / (2 * T * T) + A[1] * (lnT + 1) / T + A[2] * (1 - lnT) -
           T * (A[3] / 2 + T * (A[4] / 6 + T * (A[5] / 12 + T * A[6] / 20))) + B[0] / T - B[1];
}

void NASA9Polynomial::evaluate(const TemperaturePowers& t, StandardState& out) const
{
    const double* a = A;
    const double* b = B;
    out.Cp0_tilde = a[0] * t.invT2 + a[1] * t.invT + a[2] + a[3] * t.T + a[4] * t.T2 + a[5] * t.T3 + a[6] * t.T4;
    out.H0_tilde = -a[0] * t.invT2 + a[1] * t.lnT * t.invT + a[2] + a[3] * t.T / 2 + a[4] * t.T2 / 3 +
                   a[5] * t.T3 / 4 + a[6] * t.T4 / 5 + b[0] * t.invT;
    out.S0_tilde = -a[0] * t.invT2 / 2 - a[1] * t.invT + a[2] * t.lnT + a[3] * t.T + a[4] * t.T2 / 2 +
                   a[5] * t.T3 / 3 + a[6] * t.T4 / 4 + b[1];
    out.G0_tilde = out.H0_tilde - out.S0_tilde;
}

} // namespace nasa9
} // namespace thermo
