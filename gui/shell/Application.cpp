#include "Application.h"

#include "Prompter.h"

#include "util/LineEnd.h"
#include "util/Log.h"

#include <QCoreApplication>

#include <exception>

MyApplication::MyApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool MyApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        reportEscapedException(QString::fromUtf8(e.what()));
    } catch (...) {
        reportEscapedException(QString());
    }
    return false;
}

void MyApplication::reportEscapedException(const QString& text)
{
    const QString message = text.isEmpty()
        ? QCoreApplication::translate("MyApplication", "The operation failed with an unknown error.")
        : QCoreApplication::translate("MyApplication", "The operation failed:\n\n%1").arg(text);
    util::Log::error("ROOT", "Unhandled exception in event handler: " +
                                 (text.isEmpty() ? std::string("unknown error") : text.toStdString()) + util::EOL);
    // The box runs its own event loop; a failure inside it is only logged.
    if (reporting_) return;
    reporting_ = true;
    prompter().critical(nullptr, QStringLiteral("Zorvan"), message);
    reporting_ = false;
}
