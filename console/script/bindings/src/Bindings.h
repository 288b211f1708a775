#pragma once

#include <QScriptEngine>
#include <QScriptValue>

namespace zorvans {

// Each group of bindings lives in its own file and has one installer, which
// adds its global functions to the engine's global object and its members to
// the "zorvan" object. A new group adds its file, declares its installer here
// and lists it in Bindings.cpp.
void installPrint(QScriptEngine& engine, QScriptValue& zorvan);
void installSpecies(QScriptEngine& engine, QScriptValue& zorvan);
void installEquilibrium(QScriptEngine& engine, QScriptValue& zorvan);
void installProject(QScriptEngine& engine, QScriptValue& zorvan);

// Creates the global "zorvan" object and runs every installer.
void installBindings(QScriptEngine& engine);

} // namespace zorvans
