#include "thermo/Polynomial.h"

#include "thermo/Constants.h"

#include <algorithm>

namespace thermo {

Polynomial::Polynomial(unsigned ne_, unsigned na_, unsigned nb_) : ne(ne_), na(na_), nb(nb_)
{
    allocate();
    std::fill(E, E + ne + na + nb, 0.0);
}

Polynomial::Polynomial(const Polynomial& other) : T1(other.T1), T2(other.T2), ne(other.ne), na(other.na), nb(other.nb)
{
    allocate();
    std::copy(other.E, other.E + ne + na + nb, E);
}

Polynomial::~Polynomial() = default;

void Polynomial::allocate()
{
    unsigned n = ne + na + nb;
    double* data = local_;
    if (n > LOCAL) {
        heap_.reset(new double[n]);
        data = heap_.get();
    }
    E = data;
    A = E + ne;
    B = A + na;
}

double Polynomial::Cp0(double T) const { return Cp0_tilde(T) * constants::R; }

double Polynomial::H0(double T) const { return H0_tilde(T) * constants::R * T; }

double Polynomial::S0(double T) const { return S0_tilde(T) * constants::R; }

double Polynomial::G0(double T) const { return G0_tilde(T) * constants::R * T; }

} // namespace thermo
