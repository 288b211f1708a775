#pragma once

#include <QString>

// Qt writes no PostScript: documents and charts go to a PDF first, which
// poppler's pdftops converts. Returns the empty text on success, else a
// message that says why (not started, failed with its own words, timed
// out, wrote nothing).
QString convertPdfToPostScript(const QString& pdf, const QString& target, bool eps);
