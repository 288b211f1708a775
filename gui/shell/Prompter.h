#pragma once

#include <QMessageBox>
#include <QString>

class QDialog;
class QWidget;

// Every message box, file dialog, print dialog and modal dialog of the
// program goes through the installed prompter. In the program it is the Qt
// call itself; tests install a recorder that answers from a script, so that
// no modal event loop runs and the exact texts can be checked.
class Prompter {
public:
    enum Kind { Information, Warning, Critical, Question };

    virtual ~Prompter() = default;

    // A message box; returns the button that closed it.
    virtual QMessageBox::StandardButton message(Kind kind, QWidget* parent, const QString& title, const QString& text,
                                                QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton) = 0;
    // The chosen file, empty when the dialog was cancelled.
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& directory,
                                 const QString& filter) = 0;
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& directory,
                                 const QString& filter) = 0;
    // Runs a modal dialog (ours, or Qt's print and page set-up dialogs) and
    // returns its result code (QDialog::Accepted or Rejected).
    virtual int exec(QDialog* dialog) = 0;

    // The usual message boxes, as QMessageBox's static functions offer them.
    QMessageBox::StandardButton information(QWidget* parent, const QString& title, const QString& text,
                                            QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                            QMessageBox::StandardButton defaultButton = QMessageBox::NoButton)
    {
        return message(Information, parent, title, text, buttons, defaultButton);
    }
    QMessageBox::StandardButton warning(QWidget* parent, const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton)
    {
        return message(Warning, parent, title, text, buttons, defaultButton);
    }
    QMessageBox::StandardButton critical(QWidget* parent, const QString& title, const QString& text,
                                         QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                         QMessageBox::StandardButton defaultButton = QMessageBox::NoButton)
    {
        return message(Critical, parent, title, text, buttons, defaultButton);
    }
    QMessageBox::StandardButton question(
        QWidget* parent, const QString& title, const QString& text,
        QMessageBox::StandardButtons buttons = QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No),
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton)
    {
        return message(Question, parent, title, text, buttons, defaultButton);
    }
};

// The Qt calls themselves.
class QtPrompter : public Prompter {
public:
    QMessageBox::StandardButton message(Kind kind, QWidget* parent, const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) override;
    QString openFileName(QWidget* parent, const QString& caption, const QString& directory,
                         const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& directory,
                         const QString& filter) override;
    int exec(QDialog* dialog) override;
};

// The installed prompter; a QtPrompter unless another was installed.
Prompter& prompter();
// Installs a prompter (not owned; null restores the Qt calls) and returns
// the one installed before.
Prompter* setPrompter(Prompter* prompter);
