// The script engine's life and the three ways of running script text.
#include "zorvans/Zorvans.h"

#include "Bindings.h"

#include "io/File.h"
#include "runtime/Exception.h"
#include "util/LineEnd.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

QScriptEngine& checked(QScriptEngine* engine)
{
    if (!engine) throw runtime::Exception(0, "No script engine");
    return *engine;
}

// "<error> at line <n>[ of <file>]", and the engine ready for more.
std::string takeUncaught(QScriptEngine& engine, const QString& fileName)
{
    QString text = engine.uncaughtException().toString();
    text += QString(" at line %1").arg(engine.uncaughtExceptionLineNumber());
    if (!fileName.isEmpty()) text += " of " + fileName;
    engine.clearExceptions();
    return text.toStdString();
}

QScriptValue evaluateOrThrow(QScriptEngine& engine, const QString& program, const QString& fileName)
{
    // The engine would stop at a NUL without a word and run only the part
    // before it: a script holding one is refused.
    const int nul = program.indexOf(QChar(0));
    if (nul >= 0) {
        const QString where = fileName.isEmpty() ? QStringLiteral("the script") : fileName;
        throw runtime::Exception(1, "Could not run " + where.toStdString() + ": line " +
                                        std::to_string(program.left(nul).count(QChar('\n')) + 1) +
                                        " holds a NUL byte; this is not a text file");
    }
    QScriptValue result = engine.evaluate(program, fileName, 1);
    if (engine.hasUncaughtException()) throw runtime::Exception(1, takeUncaught(engine, fileName));
    return result;
}

void writeOut(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
}

// One complete piece of interactive input; its value (when it has one) or
// its error is printed.
void runPiece(QScriptEngine& engine, const QString& piece, int firstLine)
{
    QScriptValue result = engine.evaluate(piece, QString(), firstLine);
    if (!engine.hasUncaughtException() && !result.isUndefined()) {
        std::string text = result.toString().toStdString();
        if (!engine.hasUncaughtException()) writeOut(text + util::EOL);
    }
    if (engine.hasUncaughtException()) writeOut(takeUncaught(engine, QString()) + util::EOL);
}

} // namespace

QScriptEngine* zorvanScriptingInitialize()
{
    // QtScript aborts the process without an application object.
    if (!QCoreApplication::instance()) throw runtime::Exception(0, "No application object for the script engine");
    auto engine = std::make_unique<QScriptEngine>();
    zorvans::installBindings(*engine);
    return engine.release();
}

QScriptValue zorvanScriptingEvaluateFile(QScriptEngine* engine, const QFileInfo& file)
{
    QScriptEngine& e = checked(engine);
    // Read whole first: a device, a folder or a huge file is refused with
    // its cause instead of blocking or failing without one.
    std::string text;
    const std::string path = file.filePath().toStdString();
    const std::string reason = io::File::readWhole(path, text, 64u * 1024 * 1024);
    if (!reason.empty()) throw runtime::Exception(0, "Could not read script file " + path + ": " + reason);
    const QString program = QString::fromUtf8(text.data(), static_cast<int>(text.size()));
    return evaluateOrThrow(e, program, file.filePath());
}

QScriptValue zorvanScriptingEvaluate(QScriptEngine* engine, const QString& program)
{
    return evaluateOrThrow(checked(engine), program, QString());
}

void zorvanScriptingInteractive(QScriptEngine* engine)
{
    QScriptEngine& e = checked(engine);
    // Prompts only for a person at a terminal, not for piped input.
    const bool terminal = ::isatty(STDIN_FILENO) != 0;
    auto prompt = [terminal](const char* text) {
        if (!terminal) return;
        writeOut(text);
        std::fflush(stdout);
    };

    QString pending;
    int lineNumber = 0;
    int firstLine = 1;
    std::string line;
    prompt("> ");
    while (std::getline(std::cin, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (pending.isEmpty()) firstLine = lineNumber;
        pending += QString::fromUtf8(line.data(), static_cast<int>(line.size()));
        pending += '\n';
        // A statement that goes on over several lines waits for its end.
        if (!e.canEvaluate(pending)) {
            prompt("... ");
            continue;
        }
        runPiece(e, pending, firstLine);
        pending.clear();
        prompt("> ");
    }
    // Input that ended inside a statement reports its error (on its last line).
    if (!pending.trimmed().isEmpty()) {
        pending.chop(1);
        runPiece(e, pending, firstLine);
    }
    if (terminal) writeOut(util::EOL);
    std::fflush(stdout);
}

void zorvanScriptingFinalize(QScriptEngine* engine)
{
    delete engine;
}
