#pragma once

// The font of texts laid out in columns (the log window): one whose glyphs
// share one advance.

#include <QFont>

// Whether "i", "M" and "." advance by the same width in this font: what a
// column of text needs, whatever the font's own spacing flag says.
bool hasEqualAdvances(const QFont& font);

// The desktop's fixed-pitch font when Qt calls it fixed-pitch and it
// measures so; else the first installed family that does both; else the
// first that at least measures fixed (a font that fontconfig calls "dual",
// such as Noto Sans Mono); else the desktop's fixed-pitch font as it is.
QFont fixedPitchFont();
