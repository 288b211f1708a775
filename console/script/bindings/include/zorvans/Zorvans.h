#pragma once

// Scripting bindings of the analysis library: a Qt script engine whose global
// object offers print(...) and the "zorvan" object (see docs/scripting.md).
//
// A run: zorvanInitializeWithPath, zorvanScriptingInitialize, one of the
// three evaluations, zorvanScriptingFinalize, zorvanFinalize. Failures that a
// script cannot catch reach the caller as runtime::Exception.

#include <QFileInfo>
#include <QScriptEngine>
#include <QScriptValue>
#include <QString>

#include <string>

// Loads the species databases, in this order: standard thermodynamic data,
// user thermodynamic data, standard properties, user properties, transport
// properties. A file that cannot be loaded is reported as a warning and the
// others still load.
//  - resources: directory of thermo.inp, properties.inp and trans.inp; empty
//    for the "resources" directory beside the program's real path (or, for a
//    program run from the build tree, the one the build names);
//  - usrResources: directory of usr_thermo.inp and usr_properties.inp; empty
//    for the per-user data directory's "resources";
//  - output: directory that receives the log file "script.log"; empty for
//    the per-user data directory's "log". A missing directory is made; one
//    that cannot be made throws runtime::Exception;
//  - withUser: load the user-defined files (each only when it exists).
void zorvanInitializeWithPath(const std::string& resources, const std::string& usrResources,
                              const std::string& output, bool withUser);

// The log file a session given this output writes (see above).
std::string zorvanLogFile(const std::string& output);

// A new engine with every binding installed; release it with
// zorvanScriptingFinalize.
QScriptEngine* zorvanScriptingInitialize();

// Runs a script file. A script that ends in an uncaught error (syntax errors
// included), or a file that cannot be read, throws runtime::Exception whose
// message names the error and its line.
QScriptValue zorvanScriptingEvaluateFile(QScriptEngine* engine, const QFileInfo& file);

// Runs a script text; errors as for a file.
QScriptValue zorvanScriptingEvaluate(QScriptEngine* engine, const QString& program);

// Reads standard input line by line until it ends, running each complete
// statement as soon as it is complete and printing its value when it has
// one. Errors are printed with their line and the session goes on.
void zorvanScriptingInteractive(QScriptEngine* engine);

// Releases the engine.
void zorvanScriptingFinalize(QScriptEngine* engine);

// Flushes and releases the log.
void zorvanFinalize();
