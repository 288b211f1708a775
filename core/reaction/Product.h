#pragma once

#include "thermo/Species.h"
#include "thermo/StandardState.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace math {
namespace matrix {
class ColumnVector;
}
} // namespace math

namespace reaction {

// The name of a band product made from a phase's name: its last
// parenthesised part becomes "(transit)" ("AL2O3(a)" -> "AL2O3(transit)");
// a name without one is kept.
std::string transitName(const std::string& phaseName);

class ReactingMixture;

// The per-product values that change during an equilibrium computation, in
// the order a product's storage holds them. A product made on its own keeps
// them in itself; a product of a reacting mixture reads and writes the
// mixture's flat arrays (one array per value, indexed by candidate), so that
// the Newton iteration works on contiguous data and a copy of a mixture is
// one block copy.
struct ProductField {
    enum : std::size_t {
        N = 0,      // amount, mol per mole of reactants
        LN_N,       // its natural logarithm
        T,          // temperature of the cached values, K
        G_TILDE,    // G0 / (R T)
        H_TILDE,    // H0 / (R T)
        S_TILDE,    // S0 / R
        CP_TILDE,   // Cp0 / R
        SHARE,      // share of the first phase of a band product
        EXCLUDED,   // 1 when excluded
        COUNT
    };
};

// One candidate species of an equilibrium: a copy of a database species with
// its amount, the logarithm of the amount, its atoms of each relevant element
// and its standard-state functions cached at one temperature.
//
// The cached molar values are formed from the dimensionless ones on reading
// (H0 = R T H0_tilde and so on); U0 and Cv0 follow from H0 and Cp0 (minus R T
// and R for a gas). The functions taking T are the species' own.
class Product : public thermo::Species {
public:
    explicit Product(const thermo::Species& s);
    // A product of its own: the copy holds its values and coefficients itself
    // and is never excluded.
    Product(const Product& p);
    Product& operator=(const Product&) = delete;
    ~Product() override;

    using thermo::Species::Cp0;
    using thermo::Species::Cp0_tilde;
    using thermo::Species::Cv0;
    using thermo::Species::Cv0_tilde;
    using thermo::Species::G0;
    using thermo::Species::G0_tilde;
    using thermo::Species::H0;
    using thermo::Species::H0_tilde;
    using thermo::Species::S0;
    using thermo::Species::S0_tilde;
    using thermo::Species::U0;
    using thermo::Species::U0_tilde;

    // Both values as given.
    virtual void setN(double n, double lnN);
    // ln n = log(n), or 0 for n = 0.
    virtual void setN(double n);
    // Caches the functions at T; thermo::Exception code 1 where the species
    // has no data (T is stored, the values before stay).
    virtual void setT(double T);
    virtual double T() const;
    virtual double G0() const;
    virtual double G0_tilde() const;
    virtual double H0() const;
    virtual double H0_tilde() const;
    virtual double U0() const;
    virtual double U0_tilde() const;
    virtual double S0() const;
    virtual double S0_tilde() const;
    virtual double Cp0() const;
    virtual double Cp0_tilde() const;
    virtual double Cv0() const;
    virtual double Cv0_tilde() const;

    // Takes ownership of the coefficient vector.
    void assignA(math::matrix::ColumnVector* v);
    // Atoms of relevant element i; no range check.
    double a(std::size_t i) const { return a_[i]; }
    std::size_t aSize() const { return aSize_; }
    double n() const { return get(ProductField::N); }
    double ln_n() const { return get(ProductField::LN_N); }
    bool isExcluded() const { return get(ProductField::EXCLUDED) != 0; }
    void exclude(bool e) { at(ProductField::EXCLUDED) = e ? 1 : 0; }

protected:
    double get(std::size_t f) const { return slot_[f * stride_]; }
    double& at(std::size_t f) { return slot_[f * stride_]; }
    void store(double T, const thermo::StandardState& s);

private:
    friend class ReactingMixture;
    // Makes the product read and write a reacting mixture's arrays.
    void bind(double* slot, std::size_t stride, const double* a, std::size_t aSize);

