#include "RecordingPrompter.h"

#include <QDialog>

namespace {

const char* kindName(Prompter::Kind kind)
{
    switch (kind) {
    case Prompter::Information: return "information";
    case Prompter::Warning: return "warning";
    case Prompter::Critical: return "critical";
    case Prompter::Question: return "question";
    }
    return "";
}

QMessageBox::StandardButton unscriptedAnswer(QMessageBox::StandardButtons buttons,
                                             QMessageBox::StandardButton defaultButton)
{
    if (defaultButton != QMessageBox::NoButton) return defaultButton;
    for (QMessageBox::StandardButton button : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Ok})
        if (buttons & button) return button;
    return QMessageBox::NoButton;
}

} // namespace

QMessageBox::StandardButton RecordingPrompter::message(Kind kind, QWidget* parent, const QString& title,
                                                       const QString& text, QMessageBox::StandardButtons buttons,
                                                       QMessageBox::StandardButton defaultButton)
{
    prompts.append({kindName(kind), title, text, buttons, parent});
    if (buttons_.empty()) return unscriptedAnswer(buttons, defaultButton);
    const QMessageBox::StandardButton answer = buttons_.front();
    buttons_.pop_front();
    return answer;
}

QString RecordingPrompter::openFileName(QWidget* parent, const QString& caption, const QString& directory,
                                        const QString& filter)
{
    prompts.append({"open file", caption, directory + "\n" + filter, {}, parent});
    if (files_.empty()) return QString();
    const QString answer = files_.front();
    files_.pop_front();
    return answer;
}

QString RecordingPrompter::saveFileName(QWidget* parent, const QString& caption, const QString& directory,
                                        const QString& filter)
{
    prompts.append({"save file", caption, directory + "\n" + filter, {}, parent});
    if (files_.empty()) return QString();
    const QString answer = files_.front();
    files_.pop_front();
    return answer;
}

int RecordingPrompter::exec(QDialog* dialog)
{
    prompts.append({"dialog", dialog->windowTitle(), QString(), {}, dialog});
    dialog->setResult(QDialog::Rejected);
    if (dialogs_.empty()) return QDialog::Rejected;
    std::function<int(QDialog*)> handler = std::move(dialogs_.front());
    dialogs_.pop_front();
    return handler(dialog);
}

void RecordingPrompter::clear()
{
    prompts.clear();
    buttons_.clear();
    files_.clear();
    dialogs_.clear();
}

QList<RecordingPrompter::Prompt> RecordingPrompter::promptsOf(const QString& kind) const
{
    QList<Prompt> found;
    for (const Prompt& prompt : prompts)
        if (prompt.kind == kind) found.append(prompt);
    return found;
}
