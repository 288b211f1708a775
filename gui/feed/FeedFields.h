#pragma once

// Small helpers of the feed page's inputs: numbers shown with six
// significant digits and read back locale-free (an empty or unreadable text
// is 0), values shown with the unit they are stored in, and whether a value
// is given at all (a field left empty leaves its setting out).

#include "FeedSystem.h"

#include <QComboBox>
#include <QLineEdit>
#include <QString>

namespace feedfields {

// What the branch editor says while it shows no branch (rich text).
inline const char* const editorHint =
    QT_TRANSLATE_NOOP("FeedSystem", "<u><span style=\"color:red;\">Double-click any branch on the list to edit "
                                    "parameters</span></u>");


inline QString text(double value)
{
    return QString::number(value, 'g', 6);
}

inline double number(const QLineEdit* edit)
{
    return edit->text().trimmed().toDouble();
}

inline void showValue(const ValueField& field, double value, int unitIndex)
{
    field.edit->setText(text(value));
    field.unit->setCurrentIndex(unitIndex);
}

inline void clear(const ValueField& field, int unitIndex = 0)
{
    field.edit->clear();
    field.unit->setCurrentIndex(unitIndex);
}

inline bool given(const ValueField& field)
{
    return !field.edit->text().trimmed().isEmpty();
}

} // namespace feedfields
