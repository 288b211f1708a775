// print(...): the arguments as text, separated by blanks, on one line of
// standard output.
#include "Bindings.h"

#include "util/LineEnd.h"

#include <QScriptContext>

#include <cstdio>

namespace zorvans {

namespace {

QScriptValue print(QScriptContext* context, QScriptEngine* engine)
{
    QString line;
    for (int i = 0; i < context->argumentCount(); ++i) {
        if (i > 0) line += ' ';
        line += context->argument(i).toString();
        // toString() runs script code that may throw.
        if (engine->hasUncaughtException()) return engine->uncaughtException();
    }
    line += util::EOL;
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    return engine->undefinedValue();
}

} // namespace

void installPrint(QScriptEngine& engine, QScriptValue&)
{
    engine.globalObject().setProperty("print", engine.newFunction(print));
}

} // namespace zorvans
