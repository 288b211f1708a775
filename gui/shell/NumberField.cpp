#include "NumberField.h"

#include "Prompter.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include <limits>

namespace {

// A number or the start of one: sign, digits, point, exponent.
const QRegularExpression& numberOrStart()
{
    static const QRegularExpression pattern(QStringLiteral("^[+-]?[0-9]*\\.?[0-9]*([eE][+-]?[0-9]*)?$"));
    return pattern;
}

int decimalsOf(const QString& text)
{
    const int point = text.indexOf(QLatin1Char('.'));
    if (point < 0) return 0;
    int count = 0;
    for (int i = point + 1; i < text.size() && text[i].isDigit(); ++i) ++count;
    return count;
}

QString textOf(const QWidget* widget)
{
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(widget)) text = label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) text = button->text();
    else return QString();
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    text.remove(QLatin1Char('&'));
    text = text.trimmed();
    while (text.endsWith(QLatin1Char(':')) || text.endsWith(QLatin1Char('='))) text = text.left(text.size() - 1).trimmed();
    return text;
}

// The caption before the field within one layout (searched depth first).
QString captionIn(const QLayout* layout, const QWidget* field)
{
    if (!layout) return QString();
    if (const auto* form = qobject_cast<const QFormLayout*>(layout)) {
        if (const QWidget* label = form->labelForField(const_cast<QWidget*>(field))) return textOf(label);
    }
    if (const auto* grid = qobject_cast<const QGridLayout*>(layout)) {
        const int index = grid->indexOf(const_cast<QWidget*>(field));
        if (index >= 0) {
            int row, column, rows, columns;
            grid->getItemPosition(index, &row, &column, &rows, &columns);
            for (int c = column - 1; c >= 0; --c)
                if (QLayoutItem* item = grid->itemAtPosition(row, c))
                    if (item->widget()) {
                        const QString text = textOf(item->widget());
                        if (!text.isEmpty()) return text;
                    }
            return QString();
        }
    }
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == field) {
            for (int j = i - 1; j >= 0; --j)
                if (QWidget* before = layout->itemAt(j)->widget()) {
                    const QString text = textOf(before);
                    if (!text.isEmpty()) return text;
                }
            return QString();
        }
        if (item->layout()) {
            const QString text = captionIn(item->layout(), field);
            if (!text.isEmpty()) return text;
        }
    }
    return QString();
}

} // namespace

NumberValidator::NumberValidator(double bottom, double top, int decimals, QObject* parent)
    : QDoubleValidator(bottom, top, decimals, parent)
{
    if (auto* field = qobject_cast<QLineEdit*>(parent))
        QObject::connect(field, &QLineEdit::textChanged, this, [this, field] { mark(field); });
}

QValidator::State NumberValidator::validate(QString& input, int&) const
{
    const QString text = input.trimmed();
    if (text.isEmpty()) return Intermediate;
    if (!numberOrStart().match(text).hasMatch()) return Invalid;
    // A field set to plain notation takes no exponent.
    if (notation() == StandardNotation && text.contains(QLatin1Char('e'), Qt::CaseInsensitive)) return Invalid;
    if (decimalsOf(text) > decimals()) return Invalid;
    bool ok = false;
    const double value = locale().toDouble(text, &ok);
    if (!ok) return Intermediate;
    // Fields of positive values read 0 as "not given" (the page asks for
    // the value, or leaves the option out), as they always have.
    if (value == 0.0 && positiveOnly()) return Acceptable;
    if (value < bottom() || (hasTop() && value > top())) return Intermediate;
    return Acceptable;
}

QString NumberValidator::expectation() const
{
    if (hasTop()) return tr("a number from %1 to %2").arg(bottom()).arg(top());
    if (positiveOnly()) return tr("a number above 0");
    return tr("a number of at least %1").arg(bottom());
}

void NumberValidator::mark(QLineEdit* field) const
{
    // The field's own tool tip comes back once its text is taken.
    if (!field->property("ownToolTip").isValid()) field->setProperty("ownToolTip", field->toolTip());
    const bool refused = !field->text().trimmed().isEmpty() && !field->hasAcceptableInput();
    field->setProperty("refusedNumber", refused);
    field->setStyleSheet(refused ? QStringLiteral("QLineEdit { background-color: #ffd7d7; }") : QString());
    field->setToolTip(refused ? tr("%1 cannot be taken here: %2 is expected.").arg(field->text().trimmed(), expectation())
                              : field->property("ownToolTip").toString());
}

QString fieldCaption(const QLineEdit* field)
{
    for (const QWidget* parent = field->parentWidget(); parent; parent = parent->parentWidget()) {
        const QString text = captionIn(parent->layout(), field);
        if (!text.isEmpty()) return text;
    }
    return field->objectName();
}

QStringList refusedNumbers(const QWidget* root)
{
    QStringList refused;
    for (const QLineEdit* field : root->findChildren<QLineEdit*>()) {
        const auto* validator = dynamic_cast<const NumberValidator*>(field->validator());
        if (!validator || !field->isEnabled() || field->text().trimmed().isEmpty() || field->hasAcceptableInput())
            continue;
        refused << NumberValidator::tr("%1: %2 (%3 is expected)")
                       .arg(fieldCaption(field), field->text().trimmed(), validator->expectation());
    }
    return refused;
}

bool numbersTaken(QWidget* page, const QString& title)
{
    const QStringList refused = refusedNumbers(page);
    if (refused.isEmpty()) return true;
    prompter().warning(page, title,
                       NumberValidator::tr("These fields hold values they cannot take:\n\n%1\n\nPlease correct them.")
                           .arg(refused.join('\n')));
    return false;
}