    double own_[ProductField::COUNT] = {};
    double* slot_ = own_;
    std::size_t stride_ = 1;
    std::unique_ptr<math::matrix::ColumnVector> ownA_;
    const double* a_ = nullptr;
    std::size_t aSize_ = 0;
};

// A substance with two condensed phases of one formula among the candidates
// stands in the equilibrium as three products: the low-temperature phase
// below a band around the transition temperature, the high-temperature phase
// above it, and a band product that blends the two linearly across the band
// (share w1 of the first phase, 1 at T1 and 0 at T2).
//
//   kind          T1       T2       second phase  getCondensed()
//   low phase     0        Tt - d   none          99
//   band          Tt - d   Tt + d   set           100
//   high phase    Tt + d   0        none          101
//
// A temperature outside [T1, T2] (a bound of 0 is none) is refused with
// thermo::Exception code 1. The band blends the phases' Gibbs energies, each
// phase evaluated at T itself (its data carried on a little past the
// transition), and takes S, H and Cp from that blend; the functions that take
// T use the shares of that T.
class TransitionProduct : public Product {
public:
    TransitionProduct(const thermo::Species& s, double T1, double T2);
    ~TransitionProduct() override;

    void setFirstPhase(Product* p) { first_ = p; }
    // Makes this the band product: the id becomes id x 10000, the name
    // "X(...)" becomes "X(transit)", and this product owns both phases.
    void setSecondPhase(Product* p);
    Product* getFirstPhase() const { return first_; }
    Product* getSecondPhase() const { return second_; }
    double getT1() const { return T1_; }
    double getT2() const { return T2_; }
    double getW1() const { return second_ ? get(ProductField::SHARE) : 1.0; }
    double getW2() const { return second_ ? 1.0 - get(ProductField::SHARE) : 0.0; }

    // The product's T pulled into each phase's range.
    double getFirstPhaseT() const;
    double getSecondPhaseT() const;
    double getFirstPhaseN() const;
    double getSecondPhaseN() const;
    // Hand the product's amount and temperature to a phase; the phase (null
    // for a missing second phase).
    Product* updateFirstPhase();
    Product* updateSecondPhase();

    double getT(double T) const override;
    bool findT(double T, double& taken) const override;
    double getMinimalT() const override;
    double getMaximalT() const override;
    double Cp0(double T) const override;
    double Cp0_tilde(double T) const override;
    double Cv0(double T) const override;
    double Cv0_tilde(double T) const override;
    double H0(double T) const override;
    double H0_tilde(double T) const override;
    double U0(double T) const override;
    double U0_tilde(double T) const override;
    double S0(double T) const override;
    double S0_tilde(double T) const override;
    double G0(double T) const override;
    double G0_tilde(double T) const override;
    bool isCondensed() const override { return true; }
    int getCondensed() const override;
    // Range check, shares, both phases at T, and the blend cached here.
    void setT(double T) override;

    using Product::Cp0;
    using Product::Cp0_tilde;
    using Product::Cv0;
    using Product::Cv0_tilde;
    using Product::G0;
    using Product::G0_tilde;
    using Product::H0;
    using Product::H0_tilde;
    using Product::S0;
    using Product::S0_tilde;
    using Product::U0;
    using Product::U0_tilde;

private:
    friend class ReactingMixture;

    void checkRange(double T) const;
    double shareAt(double T) const { return (T2_ - T) / (T2_ - T1_); }
    // The product's standard state at T: the phase's own, or the band's
    // blend (range checked).
    thermo::StandardState stateAt(double T) const;

    double T1_;
    double T2_;
    Product* first_ = nullptr;
    Product* second_ = nullptr;
    bool ownsPhases_ = false;
};

// A group of condensed products of one formula taken as one: a copy of the
// first, whose cached G0, H0, S0 and Cp0 (and their dimensionless forms) are
// the amount-weighted means over the group. The other members stay owned by
// their reacting mixture.
class QuasiProduct : public Product {
public:
    explicit QuasiProduct(const Product& first);
    ~QuasiProduct() override;

    void addMergedProduct(Product* p);
    double getNTotal() const { return nTotal_; }
    const std::vector<Product*>& getMergedProducts() const { return merged_; }

    void setT(double T) override;
    double G0() const override;
    double G0_tilde() const override;
    double H0() const override;
    double H0_tilde() const override;
    double S0() const override;
    double S0_tilde() const override;
    double Cp0() const override;
    double Cp0_tilde() const override;

    using Product::Cp0;
    using Product::Cp0_tilde;
    using Product::G0;
    using Product::G0_tilde;
    using Product::H0;
    using Product::H0_tilde;
    using Product::S0;
    using Product::S0_tilde;

private:
    // (own x own n + the members' values x their n) / nTotal.
    double mean(double own, double (Product::*value)() const) const;

    double nTotal_;
    std::vector<Product*> merged_;
};

} // namespace reaction
