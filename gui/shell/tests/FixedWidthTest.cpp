// The fixed-width fields of the text exports: the same text as printf's
// formats for ASCII, widths in characters for everything else.
#include "FixedWidth.h"

#include "util/LineEnd.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cstdio>
#include <string>

namespace {

std::string s(const QString& text)
{
    return text.toStdString();
}

std::string printfNumber(const char* format, double value)
{
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

struct NumberCase {
    double value;
    int width;
    int precision;
    const char* format;
};

TEST(FixedWidth, NumbersAreThoseOfPrintf)
{
    const NumberCase cases[] = {
        {3095.1172, 10, 4, "%10.4f"},   {-0.00001, 10, 4, "%10.4f"},  {1.234e-4, 10, 4, "%10.4f"},
        {0.0, 15, 4, "%15.4f"},         {123456789.125, 10, 4, "%10.4f"}, {0.5, 10, 7, "%10.7f"},
        {298.15, 6, 1, "%6.1f"},        {2.5, 5, 3, "%5.3f"},         {-4228.84999, 15, 4, "%15.4f"},
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(s(fixedwidth::number(c.value, c.width, c.precision)), printfNumber(c.format, c.value)) << c.format;
}

TEST(FixedWidth, NumbersIgnoreTheLocale)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(s(fixedwidth::number(1.5, 8, 3)), "   1.500");
    EXPECT_EQ(s(fixedwidth::cellNumber("2.25", 6, 2)), "  2.25");
    QLocale::setDefault(saved);
}

struct TextCase {
    QString text;
    int width;
    const char* field; // "%*ls"
    const char* cut;   // cut to width, then "%*ls"
};

TEST(FixedWidth, TextFieldsCountCharacters)
{
    const TextCase cases[] = {
        {"Pressure", 10, "  Pressure", "  Pressure"},
        {"Sea level (flow sep.)", 10, "Sea level (flow sep.)", "Sea level "},
        {"kg/m³", 8, "   kg/m³", "   kg/m³"},            // ³ is one character (two bytes in UTF-8)
        {"Давление", 10, "  Давление", "  Давление"},    // Cyrillic: 8 characters
        {"Температура", 5, "Температура", "Темпе"},
        {QString::fromUcs4(U"a\U0001D70Cb"), 4, " a\U0001D70Cb", " a\U0001D70Cb"}, // σ outside the BMP
        {QString::fromUcs4(U"\U0001D70C\U0001D70Cx"), 2, "\U0001D70C\U0001D70Cx", "\U0001D70C\U0001D70C"},
        {"", 3, "   ", "   "},
        {"abc", 0, "abc", ""},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(s(fixedwidth::text(c.text, c.width)), c.field) << s(c.text);
        EXPECT_EQ(s(fixedwidth::cut(c.text, c.width)), c.cut) << s(c.text);
    }
    EXPECT_EQ(fixedwidth::length(QString::fromUcs4(U"\U0001D70C³")), 2);
}

struct CellCase {
    QString cell;
    const char* number; // cellNumber(cell, 10, 4)
    const char* value;  // cellValue(cell, 10, 4)
};

TEST(FixedWidth, CellsReadBackAsNumbers)
{
    const CellCase cases[] = {
        {"3095.117", " 3095.1170", " 3095.1170"},
        {"1.234e-04", "    0.0001", "    0.0001"},
        {" -12.5 ", "  -12.5000", "  -12.5000"},
        {"", "    0.0000", "          "},
        {"   ", "    0.0000", "          "},
        {"infinity", "    0.0000", "  infinity"},
        {"inf", "    0.0000", "       inf"},
        {"nan", "    0.0000", "       nan"},
        {"Failed", "    0.0000", "    Failed"},
        {"N.A.", "    0.0000", "      N.A."},
        {"1,5", "    0.0000", "       1,5"},
    };
    for (const CellCase& c : cases) {
        EXPECT_EQ(s(fixedwidth::cellNumber(c.cell, 10, 4)), c.number) << s(c.cell);
        EXPECT_EQ(s(fixedwidth::cellValue(c.cell, 10, 4)), c.value) << s(c.cell);
    }
    double value = -1.0;
    EXPECT_FALSE(fixedwidth::readNumber("Failed", value));
    EXPECT_EQ(value, 0.0);
}

TEST(FixedWidth, LinesEndWithTheProjectsLineEnd)
{
    EXPECT_EQ(s(fixedwidth::eol()), std::string(util::EOL));
}

} // namespace
