#include "Prompter.h"

#include <QDialog>
#include <QFileDialog>

namespace {

QtPrompter qtPrompter;
Prompter* installed = &qtPrompter;

} // namespace

QMessageBox::StandardButton QtPrompter::message(Kind kind, QWidget* parent, const QString& title,
                                                const QString& text, QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton)
{
    switch (kind) {
    case Information: return QMessageBox::information(parent, title, text, buttons, defaultButton);
    case Warning: return QMessageBox::warning(parent, title, text, buttons, defaultButton);
    case Critical: return QMessageBox::critical(parent, title, text, buttons, defaultButton);
    case Question: return QMessageBox::question(parent, title, text, buttons, defaultButton);
    }
    return QMessageBox::NoButton;
}

QString QtPrompter::openFileName(QWidget* parent, const QString& caption, const QString& directory,
                                 const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, directory, filter);
}

QString QtPrompter::saveFileName(QWidget* parent, const QString& caption, const QString& directory,
                                 const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, caption, directory, filter);
}

int QtPrompter::exec(QDialog* dialog)
{
    return dialog->exec();
}

Prompter& prompter()
{
    return *installed;
}

Prompter* setPrompter(Prompter* prompter)
{
    Prompter* previous = installed;
    installed = prompter ? prompter : &qtPrompter;
    return previous;
}
