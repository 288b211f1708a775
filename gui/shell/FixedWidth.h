#pragma once

// FixedWidth — the one fixed-width formatter of the GUI's text exports
// (clipboard copies, saved text reports of the result and batch pages).
//
// printf's field widths and precisions applied to QString:
//   fixedwidth::text(s, 19)          "%19ls"   right-aligned; a longer text is kept whole
//   fixedwidth::cut(s, 10)           "%10ls" of s cut to 10 characters first
//   fixedwidth::number(v, 10, 4)     "%10.4f"  fixed notation, C locale
//   fixedwidth::cellNumber(c, 10, 4) a table cell read back as a number; a
//                                    cell that is no number prints as 0.0000
//   fixedwidth::cellValue(c, 10, 4)  the same, but a word ("infinity",
//                                    "Failed") is printed as it stands and
//                                    an empty cell stays empty
// Widths count characters (Unicode code points, as "%ls" counts wchar_t on
// this platform), never bytes or UTF-16 units, so "kg/m³", Cyrillic headers
// and characters outside the BMP line up like ASCII. No wchar_t, no
// process locale: numbers always use "." as decimal point.
// Every line of an export ends with fixedwidth::eol(), the project's line
// end (util::EOL).

#include <QString>

namespace fixedwidth {

// The project's line end as QString.
const QString& eol();

// Number of characters (code points) of a text.
int length(const QString& text);

// "%*ls": the text right-aligned in a field of `width` characters.
QString text(const QString& text, int width);
// The text cut to at most `width` characters, then right-aligned in them.
QString cut(const QString& text, int width);
// "%*.*f": fixed notation with `precision` decimals, right-aligned.
QString number(double value, int width, int precision);

// Reads a table cell's text as a number (surrounding blanks ignored, "."
// as decimal point, exponents allowed). False for an empty cell, a word or
// a text that reads as infinity or NaN; `value` is then 0.
bool readNumber(const QString& cell, double& value);
// A cell as a number with `precision` decimals; a cell that is no number
// counts as 0.
QString cellNumber(const QString& cell, int width, int precision);
// A cell as a number with `precision` decimals; an empty cell stays empty
// and a word (a cell that is not empty and no number) keeps its text.
QString cellValue(const QString& cell, int width, int precision);

} // namespace fixedwidth
