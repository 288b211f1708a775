#include "FixedPitchFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QStringList>

bool hasEqualAdvances(const QFont& font)
{
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(QLatin1Char('M'));
    return width > 0 && metrics.horizontalAdvance(QLatin1Char('i')) == width &&
           metrics.horizontalAdvance(QLatin1Char('.')) == width;
}

QFont fixedPitchFont()
{
    const QFont system = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The desktop's choice first, then the generic family, then whatever is
    // installed and flagged fixed-pitch.
    QList<QFont> candidates{system};
    QFont generic = system;
    generic.setFamily(QStringLiteral("monospace"));
    generic.setStyleHint(QFont::TypeWriter);
    generic.setFixedPitch(true);
    candidates << generic;
    const QFontDatabase database;
    const QStringList families = database.families();
    for (const QString& family : families) {
        if (!database.isFixedPitch(family)) continue;
        QFont font = generic;
        font.setFamily(family);
        candidates << font;
    }
    for (const QFont& font : candidates)
        if (QFontInfo(font).fixedPitch() && hasEqualAdvances(font)) return font;
    for (const QFont& font : candidates)
        if (hasEqualAdvances(font)) return font;
    for (const QString& family : families) {
        QFont font = generic;
        font.setFamily(family);
        if (hasEqualAdvances(font)) return font;
    }
    return system;
}
