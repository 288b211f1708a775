/*
 * Keeps a product's amount, temperature and reduced thermodynamic values (G and H over RT, S and
 * Cp over R) as stored fields, and builds two kinds of product on them. setT evaluates the species
 * and stores the results; the getters without a temperature only scale what is stored, so they
 * answer for the last setT. TransitionProduct blends two phases into one product across a
 * temperature band and passes amount and temperature down to them. QuasiProduct answers with
 * averages over merged products, weighted by their amounts.
 */
#include "reaction/Product.h"

#include "math/matrix/Matrix.h"
#include "thermo/Constants.h"
#include "thermo/Exception.h"
#include "util/String.h"

#include <algorithm>
#include <cmath>

namespace reaction {

std::string transitName(const std::string& phaseName)
{
    // The last ')' and the last '(' before it, as the pattern "(.*)\(.*\)"
    // would take them; plain search, as every problem with two phases of one
    // substance names one.
    const std::size_t close = phaseName.rfind(')');
    // A ')' in first place can have no '(' before it, and close - 1 would then wrap round to npos
    // in the next search.
    if (close == std::string::npos || close == 0) return phaseName;
    const std::size_t open = phaseName.rfind('(', close - 1);
    if (open == std::string::npos) return phaseName;
    // "X(a)" becomes "X(transit)"; text after the last ')' is kept, and a name without such a pair
    // comes back unchanged.
    return phaseName.substr(0, open) + "(transit)" + phaseName.substr(close + 1);
}

using thermo::constants::R;
using F = ProductField;

// Product.

Product::Product(const thermo::Species& s) : thermo::Species(s) {}

// The values are read through get and the coefficients copied into a vector of the copy's own, so
// the copy does not depend on storage p was bound to. The exclusion mark is not inherited.
Product::Product(const Product& p) : thermo::Species(p), aSize_(p.aSize_)
{
    for (std::size_t f = 0; f < F::COUNT; ++f) own_[f] = p.get(f);
    own_[F::EXCLUDED] = 0;
    if (p.a_) {
        ownA_ = std::make_unique<math::matrix::ColumnVector>(aSize_);
        std::copy(p.a_, p.a_ + aSize_, ownA_->data());
        a_ = ownA_->data();
    }
}

Product::~Product() = default;

// Any vector owned so far is freed and a is only pointed to, so it must outlive the product or the
// next bind. Values already held are not carried into the slot here.
void Product::bind(double* slot, std::size_t stride, const double* a, std::size_t aSize)
{
    slot_ = slot;
    stride_ = stride;
    ownA_.reset();
    a_ = a;
    aSize_ = aSize;
}

// Takes ownership of v; null leaves the product without coefficients and with size 0.
void Product::assignA(math::matrix::ColumnVector* v)
{
    ownA_.reset(v);
    a_ = v ? v->data() : nullptr;
    aSize_ = v ? v->size() : 0;
}

void Product::setN(double n, double lnN)
{
    at(F::N) = n;
    at(F::LN_N) = lnN;
}

// An amount of zero stores 0 as its logarithm instead of minus infinity, so a stored 0 can mean n
// = 1 or n = 0; look at n to tell them apart.
void Product::setN(double n) { setN(n, n != 0 ? std::log(n) : 0.0); }

void Product::store(double T, const thermo::StandardState& s)
{
    at(F::T) = T;
    at(F::G_TILDE) = s.G0_tilde;
    at(F::H_TILDE) = s.H0_tilde;
    at(F::S_TILDE) = s.S0_tilde;
    at(F::CP_TILDE) = s.Cp0_tilde;
}

void Product::setT(double T)
{
    at(F::T) = T;
    thermo::StandardState s;
    evaluate(T, s);
    store(T, s);
}

// Each value from the stored ones, never through another overridable value.
double Product::T() const { return get(F::T); }
double Product::G0() const { return R * get(F::T) * get(F::G_TILDE); }
double Product::G0_tilde() const { return get(F::G_TILDE); }
double Product::H0() const { return R * get(F::T) * get(F::H_TILDE); }
double Product::H0_tilde() const { return get(F::H_TILDE); }
double Product::U0() const { return R * get(F::T) * Product::U0_tilde(); }
// For an ideal gas pV/(RT) is 1, which separates U from H; a condensed phase's pV is neglected.
// Cv0_tilde takes 1 off Cp in the same way.
double Product::U0_tilde() const { return get(F::H_TILDE) - (isCondensed() ? 0.0 : 1.0); }
double Product::S0() const { return R * get(F::S_TILDE); }
double Product::S0_tilde() const { return get(F::S_TILDE); }
double Product::Cp0() const { return R * get(F::CP_TILDE); }
double Product::Cp0_tilde() const { return get(F::CP_TILDE); }
double Product::Cv0() const { return R * Product::Cv0_tilde(); }
double Product::Cv0_tilde() const { return get(F::CP_TILDE) - (isCondensed() ? 0.0 : 1.0); }

// TransitionProduct.

namespace {

double clampInto(const Product& phase, double T)
{
    return std::min(std::max(T, phase.getMinimalT()), phase.getMaximalT());
}

} // namespace

TransitionProduct::TransitionProduct(const thermo::Species& s, double T1, double T2) : Product(s), T1_(T1), T2_(T2)
{
    at(F::SHARE) = 0.5;
}

TransitionProduct::~TransitionProduct()
{
    if (ownsPhases_) {
        delete first_;
        delete second_;
    }
}

// From here on the destructor deletes both phases, the first one included. Meant to be called
// once: another call would multiply id_ again and lose the earlier second phase undeleted.
void TransitionProduct::setSecondPhase(Product* p)
{
    second_ = p;
    ownsPhases_ = true;
    id_ *= 10000;
    name_ = transitName(name_);
}

// A bound that is not positive counts as open on that side.
void TransitionProduct::checkRange(double T) const
{
    if ((T1_ > 0 && T < T1_) || (T2_ > 0 && T > T2_)) throw thermo::Exception(1, "Invalid temperature");
}

double TransitionProduct::getFirstPhaseT() const { return clampInto(*first_, T()); }
double TransitionProduct::getSecondPhaseT() const { return second_ ? clampInto(*second_, T()) : T(); }
// Without a second phase the first carries the whole amount, whatever share is stored.
double TransitionProduct::getFirstPhaseN() const { return second_ ? getW1() * n() : n(); }
double TransitionProduct::getSecondPhaseN() const { return getW2() * n(); }

Product* TransitionProduct::updateFirstPhase()
{
    first_->setN(getFirstPhaseN());
    first_->setT(getFirstPhaseT());
    return first_;
}

Product* TransitionProduct::updateSecondPhase()
{
    if (!second_) return nullptr;
    second_->setN(getSecondPhaseN());
    second_->setT(getSecondPhaseT());
    return second_;
}

// Works from T alone and leaves the stored fields untouched. With a second phase T2_ must lie
// above T1_, since the band's width divides.
thermo::StandardState TransitionProduct::stateAt(double T) const
{
    checkRange(T);
    const thermo::TemperaturePowers t(T);
    thermo::StandardState a;
    first_->evaluateExtrapolated(t, a);
    if (!second_) return a;
    thermo::StandardState b;
    second_->evaluateExtrapolated(t, b);
    // G = w1 G1 + (1 - w1) G2 with both phases at T itself, so that the
    // vapour over the band is the one over the stable phase wherever the
    // phases' own data hold, and S, H and Cp follow from G: the latent heat
    // is taken up across the band, not at one temperature.
    const double w = shareAt(T), dw = -1.0 / (T2_ - T1_);
    thermo::StandardState out;
    out.G0_tilde = w * a.G0_tilde + (1.0 - w) * b.G0_tilde;
    // S = -dG/dT also differentiates the share, which gives the dw term; Cp = T dS/dT picks that
    // term up twice, hence the 2 below. For a 10 K band at T = 1000, dw is -0.1, and a reduced
    // entropy 1 lower in the first phase adds 2 * -0.1 * 1000 * -1 = 200 to Cp0_tilde.
    out.S0_tilde = w * a.S0_tilde + (1.0 - w) * b.S0_tilde - dw * T * (a.G0_tilde - b.G0_tilde);
    out.H0_tilde = out.G0_tilde + out.S0_tilde;
    out.Cp0_tilde = w * a.Cp0_tilde + (1.0 - w) * b.Cp0_tilde + 2.0 * dw * T * (a.S0_tilde - b.S0_tilde);
    return out;
}

// Each of these getters computes the blend anew at the T given and throws outside the band. Cv
// equals Cp and U equals H because the blend is treated as condensed.
double TransitionProduct::Cp0(double T) const { return R * stateAt(T).Cp0_tilde; }
double TransitionProduct::Cp0_tilde(double T) const { return stateAt(T).Cp0_tilde; }
double TransitionProduct::Cv0(double T) const { return Cp0(T); }
double TransitionProduct::Cv0_tilde(double T) const { return Cp0_tilde(T); }
double TransitionProduct::H0(double T) const { return R * T * stateAt(T).H0_tilde; }
double TransitionProduct::H0_tilde(double T) const { return stateAt(T).H0_tilde; }
double TransitionProduct::U0(double T) const { return H0(T); }
double TransitionProduct::U0_tilde(double T) const { return H0_tilde(T); }
double TransitionProduct::S0(double T) const { return R * stateAt(T).S0_tilde; }
double TransitionProduct::S0_tilde(double T) const { return stateAt(T).S0_tilde; }
double TransitionProduct::G0(double T) const { return R * T * stateAt(T).G0_tilde; }
double TransitionProduct::G0_tilde(double T) const { return stateAt(T).G0_tilde; }

double TransitionProduct::getT(double T) const
{
    double taken;
    if (!findT(T, taken)) throw thermo::Exception(1, "Invalid temperature");
    return taken;
}

// With both bounds set the band is closed at both ends, and taken is T even when the answer is
// false; otherwise the first phase decides.
bool TransitionProduct::findT(double T, double& taken) const
{
    if (T1_ > 0 && T2_ > 0) {
        taken = T;
        return T1_ <= T && T <= T2_;
    }
    return first_->findT(T, taken);
}

double TransitionProduct::getMinimalT() const { return T1_ > 0 ? T1_ : first_->getMinimalT(); }

double TransitionProduct::getMaximalT() const { return T2_ > 0 ? T2_ : first_->getMaximalT(); }

// Tells which bounds are set: 99 without a lower one, even if there is an upper; 100 with both;
// 101 with the lower only.
int TransitionProduct::getCondensed() const
{
    if (T1_ == 0) return 99;
    return T2_ != 0 ? 100 : 101;
}

void TransitionProduct::setT(double T)
{
    // Computed before anything is written, so a T outside the band throws with the stored values
    // and both phases unchanged.
    const thermo::StandardState blended = stateAt(T);
    if (second_) at(F::SHARE) = shareAt(T);
    // The phases keep their own values at T pulled into their ranges: they
    // report the amounts of each phase.
    first_->setT(clampInto(*first_, T));
    if (second_) second_->setT(clampInto(*second_, T));
    store(T, blended);
}

// QuasiProduct.

QuasiProduct::QuasiProduct(const Product& first) : Product(first), nTotal_(first.n()) {}

QuasiProduct::~QuasiProduct() = default;

// The pointer is kept but never deleted here, so p must outlive this product. Its amount enters
// nTotal_ now and is not followed later: set amounts before merging.
void QuasiProduct::addMergedProduct(Product* p)
{
    merged_.push_back(p);
    nTotal_ += p->n();
}

void QuasiProduct::setT(double T)
{
    Product::setT(T);
    for (Product* p : merged_) p->setT(T);
}

// The product's own value comes in as a number because calling value on this object would reach
// the override and recurse. With 2 mol at 10 and a merged 1 mol at 40 the mean is (20 + 40) / 3 =
// 20. The total amount must not be zero.
double QuasiProduct::mean(double own, double (Product::*value)() const) const
{
    double sum = own * n();
    for (const Product* p : merged_) sum += (p->*value)() * p->n();
    return sum / nTotal_;
}

double QuasiProduct::G0() const { return mean(Product::G0(), &Product::G0); }
double QuasiProduct::G0_tilde() const { return mean(Product::G0_tilde(), &Product::G0_tilde); }
double QuasiProduct::H0() const { return mean(Product::H0(), &Product::H0); }
double QuasiProduct::H0_tilde() const { return mean(Product::H0_tilde(), &Product::H0_tilde); }
double QuasiProduct::S0() const { return mean(Product::S0(), &Product::S0); }
double QuasiProduct::S0_tilde() const { return mean(Product::S0_tilde(), &Product::S0_tilde); }
double QuasiProduct::Cp0() const { return mean(Product::Cp0(), &Product::Cp0); }
double QuasiProduct::Cp0_tilde() const { return mean(Product::Cp0_tilde(), &Product::Cp0_tilde); }

} // namespace reaction
