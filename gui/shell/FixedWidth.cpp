#include "FixedWidth.h"

#include "util/LineEnd.h"

#include <QVector>

#include <cmath>

namespace fixedwidth {

const QString& eol()
{
    static const QString line = QString::fromLatin1(util::EOL);
    return line;
}

int length(const QString& text)
{
    // A surrogate pair is one character; a lone surrogate counts as one too.
    int count = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
        ++count;
    }
    return count;
}

QString text(const QString& text, int width)
{
    const int characters = length(text);
    return characters >= width ? text : QString(width - characters, QLatin1Char(' ')) + text;
}

QString cut(const QString& text, int width)
{
    if (width <= 0) return QString();
    int characters = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (characters == width) return fixedwidth::text(text.left(i), width);
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
        ++characters;
    }
    return fixedwidth::text(text, width);
}

QString number(double value, int width, int precision)
{
    // QString::number never uses the process locale.
    return text(QString::number(value, 'f', precision), width);
}

bool readNumber(const QString& cell, double& value)
{
    bool ok = false;
    const double read = cell.trimmed().toDouble(&ok); // C locale, whatever QLocale's default
    value = ok && std::isfinite(read) ? read : 0.0;
    return ok && std::isfinite(read);
}

QString cellNumber(const QString& cell, int width, int precision)
{
    double value = 0.0;
    readNumber(cell, value);
    return number(value, width, precision);
}

QString cellValue(const QString& cell, int width, int precision)
{
    double value = 0.0;
    const QString trimmed = cell.trimmed();
    if (readNumber(trimmed, value)) return number(value, width, precision);
    return text(trimmed, width);
}

} // namespace fixedwidth
