#include "ColumnFitter.h"

#include "GuiHelpers.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <algorithm>

ColumnFitter::ColumnFitter(QTreeView* view) : view_(view), metrics_(view->font())
{
    latin1_.fill(-1);
}

void ColumnFitter::reset()
{
    metrics_ = QFontMetrics(view_->font());
    latin1_.fill(-1);
    const QAbstractItemModel* model = view_->model();
    columns_.assign(model ? static_cast<std::size_t>(model->columnCount()) : 0, Column{});
    // Each column as wide as its header's longest line, no wider: a column
    // of short numbers under a short header stays narrow.
    QHeaderView* header = view_->header();
    setSectionsToHeaderTexts(header);
    for (std::size_t c = 0; c < columns_.size(); ++c) columns_[c].width = header->sectionSize(static_cast<int>(c));
}

int ColumnFitter::estimate(const QString& text)
{
    int width = 0;
    for (const QChar ch : text) {
        const ushort code = ch.unicode();
        if (code < latin1_.size()) {
            int& advance = latin1_[code];
            if (advance < 0) advance = metrics_.horizontalAdvance(ch);
            width += advance;
        } else {
            width += metrics_.horizontalAdvance(ch);
        }
    }
    return width;
}

void ColumnFitter::noteText(int row, int column, const QString& text)
{
    if (column < 0 || column >= static_cast<int>(columns_.size()) || text.isEmpty()) return;
    Column& c = columns_[static_cast<std::size_t>(column)];
    // The text as the view's delegate shows it (a number may be shown to
    // fewer digits than the cell keeps).
    const auto* delegate = qobject_cast<const QStyledItemDelegate*>(view_->itemDelegate());
    const int width = estimate(delegate ? delegate->displayText(text, view_->locale()) : text);
    if (width <= c.widest) return;
    c.widest = width;
    c.row = row;
    c.grown = true;
}

void ColumnFitter::note(int row, const QStringList& texts)
{
    for (int c = 0; c < texts.size(); ++c)
        if (!texts[c].isNull()) noteText(row, c, texts[c]);
}

void ColumnFitter::noteRows(int first, int last)
{
    const QAbstractItemModel* model = view_->model();
    if (!model) return;
    last = std::min(last, model->rowCount() - 1);
    for (int r = std::max(first, 0); r <= last; ++r)
        for (int c = 0; c < static_cast<int>(columns_.size()); ++c)
            noteText(r, c, model->index(r, c).data().toString());
}

void ColumnFitter::apply()
{
    const QAbstractItemModel* model = view_->model();
    if (!model) return;
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        Column& column = columns_[c];
        if (!column.grown) continue;
        column.grown = false;
        const int section = static_cast<int>(c);
        if (column.row < 0 || column.row >= model->rowCount() || section >= model->columnCount()) continue;
        // The exact width of the widest text, as the view's own fit would
        // measure it.
        const int width = view_->sizeHintForIndex(model->index(column.row, section)).width();
        if (width <= column.width) continue;
        column.width = width;
        view_->header()->resizeSection(section, width);
    }
}
