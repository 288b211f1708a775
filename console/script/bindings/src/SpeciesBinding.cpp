// zorvan.species(name): a species of the database, or null. Its functions
// look the species up by name at each call and evaluate it in SI units.
#include "Bindings.h"
#include "ScriptCall.h"

#include "thermo/Database.h"
#include "thermo/Exception.h"
#include "thermo/Species.h"

#include <QScriptContext>

#include <iterator>

namespace zorvans {

namespace {

using thermo::Species;

// The functions of temperature alone, T in K.
struct FunctionOfT {
    const char* name;
    double (*evaluate)(const Species& s, double T);
};

const FunctionOfT FUNCTIONS_OF_T[] = {
    {"cp", [](const Species& s, double T) { return s.Cp0(T); }},                  // J/(mol K)
    {"h", [](const Species& s, double T) { return s.H0(T); }},                    // J/mol
    {"s", [](const Species& s, double T) { return s.S0(T); }},                    // J/(mol K)
    {"viscosity", [](const Species& s, double T) { return s.getViscosity(T); }},  // Pa s
    {"conductivity", [](const Species& s, double T) { return s.getConductivity(T); }}, // W/(m K)
};

// The species a function was called on; functions taken off their object
// (called with another "this") are refused.
const Species& thisSpecies(QScriptContext* context, const char* function, QString& name)
{
    QScriptValue data = context->thisObject().data();
    if (!data.isString()) throw ArgumentError(QString("%1: not called on a species").arg(function));
    name = data.toString();
    const Species* s = thermo::Database::getInstance()->find(name.toStdString());
    if (!s) throw thermo::Exception(4);
    return *s;
}

QScriptValue callFunctionOfT(QScriptContext* context, QScriptEngine*)
{
    const FunctionOfT& f = FUNCTIONS_OF_T[context->callee().data().toInt32()];
    QString what = f.name;
    return guarded(context, what, [&] {
        QString name;
        const Species& s = thisSpecies(context, f.name, name);
        double T = numberArgument(context, 0, f.name, "T");
        what = QString("%1 of %2 at %3 K").arg(f.name, name).arg(T);
        return QScriptValue(f.evaluate(s, T));
    });
}

// Density from the property tables, kg/m^3, T in K and p in Pa.
QScriptValue density(QScriptContext* context, QScriptEngine*)
{
    QString what = "density";
    return guarded(context, what, [&] {
        QString name;
        const Species& s = thisSpecies(context, "density", name);
        double T = numberArgument(context, 0, "density", "T");
        double p = numberArgument(context, 1, "density", "p");
        what = QString("density of %1 at %2 K and %3 Pa").arg(name).arg(T).arg(p);
        return QScriptValue(s.getInterpolatedRho(T, p, false));
    });
}

QScriptValue species(QScriptContext* context, QScriptEngine* engine)
{
    QScriptValue arg = context->argument(0);
    if (!arg.isString()) return context->throwError(QScriptContext::TypeError, "species: name must be a string");
    const QString name = arg.toString();
    const Species* s = thermo::Database::getInstance()->find(name.toStdString());
    if (!s) return engine->nullValue();

    QScriptValue object = engine->newObject();
    object.setPrototype(context->callee().data());
    object.setData(name);
    const auto fixed = QScriptValue::ReadOnly | QScriptValue::Undeletable;
    object.setProperty("name", name, fixed);
    object.setProperty("M", s->getM(), fixed);
    return object;
}

} // namespace

void installSpecies(QScriptEngine& engine, QScriptValue& zorvan)
{
    QScriptValue prototype = engine.newObject();
    for (int i = 0; i < static_cast<int>(std::size(FUNCTIONS_OF_T)); ++i) {
        QScriptValue f = engine.newFunction(callFunctionOfT, 1);
        f.setData(i);
        prototype.setProperty(FUNCTIONS_OF_T[i].name, f);
    }
    prototype.setProperty("density", engine.newFunction(density, 2));

    QScriptValue lookup = engine.newFunction(species, 1);
    lookup.setData(prototype);
    zorvan.setProperty("species", lookup);
}

} // namespace zorvans
