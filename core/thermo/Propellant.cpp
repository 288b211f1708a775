#include "thermo/Propellant.h"
#include "thermo/LogChannel.h"

#include "runtime/Exception.h"
#include "thermo/ComponentState.h"
#include "thermo/Constants.h"
#include "thermo/Exception.h"
#include "thermo/Species.h"
#include "thermo/SpeciesLookup.h"
#include "util/LineEnd.h"
#include "util/Log.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace thermo {

namespace {

// The temperature a component takes when none is given: the record
// temperature of a condensed species known at one temperature, else the
// species' temperature at 298.15 K, or its reference temperature.
double defaultComponentT(const Species* s)
{
    if (s->getIntervalSize() == 1 && s->isCondensed()) return s->getT0();
    try {
        return s->getT(constants::T0);
    } catch (const Exception&) {
        return s->getT0();
    }
}

// A side with no valence cannot be balanced against the other.
double valence(Mixture& m, const char* side)
{
    const double v = m.getValence();
    if (std::fabs(v) < 1e-10) {
        util::Log::errorf(thermo::LOG_CHANNEL,
                          "Could not obtain stoichiometric mixture ratio: sum of %s valences is equal to 0.%s", side,
                          util::EOL);
        throw Exception(0, std::string("Could not obtain stoichiometric mixture ratio: sum of ") + side +
                               " valences is equal to 0.");
    }
    return v;
}

} // namespace

// A temperature the species' data do not hold is refused: the reactant at
// another temperature (liquid oxygen at 298 K for one at 50 K) is not the
// propellant asked for.
double reactantT(const Species* s, double T)
{
    if (T <= 0) return defaultComponentT(s);
    try {
        return s->getT(T);
    } catch (const Exception&) {
        std::string range;
        char text[160];
        try {
            const double low = s->getMinimalT(), high = s->getMaximalT();
            // A record of one temperature holds no upper end.
            if (high <= low) std::snprintf(text, sizeof text, "%.2f K only", low);
            else std::snprintf(text, sizeof text, "%.2f K to %.2f K", low, high);
            range = text;
        } catch (const Exception&) {
            range = "no temperature";
        }
        std::snprintf(text, sizeof text, "Temperature T=%.2f K lies outside the data of species \"", T);
        const std::string why = text + s->getName() + "\" (" + range + ")";
        util::Log::errorf(thermo::LOG_CHANNEL, "%s%s", why.c_str(), util::EOL);
        throw Exception(1, why);
    }
}

Propellant::Cache::~Cache() = default;

Propellant::Propellant(double ratio) : Propellant(ratio, false) {}

Propellant::Propellant(double ratio, bool isAlpha)
    : oxidizer_(_Species::MASS), fuel_(_Species::MASS), ratio_(ratio), isAlpha_(isAlpha)
{
}

Propellant::Propellant(const Propellant& p)
    : oxidizer_(p.oxidizer_), fuel_(p.fuel_), ratio_(p.ratio_), isAlpha_(p.isAlpha_)
{
}

Propellant::~Propellant() = default;

void Propellant::invalidate()
{
    hValid_ = uValid_ = mValid_ = mix0Valid_ = km0Valid_ = mixValid_ = false;
    cache_.mixture.reset();
    cache_.formula.reset();
}

Mixture* Propellant::side(Type t)
{
    if (t == OXIDIZER) return &oxidizer_;
    if (t == FUEL) return &fuel_;
    return nullptr;
}

void Propellant::assignKm(double Km)
{
    invalidate();
    ratio_ = Km;
    isAlpha_ = false;
}

void Propellant::assignAlpha(double alpha)
{
    invalidate();
    ratio_ = alpha;
    isAlpha_ = true;
}

void Propellant::assignT0(Type t, double T)
{
    invalidate();
    if (Mixture* m = side(t)) m->setT(T);
}

void Propellant::assignP0(Type t, double p)
{
    invalidate();
    if (Mixture* m = side(t)) m->setP(p);
}

const Species* Propellant::findSpecies(const std::string& name) { return findReactantSpecies(name); }

const Species* Propellant::addComponent(Type t, const std::string& name) { return addComponent(t, name, 0.0); }

const Species* Propellant::addComponent(Type t, const std::string& name, double T)
{
    invalidate();
    const Species* s = findSpecies(name);
    const double Tc = reactantT(s, T);
    if (Mixture* m = side(t)) m->addSpecies(s, Tc, 0.0);
    return s;
}

const Species* Propellant::addComponent(Type t, const std::string& name, double T, double p, double fraction)
{
    invalidate();
    const Species* s = findSpecies(name);
    const double Tc = reactantT(s, T);
    if (Mixture* m = side(t)) m->addSpecies(s, Tc, p, fraction);
    return s;
}

void Propellant::addComponent(Type t, Mixture& m, double share)
{
    invalidate();
    if (Mixture* own = side(t)) own->addMixture(m, share);
}

Mixture* Propellant::getComponent(Type t) { return side(t); }

// Ratios.

double Propellant::getMix0()
{
    if (!mix0Valid_) {
        const double vOx = valence(oxidizer_, "oxidizer");
        const double vFuel = valence(fuel_, "fuel");
        Mix0_ = -(vFuel / vOx);
        mix0Valid_ = true;
    }
    return Mix0_;
}

double Propellant::getKm0()
{
    if (!km0Valid_) {
        const double mix0 = getMix0();
        Km0_ = oxidizer_.getM() * mix0 / fuel_.getM();
        km0Valid_ = true;
    }
    return Km0_;
}

double Propellant::getKm() { return isAlpha_ ? ratio_ * getKm0() : ratio_; }

