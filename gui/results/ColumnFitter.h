#pragma once

#include <QFontMetrics>
#include <QStringList>

#include <array>
#include <vector>

class QTreeView;

// Keeps a tree view's columns as wide as their widest text while rows
// arrive, at a cost per row that does not grow with the table. Qt's own
// fit (a header in ResizeToContents mode, or resizeSections) lays out the
// text of up to a thousand rows per column every time; this one estimates a
// text's width from its characters' advances (the numbers of a results table
// are digits, points and signs, which have no kerning), remembers each
// column's widest text, and asks the view for the exact width of a column's
// widest text only when a wider one arrives. Double-clicking a section's
// edge still fits that column the view's own way.
class ColumnFitter {
public:
    explicit ColumnFitter(QTreeView* view);

    // New columns or a new run: every column back to its header's width.
    void reset();
    // The texts of one row as they were written (null texts: cells left as
    // they were, skipped).
    void note(int row, const QStringList& texts);
    // Rows first .. last of the view's model, read cell by cell.
    void noteRows(int first, int last);
    // Widens the columns whose widest text grew since the last apply.
    void apply();

    // The estimated width of a text in pixels (the sum of its characters'
    // advances).
    int estimate(const QString& text);

private:
    struct Column {
        int width = 0;    // the section width applied
        int widest = 0;   // estimate of the widest text noted
        int row = -1;     // its row
        bool grown = false;
    };
    void noteText(int row, int column, const QString& text);

    QTreeView* view_;
    QFontMetrics metrics_;
    std::array<int, 256> latin1_{}; // advances of Latin-1 characters, -1 until measured
    std::vector<Column> columns_;
};
