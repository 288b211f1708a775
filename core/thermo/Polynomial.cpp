#include "thermo/Polynomial.h"

#include "thermo/Constants.h"

#include <algorithm>

namespace thermo {

Polynomial::Polynomial(unsigned ne_, unsigned na_, unsigned nb_)
    : own_(new double[ne_ + na_ + nb_]()), ne(ne_), na(na_), nb(nb_)
{
    point(own_.get());
}

Polynomial::Polynomial(unsigned ne_, unsigned na_, unsigned nb_, const double* values, std::shared_ptr<const void> keeper)
    : keeper_(std::move(keeper)), ne(ne_), na(na_), nb(nb_)
{
    point(values);
}

Polynomial::Polynomial(const Polynomial& other)
    : T1(other.T1), T2(other.T2), keeper_(other.keeper_), ne(other.ne), na(other.na), nb(other.nb)
{
    if (other.own_) {
        own_.reset(new double[ne + na + nb]);
        std::copy(other.E, other.E + ne + na + nb, own_.get());
        point(own_.get());
    } else {
        point(other.E);
    }
}

Polynomial::~Polynomial() = default;

void Polynomial::point(const double* values)
{
    E = values;
    A = E + ne;
    B = A + na;
}

double* Polynomial::writable()
{
    if (!own_) {
        own_.reset(new double[ne + na + nb]);
        std::copy(E, E + ne + na + nb, own_.get());
        point(own_.get());
        keeper_.reset();
    }
    return own_.get();
}

double Polynomial::Cp0(double T) const { return Cp0_tilde(T) * constants::R; }

double Polynomial::H0(double T) const { return H0_tilde(T) * constants::R * T; }

double Polynomial::S0(double T) const { return S0_tilde(T) * constants::R; }

double Polynomial::G0(double T) const { return G0_tilde(T) * constants::R * T; }

} // namespace thermo
