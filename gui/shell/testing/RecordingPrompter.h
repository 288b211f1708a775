#pragma once

#include "Prompter.h"

#include <QList>
#include <QString>

#include <deque>
#include <functional>

// The prompter of the GUI tests: records every prompt with its exact texts
// and answers from a script instead of running a modal loop.
//
//   recorder().answerButton(QMessageBox::Yes);           // next message box
//   recorder().answerFile("/tmp/out.cfg");               // next file dialog
//   recorder().answerDialog([](QDialog* d) {             // next modal dialog
//       d->findChild<QCheckBox*>("x")->setChecked(false);
//       QMetaObject::invokeMethod(d, "ok");              // as a click would
//       return d->result();
//   });
//   ... the code under test ...
//   QCOMPARE(recorder().prompts.at(0).text, QString("Could not ..."));
//
// Without a scripted answer a message box returns its default button (else
// Cancel, No or Ok, whichever it has, in that order), a file dialog returns
// the empty text (cancelled) and a dialog is rejected.
class RecordingPrompter : public Prompter {
public:
    struct Prompt {
        // "information", "warning", "critical", "question", "open file",
        // "save file" or "dialog".
        QString kind;
        QString title;
        // The message; for file dialogs the start directory and the filter,
        // separated by "\n".
        QString text;
        QMessageBox::StandardButtons buttons;
        // The widget the prompt was given as parent (for a dialog, the dialog).
        QWidget* parent = nullptr;
    };

    QMessageBox::StandardButton message(Kind kind, QWidget* parent, const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) override;
    QString openFileName(QWidget* parent, const QString& caption, const QString& directory,
                         const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& directory,
                         const QString& filter) override;
    int exec(QDialog* dialog) override;

    void answerButton(QMessageBox::StandardButton button) { buttons_.push_back(button); }
    void answerFile(const QString& path) { files_.push_back(path); }
    void answerDialog(std::function<int(QDialog*)> handler) { dialogs_.push_back(std::move(handler)); }

    // Forgets the prompts and the unused answers.
    void clear();
    // The prompts of one kind.
    QList<Prompt> promptsOf(const QString& kind) const;

    QList<Prompt> prompts;

private:
    std::deque<QMessageBox::StandardButton> buttons_;
    std::deque<QString> files_;
    std::deque<std::function<int(QDialog*)>> dialogs_;
};
