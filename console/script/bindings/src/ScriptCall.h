#pragma once

// Helpers for the native functions of the bindings: no C++ exception may
// cross into the script engine, so every body runs guarded and its failures
// become script errors.

#include <QScriptContext>
#include <QScriptValue>
#include <QString>

#include <cmath>
#include <exception>
#include <string>

namespace zorvans {

// A call with arguments the function cannot take; becomes a TypeError.
class ArgumentError : public std::exception {
public:
    explicit ArgumentError(QString text) : text_(std::move(text)), bytes_(text_.toStdString()) {}
    const char* what() const noexcept override { return bytes_.c_str(); }
    const QString& text() const { return text_; }

private:
    QString text_;
    std::string bytes_;
};

// Runs body() and returns its value. A library failure becomes an Error whose
// message is "<what>: <the library's message>"; what is read when the failure
// is caught, so the body may make it more precise as it goes.
template <class Body>
QScriptValue guarded(QScriptContext* context, const QString& what, Body body)
{
    try {
        return body();
    } catch (const ArgumentError& e) {
        return context->throwError(QScriptContext::TypeError, e.text());
    } catch (const std::exception& e) {
        return context->throwError(what + ": " + QString::fromUtf8(e.what()));
    } catch (...) {
        return context->throwError(what + ": unexpected failure");
    }
}

// The i-th argument of function as a finite number; ArgumentError naming the
// parameter otherwise.
inline double numberArgument(QScriptContext* context, int i, const char* function, const char* parameter)
{
    QScriptValue value = i < context->argumentCount() ? context->argument(i) : QScriptValue();
    double number = value.isNumber() ? value.toNumber() : 0;
    if (!value.isNumber() || !std::isfinite(number)) {
        throw ArgumentError(QString("%1: %2 must be a finite number").arg(function, parameter));
    }
    return number;
}

} // namespace zorvans
