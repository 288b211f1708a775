/*
 * Sets up an equilibrium problem for the solver and lists the products it holds. Constructors
 * supply the ReactingMixture and a start temperature; the setters turn an assigned state into
 * type_, a pressure or volume, a target and the logarithms derived from them. setP and setV each
 * zero the other's value, and later tests tell the two kinds of problem apart by which one is
 * positive. Pressure or volume therefore has to be set before an entropy target. Changes to the
 * product set drop the stored sums and the warm start.
 */
#include "reaction/Equilibrium.h"

#include "reaction/NewtonWorkspace.h"
#include "reaction/ThreadShelf.h"
#include "thermo/Constants.h"
#include "thermo/Mixture.h"
#include "thermo/Propellant.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>

namespace reaction {

using thermo::constants::R;

// Construction.

Equilibrium::Equilibrium(std::unique_ptr<ReactingMixture> mixture, PROCESS_TYPE type, double H, double U)
    : type_(type), mixture_(std::move(mixture)), H_(H), U_(U)
{
    // Goes through setT so that lnT_ and RT_ match T_ from the start; their initial values are 0.
    setT(START_T);
}

Equilibrium::Equilibrium(thermo::Propellant& p) : Equilibrium(p, true, false) {}

Equilibrium::Equilibrium(thermo::Propellant& p, bool multiphase, bool ions)
    : Equilibrium(std::make_unique<ReactingMixture>(p, multiphase, ions), PH, p.H(), p.U())
{
}

Equilibrium::Equilibrium(thermo::Mixture& m) : Equilibrium(m, true, false) {}

// The type is p-T, but p_ stays 0 until a setter assigns a pressure.
Equilibrium::Equilibrium(thermo::Mixture& m, bool multiphase, bool ions)
    : Equilibrium(std::make_unique<ReactingMixture>(m, multiphase, ions), PT, m.H(), m.U())
{
}

Equilibrium::Equilibrium(ReactingMixture& r) : Equilibrium(std::make_unique<ReactingMixture>(r, true, true), PT, 0, 0)
{
}

// Results and the converged, solved and stored flags are not copied, so the copy counts as
// unsolved even when it starts warm. It gets its own mixture and no workspace, and shares neither
// with the source.
Equilibrium::Equilibrium(const Equilibrium& e)
    : maxCycles_(e.maxCycles_),
      tolerance_(e.tolerance_),
      type_(e.type_),
      mixture_(std::make_unique<ReactingMixture>(*e.mixture_, true, true)),
      p_(e.p_),
      v_(e.v_),
      relativeTolerance_(e.relativeTolerance_),
      warm_(e.warm_),
      smallGasesFirst_(e.smallGasesFirst_)
{
    // The target the process needs, per mole of reactants (a solved source
    // holds its results per mole of products).
    if (type_ == PH) H_ = e.solved_ ? e.targetH_ : e.H_;
    if (type_ == PS || type_ == VS) S_ = e.solved_ ? e.targetS_ : e.S_;
    if (type_ == VU) U_ = e.solved_ ? e.targetU_ : e.U_;
    // ln of the pressure in bar: 7e6 Pa gives ln 70, about 4.25. A volume problem has p_ = 0 and
    // takes 0 instead of the logarithm of zero.
    pi_p_ = p_ > 0 ? std::log(p_ / 100000.0) : 0.0;
    if (e.warm_) {
        n_ = e.n_;
        lnn_ = e.lnn_;
    }
    // An assigned temperature is copied even from a cold source; elsewhere a cold source's
    // temperature is only a start value and gives way to START_T. The call also rebuilds
    // lambda_v_, which is not copied above.
    setT(e.warm_ || type_ == PT || type_ == VT ? e.T_ : START_T);
}

namespace {

// Newton workspaces of equilibria that ended on this thread: an analysis
// makes several equilibria one after another. A workspace holds only storage
// that each solve writes before it reads it, so it carries nothing from one
// problem to the next.
using WorkspaceShelf = ThreadShelf<NewtonWorkspace, 4>;

} // namespace

Equilibrium::~Equilibrium()
{
    if (work_) WorkspaceShelf::keep(std::move(work_));
}

NewtonWorkspace& Equilibrium::workspace()
{
    // Storage is found on first use: the one already held, then one from the shelf, then a new
    // one.
    if (!work_) work_ = WorkspaceShelf::take();
    if (!work_) work_ = std::make_unique<NewtonWorkspace>();
    return *work_;
}

// The process.

void Equilibrium::clearTargets()
{
    H_ = Hspec_ = S_ = Sspec_ = U_ = Uspec_ = 0;
    // With solved_ false, getAssignedH() and its siblings read H_, S_ and U_ again instead of the
    // targets of the last solve. warm_ is left alone, so a converged solution can still start the
    // next one.
    solved_ = false;
}

void Equilibrium::setP(double p)
{
    p_ = p;
    v_ = 0;
    lambda_v_ = 0;
    // p must be positive; zero would give minus infinity here.
    pi_p_ = std::log(p / 100000.0);
}

void Equilibrium::updateLambdaV()
{
    // ln of the pressure in bar that one mole of ideal gas per mole of reactants would have at T_
    // and v_. With 0.025 kg/mol, 0.1 m^3/kg and 3600 K that is about 120 bar, so 4.79.
    lambda_v_ = v_ > 0 ? std::log(R * T_ / (mixture_->table().reactantMm() * v_ * 100000.0)) : 0.0;
}

void Equilibrium::setV(double v)
{
    v_ = v;
    p_ = 0;
    pi_p_ = 0;
    updateLambdaV();
}

void Equilibrium::setT(double T)
{
    T_ = T;
    lnT_ = std::log(T);
    RT_ = R * T;
    // lambda_v_ depends on the temperature too, so a volume problem must refresh it after T_ has
    // changed.
    if (v_ > 0) updateLambdaV();
}

void Equilibrium::adjustT(double T)
{
    if (T <= T_) return;
    T_ = T;
    if (v_ > 0) updateLambdaV();
}

void Equilibrium::setH(double H)
{
    // Has to come first, since it zeroes H_ as well.
    clearTargets();
    H_ = H;
    type_ = PH;
}

void Equilibrium::setHspec(double h) { setH(mixture_->table().reactantMm() * h); }

void Equilibrium::setS(double S)
{
    clearTargets();
    S_ = S;
    // Reads p_ to choose the process: after setP it is positive and gives PS, after setV it is 0
    // and gives VS.
    type_ = p_ > 0 ? PS : VS;
}

void Equilibrium::setSspec(double s) { setS(mixture_->table().reactantMm() * s); }

void Equilibrium::setU(double U)
{
    clearTargets();
    U_ = U;
    type_ = VU;
}

void Equilibrium::setUspec(double u) { setU(mixture_->table().reactantMm() * u); }

void Equilibrium::setPT(double p, double T)
{
    setP(p);
    setT(T);
    type_ = PT;
}

void Equilibrium::setPH(double p, double H)
{
    setP(p);
    setH(H);
}

void Equilibrium::setPHspec(double p, double h)
{
    setP(p);
    setHspec(h);
}

void Equilibrium::setPS(double p, double S)
{
    setP(p);
    setS(S);
}

void Equilibrium::setPSspec(double p, double s)
{
    setP(p);
    setSspec(s);
}

void Equilibrium::setVT(double v, double T)
{
    // lambda_v_ needs both values; setV computes it last, from the temperature just set.
    setT(T);
    setV(v);
    type_ = VT;
}

void Equilibrium::setVU(double v, double U)
{
    setV(v);
    setU(U);
}

void Equilibrium::setVUspec(double v, double u)
{
    setV(v);
    setUspec(u);
}

void Equilibrium::setVS(double v, double S)
{
    setV(v);
    setS(S);
}

void Equilibrium::setVSspec(double v, double s)
{
    setV(v);
    setSspec(s);
}

void Equilibrium::setRelativeTolerance(double f) { relativeTolerance_ = std::fabs(f); }

void Equilibrium::removeIons()
{
    productsChange();
    mixture_->removeIons();
    // The held amounts belong to the old product set, so the next solve must not start from them.
    warm_ = false;
}

void Equilibrium::setSpecies(const std::vector<std::string>& included, const std::vector<std::string>& omitted)
{
    productsChange();
    mixture_->setSpecies(included, omitted);
    warm_ = false;
}

// Queries of a result.

Product* Equilibrium::getCondensedSpecies(std::size_t i)
{
    // The caller may change the product it is handed.
    productsChange();
    const std::size_t first = mixture_->getFirstCondensed();
    // Condensed products follow the gases: with 40 products and the first condensed one at 38, i =
    // 1 gives product 39 and i = 2 gives null.
    if (first + i >= mixture_->size()) return nullptr;
    return mixture_->product(first + i);
}

void Equilibrium::getCondensedSpecies(std::vector<const thermo::Species*>* out)
{
    if (!out) return;
    out->clear();
    for (std::size_t j = mixture_->getFirstCondensed(); j < mixture_->size(); ++j) out->push_back(mixture_->product(j));
}

int Equilibrium::getNumberOfCondensedSpecies() const
{
    return static_cast<int>(mixture_->size() - mixture_->getFirstCondensed());
}

bool Equilibrium::hasCondensedPhase() const { return mixture_->getFirstCondensed() < mixture_->size(); }

void Equilibrium::getAllSpecies(std::vector<const thermo::Species*>* out, double minN)
{
    if (!out) return;
    out->clear();
    for (std::size_t j = 0; j < mixture_->size(); ++j) {
        // The limit is inclusive, so minN = 0 also lists products whose amount is exactly zero.
        if (mixture_->n(j) >= minN) out->push_back(mixture_->product(j));
    }
}

void Equilibrium::getAllSpeciesNames(std::vector<std::string>* out, double minN) const
{
    if (!out) return;
    out->clear();
    for (std::size_t j = 0; j < mixture_->size(); ++j) {
        if (mixture_->n(j) >= minN) out->push_back(mixture_->getName(j));
    }
}

void Equilibrium::getDifference(const std::vector<const thermo::Species*>* a,
                                const std::vector<const thermo::Species*>* b,
                                std::vector<const thermo::Species*>* out)
{
    if (!out) return;
    // A null `from` adds nothing; a null `in` matches nothing, so all of `from` is appended.
    auto missing = [out](const std::vector<const thermo::Species*>* from, const std::vector<const thermo::Species*>* in) {
        if (!from) return;
        for (const thermo::Species* s : *from) {
            // Compares ids, not pointers, so lists taken from two different mixtures can match:
            // ids 1, 2 against 2, 3 append 1, then 3.
            const bool found = in && std::any_of(in->begin(), in->end(),
                                                 [s](const thermo::Species* t) { return t->getType() == s->getType(); });
            if (!found) out->push_back(s);
        }
    };
    missing(a, b);
    missing(b, a);
}

ReactingMixture* Equilibrium::copyReactingMixture(bool keepCondensed, bool keepIons) const
{
    return new ReactingMixture(*mixture_, keepCondensed, keepIons);
}

} // namespace reaction