double Propellant::getAlpha() { return isAlpha_ ? ratio_ : ratio_ / getKm0(); }

double Propellant::getMix()
{
    if (!mixValid_) {
        Mix_ = isAlpha_ ? getMix0() * ratio_ : fuel_.getM() * ratio_ / oxidizer_.getM();
        mixValid_ = true;
    }
    return Mix_;
}

double Propellant::getNOx()
{
    const double mix = getMix();
    return mix / (mix + 1.0);
}

double Propellant::getNFuel() { return 1.0 / (getMix() + 1.0); }

double Propellant::getGOx()
{
    const double Km = getKm();
    return Km / (Km + 1.0);
}

double Propellant::getGFuel() { return 1.0 / (getKm() + 1.0); }

// Composition and state.

ChemicalFormula* Propellant::getFormula() { return new ChemicalFormula(formula()); }

const ChemicalFormula& Propellant::formula()
{
    if (!cache_.formula) {
        const double nOx = getNOx(), nFuel = getNFuel();
        std::unique_ptr<ChemicalFormula> ox(oxidizer_.copyFormula());
        std::unique_ptr<ChemicalFormula> fuel(fuel_.copyFormula());
        auto f = std::make_unique<ChemicalFormula>();
        f->add(*ox, nOx);
        f->add(*fuel, nFuel);
        cache_.formula = std::move(f);
    }
    return *cache_.formula;
}

double Propellant::getM()
{
    if (!mValid_) {
        M_ = formula().getM();
        mValid_ = true;
    }
    return M_;
}

double Propellant::perMole(double (Mixture::*property)())
{
    oxidizer_.checkFractions(false);
    fuel_.checkFractions(false);
    return getNOx() * (oxidizer_.*property)() + getNFuel() * (fuel_.*property)();
}

double Propellant::H()
{
    if (!hValid_) {
        H_ = perMole(&Mixture::H);
        hValid_ = true;
    }
    return H_;
}

double Propellant::U()
{
    if (!uValid_) {
        U_ = perMole(&Mixture::U);
        uValid_ = true;
    }
    return U_;
}

Mixture* Propellant::getMixture() { return new Mixture(mixture()); }

const Mixture& Propellant::mixture()
{
    if (!cache_.mixture) {
        oxidizer_.checkFractions(false);
        fuel_.checkFractions(false);
        const double Km = getKm();
        auto m = std::make_unique<Mixture>(_Species::MASS);
        // The species objects are kept: no second lookup by name.
        m->addMixture(fuel_, 1.0 / (Km + 1.0), false);
        m->addMixture(oxidizer_, Km / (Km + 1.0), false);
        m->checkFractions(false);
        cache_.mixture = std::move(m);
    }
    return *cache_.mixture;
}

double Propellant::mixtureDensity(Mixture& m)
{
    double volume = 0;
    for (unsigned i = 0; i < m.size(); ++i) {
        const _Species& c = m._getSpecies(static_cast<int>(i));
        volume += c.getG() / component::tableDensity(*c.getSpecies(), c.getT(), c.getP());
    }
    return volume > 0 ? 1.0 / volume : 0.0;
}

double Propellant::getRho()
{
    // A side without components has no density to combine.
    if (oxidizer_.size() == 0 || fuel_.size() == 0) return 0;
    oxidizer_.checkFractions(false);
    fuel_.checkFractions(false);
    const double rhoOx = mixtureDensity(oxidizer_);
    const double rhoFuel = mixtureDensity(fuel_);
    if (!(rhoOx > 0) || !(rhoFuel > 0)) return 0;
    return 1.0 / (getGOx() / rhoOx + getGFuel() / rhoFuel);
}

void Propellant::print(unsigned flags)
{
    util::Log::printf(thermo::LOG_CHANNEL, "%sPropellant:%s", util::EOL, util::EOL);
    {
        std::unique_ptr<Mixture> m(getMixture());
        m->print("Component", flags | 2);
    }
    util::Log::printf(thermo::LOG_CHANNEL, "%19s: ", "Propellant exploded formula");
    {
        std::unique_ptr<ChemicalFormula> f(getFormula());
        for (std::size_t i = 0; i < f->size(); ++i) {
            util::Log::printf(thermo::LOG_CHANNEL, "(%s)%8.6f ", ChemicalElement::getName((*f)[i].getType()).c_str(),
                              (*f)[i].getNumber());
        }
    }
    util::Log::printf(thermo::LOG_CHANNEL, "%s", util::EOL);
    util::Log::printf(thermo::LOG_CHANNEL, "%19s:\t %10.7f (oxidizer excess coefficient)%s", "alpha", getAlpha(),
                      util::EOL);
    util::Log::printf(thermo::LOG_CHANNEL, "%19s:\t %10.7f%s", "O/F", getKm(), util::EOL);
    util::Log::printf(thermo::LOG_CHANNEL, "%19s:\t %10.7f (stoichiometric)%s", "O/F 0", getKm0(), util::EOL);
    try {
        const double rho = getRho();
        const bool usUnits = (flags & 0x80) != 0;
        util::Log::printf(thermo::LOG_CHANNEL, "%19s:\t %10.5f\t %10s%s", "rho",
                          usUnits ? rho / us::KG_M3_PER_LBM_FT3 : rho, usUnits ? "lbm/ft^3" : "kg/m^3", util::EOL);
    } catch (const runtime::Exception&) {
        util::Log::printf(thermo::LOG_CHANNEL, "%19s:\t %10s%s", "rho", "unknown", util::EOL);
    }
}

} // namespace thermo
