#pragma once

// The result tables and the reactants as fixed-width text, as the copies
// put them on the clipboard and the text report holds them: "#"-marked
// headings and rules, every table field followed by a tab and a blank,
// numbers re-read from the cells as shown. Plain functions over a model
// and the rows to write; the page translates the titles and header words
// and picks the rows (all, or the selected ones in selection order).
// Lines end with the project's line end.

#include <QList>
#include <QString>
#include <QStringList>

class QAbstractItemModel;
struct PropellantSummary;

namespace resultsText {

QString dashRule(); // "#" and 99 "-"
QString starRule(); // "#" and 99 "*"

// Tables 1, 3 and 4: name, values with 4 decimals, unit. A value cell that
// holds a word ("infinity") prints the word; an empty one 0.0000.
void propertiesTable(QString& out, const QAbstractItemModel& model, const QList<int>& rows, const QString& title);
// Table 2: two header lines from the station headers, the fraction texts
// as shown (0.0000000 for an empty cell).
void fractionsTable(QString& out, const QAbstractItemModel& model, const QList<int>& rows, const QString& title);
// Tables 5 and 6: a header of two lines (`words` over `units`) and every
// column but the last with 4 decimals; for an empty model only the
// closing lines.
void altitudeTable(QString& out, const QAbstractItemModel& model, const QList<int>& rows, const QString& title,
                   const QStringList& words, const QStringList& units);
void throttlingTable(QString& out, const QAbstractItemModel& model, const QList<int>& rows, const QString& title,
                     const QStringList& words, const QStringList& units);

// The reactants: components (temperature in K, or °F when not SI),
// totals, exploded formula and, for a propellant, the three ratios.
void propellant(QString& out, const PropellantSummary& propellant, bool SI, const QString& title);

} // namespace resultsText
