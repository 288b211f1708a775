#pragma once

#include <QApplication>

// The application object. An exception that escapes an event handler or a
// slot is logged on "ROOT" and shown in a critical message box; the event is
// dropped and the program runs on, so that the user can still save.
class MyApplication : public QApplication {
public:
    MyApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void reportEscapedException(const QString& text);

    bool reporting_ = false;
};
