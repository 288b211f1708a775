// zorvan.equilibrium(spec): the chemical equilibrium of a reactant mixture
// at an assigned state, with its thermodynamic derivatives and, on request,
// its transport properties; SI units throughout.
#include "Bindings.h"
#include "ScriptCall.h"

#include "reaction/Derivatives.h"
#include "reaction/Equilibrium.h"
#include "reaction/ReactingMixture.h"
#include "thermo/Database.h"
#include "thermo/Mixture.h"
#include "thermo/Species.h"

#include <QScriptContext>
#include <QScriptValueIterator>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zorvans {

namespace {

// A spec whose values have the right kinds but do not make a problem; an
// Error whose message follows "equilibrium: ".
class SpecError : public std::runtime_error {
public:
    explicit SpecError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

ArgumentError typeError(const QString& where, const char* key, const char* kind)
{
    return ArgumentError(QString("equilibrium: %1%2 must be %3").arg(where, key, kind));
}

bool absent(const QScriptValue& v) { return !v.isValid() || v.isUndefined(); }

// A misspelt key would otherwise be ignored and change the problem unseen.
void refuseUnknownKeys(const QScriptValue& object, std::initializer_list<const char*> known, const QString& where)
{
    QScriptValueIterator it(object);
    while (it.hasNext()) {
        it.next();
        const QString key = it.name();
        bool found = false;
        for (const char* k : known) found = found || key == k;
        if (!found) throw SpecError(QString("unknown key %1%2").arg(where, key));
    }
}

std::optional<double> optionalNumber(const QScriptValue& object, const char* key, const QString& where = QString())
{
    const QScriptValue v = object.property(key);
    if (absent(v)) return std::nullopt;
    if (!v.isNumber() || !std::isfinite(v.toNumber())) throw typeError(where, key, "a finite number");
    return v.toNumber();
}

bool optionalBool(const QScriptValue& object, const char* key, bool byDefault)
{
    const QScriptValue v = object.property(key);
    if (absent(v)) return byDefault;
    if (!v.isBool()) throw typeError(QString(), key, "true or false");
    return v.toBool();
}

// The elements of an array, each checked by element(value, "key[i].").
template <class Element>
void forEachOf(const QScriptValue& array, const char* key, const char* kind, Element element)
{
    if (!array.isArray()) throw typeError(QString(), key, kind);
    const quint32 length = array.property("length").toUInt32();
    for (quint32 i = 0; i < length; ++i) element(array.property(i), QString("%1[%2]").arg(key).arg(i));
}

std::vector<std::string> productNames(const QScriptValue& spec, const char* key, bool mustExist)
{
    std::vector<std::string> names;
    const QScriptValue list = spec.property(key);
    if (absent(list)) return names;
    forEachOf(list, key, "a list of product names", [&](const QScriptValue& v, const QString& where) {
        if (!v.isString()) throw ArgumentError(QString("equilibrium: %1 must be a product name").arg(where));
        const std::string name = v.toString().toStdString();
        if (mustExist && !thermo::Database::getInstance()->find(name)) {
            throw SpecError(QString("unknown species %1 in %2").arg(v.toString(), key));
        }
        names.push_back(name);
    });
    return names;
}

struct Reactant {
    const thermo::Species* species;
    double amount;
    std::optional<double> T;
};

// The reactant mixture, in moles or in mass fractions (one kind for all),
// the amounts scaled to fractions. what names a reactant whose temperature
// its data refuse.
thermo::Mixture reactantMixture(const QScriptValue& spec, QString& what)
{
    std::vector<Reactant> reactants;
    std::optional<bool> inMoles;
    double total = 0;
    forEachOf(spec.property("reactants"), "reactants", "a list of reactants",
              [&](const QScriptValue& r, const QString& index) {
        const QString where = index + ".";
        if (!r.isObject()) throw ArgumentError(QString("equilibrium: %1 must be an object").arg(index));
        refuseUnknownKeys(r, {"name", "moles", "massFraction", "T"}, where);
        const QScriptValue name = r.property("name");
        if (!name.isString()) throw typeError(where, "name", "a species name");
        const thermo::Species* s = thermo::Database::getInstance()->find(name.toString().toStdString());
        if (!s) throw SpecError(QString("unknown species %1 in %2").arg(name.toString(), index));

        const std::optional<double> moles = optionalNumber(r, "moles", where);
        const std::optional<double> mass = optionalNumber(r, "massFraction", where);
        if (moles.has_value() == mass.has_value()) {
            throw SpecError(QString("%1 needs either moles or massFraction").arg(index));
        }
        if (inMoles.has_value() && *inMoles != moles.has_value()) {
            throw SpecError("the reactants are given all in moles or all in mass fractions");
        }
        inMoles = moles.has_value();
        const double amount = moles ? *moles : *mass;
        if (amount < 0) throw SpecError(QString("%1 has a negative amount").arg(index));

        const std::optional<double> T = optionalNumber(r, "T", where);
        if (T && *T <= 0) throw SpecError(QString("%1.T must be positive").arg(index));
        reactants.push_back({s, amount, T});
        total += amount;
    });
    if (reactants.empty()) throw SpecError("no reactants");
    if (!(total > 0)) throw SpecError("the reactant amounts sum to zero");

    thermo::Mixture mixture(*inMoles ? thermo::_Species::MOLAR : thermo::_Species::MASS);
    for (const Reactant& r : reactants) {
        const double fraction = r.amount / total;
        if (!r.T) {
            mixture.addSpecies(r.species, fraction);
            continue;
        }
        what = QString("equilibrium: reactant %1 at %2 K").arg(QString::fromStdString(r.species->getName())).arg(*r.T);
        mixture.addSpecies(r.species, *r.T, fraction);
    }
    what = "equilibrium";
    mixture.checkFractions(true);
    return mixture;
}

// The assigned state: p with T, h, s or nothing (the reactants' enthalpy),
// or v with T, u or s.
void assignState(const QScriptValue& spec, thermo::Mixture& reactants, reaction::Equilibrium& e)
{
    const std::optional<double> p = optionalNumber(spec, "p"), v = optionalNumber(spec, "v");
    const std::optional<double> T = optionalNumber(spec, "T"), h = optionalNumber(spec, "h");
    const std::optional<double> s = optionalNumber(spec, "s"), u = optionalNumber(spec, "u");
    if (p && v) throw SpecError("the state has p or v, not both");
    if (!p && !v) throw SpecError("the state needs p or v");
    if (p && !(*p > 0)) throw SpecError("p must be positive");
    if (v && !(*v > 0)) throw SpecError("v must be positive");
    if (T && !(*T > 0)) throw SpecError("T must be positive");
    const int given = T.has_value() + h.has_value() + s.has_value() + u.has_value();
    if (p) {
        if (u) throw SpecError("u goes with v, not with p");
        if (given > 1) throw SpecError("p goes with one of T, h and s");
        if (T) e.setPT(*p, *T);
        else if (s) e.setPSspec(*p, *s);
        else if (h) e.setPHspec(*p, *h);
        else e.setPH(*p, reactants.H());
        return;
    }
    if (h) throw SpecError("h goes with p, not with v");
    if (given != 1) throw SpecError("v goes with one of T, u and s");
    if (T) e.setVT(*v, *T);
    else if (u) e.setVUspec(*v, *u);
    else e.setVSspec(*v, *s);
}

// Mole fractions of every product, condensed ones included; a product
// blended over a phase change counts as its two phases.
QScriptValue moleFractions(QScriptEngine& engine, const reaction::Equilibrium& e)
{
    std::unique_ptr<reaction::ReactingMixture> products(e.copyReactingMixture(true, true));
    std::unique_ptr<thermo::Mixture> m(products->copyResultingMixture());
    QScriptValue fractions = engine.newObject();
    for (unsigned i = 0; i < m->size(); ++i) {
        const QString name = QString::fromStdString(m->getSpecies(static_cast<int>(i))->getName());
        const QScriptValue before = fractions.property(name);
        const double x = m->getMolarFraction(static_cast<int>(i));
        fractions.setProperty(name, x + (before.isNumber() ? before.toNumber() : 0.0));
    }
    return fractions;
}

QScriptValue equilibrium(QScriptContext* context, QScriptEngine* engine)
{
    QString what = "equilibrium";
    return guarded(context, what, [&] {
        const QScriptValue spec = context->argument(0);
        if (!spec.isObject() || spec.isArray() || spec.isFunction()) {
            throw ArgumentError("equilibrium: spec must be an object");
        }
        refuseUnknownKeys(spec,
                          {"reactants", "p", "v", "T", "h", "s", "u", "ions", "condensed", "only", "omit", "transport"},
                          QString());
        thermo::Mixture reactants = reactantMixture(spec, what);
        const bool ions = optionalBool(spec, "ions", false);
        const bool condensed = optionalBool(spec, "condensed", true);
        const bool transport = optionalBool(spec, "transport", false);
        // A name in "only" must mean a product; one in "omit" that the data
        // do not hold leaves nothing out (NASA's omit lists name species of
        // older data sets).
        const std::vector<std::string> only = productNames(spec, "only", true);
        const std::vector<std::string> omit = productNames(spec, "omit", false);

        reaction::Equilibrium e(reactants, condensed, ions);
        if (!only.empty() || !omit.empty()) e.setSpecies(only, omit);
        assignState(spec, reactants, e);
        e.solve();
        reaction::Derivatives d(&e);
        d.solve(transport);

        QScriptValue result = engine->newObject();
        result.setProperty("T", e.getT());
        result.setProperty("p", d.getP());
        result.setProperty("v", 1.0 / d.getRho());
        result.setProperty("h", e.getHspec());
        result.setProperty("u", e.getUspec());
        result.setProperty("s", e.getSspec());
        result.setProperty("M", d.getM());
        result.setProperty("k", d.getK());
        result.setProperty("cp", d.getCp_spec());
        result.setProperty("a", d.getA());
        result.setProperty("moleFractions", moleFractions(*engine, e));
        result.setProperty("converged", e.isConverged());
        if (transport) {
            result.setProperty("viscosity", d.getV());
            result.setProperty("conductivity", d.getCeql());
            result.setProperty("conductivityFrozen", d.getCfr());
            result.setProperty("prandtl", d.getPreql());
        }
        return result;
    });
}

} // namespace

void installEquilibrium(QScriptEngine& engine, QScriptValue& zorvan)
{
    zorvan.setProperty("equilibrium", engine.newFunction(equilibrium, 1));
}

} // namespace zorvans
