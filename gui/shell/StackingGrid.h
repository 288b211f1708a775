#pragma once

// A form grid whose rows put their names beside their fields where the
// window is wide enough, and above them where it is not: on a narrow screen
// the page keeps every field in view without scrolling sideways.
//
// The grid is filled in its wide arrangement: names in column 0, fields in
// columns 1 .. fieldColumns, a stretch column after them. The narrow
// arrangement puts each row's name on a line of its own across the fields'
// columns and the row's fields on the line below it, field column c in
// column c - 1; an item across all columns from column 0 (an editor under
// the form) stays across them. A placement of one's own can be given for
// an item where this rule does not suit it (narrowRow and underRow name
// the rows of a wide row's fields and of a line left free under them).
// A name that may wrap stands on one line beside its fields where the
// width allows, and wraps where it does not.

#include <QAbstractScrollArea>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLayoutItem>
#include <QObject>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

class StackingGrid : public QObject {
public:
    struct Place {
        int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
    };

    // Takes the grid's present placements as its wide arrangement. `room`
    // is the scroll area the grid's page scrolls in (its width decides),
    // `content` the widget it scrolls, whose minimum width is to fit.
    StackingGrid(QGridLayout* grid, int fieldColumns, QAbstractScrollArea* room, QWidget* content)
        : QObject(grid), grid(grid), fields(fieldColumns), room(room), content(content)
    {
        for (int i = 0; i < grid->count(); ++i) {
            Item item;
            item.item = grid->itemAt(i);
            grid->getItemPosition(i, &item.wide.row, &item.wide.column, &item.wide.rowSpan, &item.wide.columnSpan);
            item.alignment = item.item->alignment();
            item.narrow = narrowPlace(item.wide);
            items.push_back(item);
            // A name that wraps keeps to one line beside its fields.
            if (auto* label = qobject_cast<QLabel*>(item.item->widget()); label && label->wordWrap()) {
                wrapping.push_back(label);
                label->setWordWrap(false);
            }
        }
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->rowStretch(r) > 0) rowStretches[r] = grid->rowStretch(r);
        for (int c = 0; c < grid->columnCount(); ++c)
            if (grid->columnStretch(c) > 0) columnStretches[c] = grid->columnStretch(c);
        room->installEventFilter(this);
    }

    // The item's own narrow placement.
    void setNarrow(QLayoutItem* item, Place place)
    {
        for (Item& i : items)
            if (i.item == item) i.narrow = place;
    }
    void setNarrow(QWidget* widget, Place place) { setNarrow(itemOf(widget), place); }

    // Called after each choice of arrangement (a content that keeps its
    // own size takes its new one there).
    std::function<void()> afterFitting;

    // The column that takes the width left over in the narrow arrangement;
    // by default the one after the fields, so that they keep their widths.
    void setNarrowStretchColumn(int column) { narrowStretch = column; }

    // Chooses the arrangement for the scroll area's present width: the
    // wide one when the content fits it so, else the narrow one.
    void fit()
    {
        int width = room->width() - 2 * room->frameWidth() -
                    room->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, room);
        // Less the margins of the layout the content stands in.
        if (const QWidget* parent = content->parentWidget(); parent && parent->layout()) {
            const QMargins margins = parent->layout()->contentsMargins();
            width -= margins.left() + margins.right();
        }
        // Narrow at this width or a wider one before: narrow still (a
        // height's change, as its rows' own, need not lay it out twice).
        if (wide || width > narrowAt) {
            // Names on one line beside their fields, else wrapped beside
            // them, else above them.
            arrange(true);
            wrapNames(false);
            if (content->minimumSizeHint().width() > width) wrapNames(true);
            if (content->minimumSizeHint().width() > width) {
                arrange(false);
                narrowAt = width;
            }
        }
        if (afterFitting) afterFitting();
    }

    void arrange(bool toWide)
    {
        if (toWide == wide) return;
        wide = toWide;
        while (grid->count() > 0) grid->takeAt(0);
        // Above its fields a name wraps within the fields' width.
        if (!wide) wrapNames(true);
        for (const auto& [row, stretch] : rowStretches) {
            grid->setRowStretch(row, 0);
            grid->setRowStretch(narrowRow(row), 0);
        }
        for (const auto& [column, stretch] : columnStretches) grid->setColumnStretch(column, 0);
        grid->setColumnStretch(narrowStretch, 0);
        for (const Item& i : items) {
            const Place& p = wide ? i.wide : i.narrow;
            if (QLayout* layout = i.item->layout())
                grid->addLayout(layout, p.row, p.column, p.rowSpan, p.columnSpan, i.alignment);
            else
                grid->addItem(i.item, p.row, p.column, p.rowSpan, p.columnSpan, i.alignment);
        }
        for (const auto& [row, stretch] : rowStretches) grid->setRowStretch(wide ? row : narrowRow(row), stretch);
        if (wide)
            for (const auto& [column, stretch] : columnStretches) grid->setColumnStretch(column, stretch);
        else
            grid->setColumnStretch(narrowStretch, 1);
        forgetSizes();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == room && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) fit();
        return QObject::eventFilter(watched, event);
    }

private:
    struct Item {
        QLayoutItem* item = nullptr;
        Place wide, narrow;
        Qt::Alignment alignment;
    };

    // Narrow, wide row r takes rows 3r (its name) and 3r + 1 (its fields);
    // row 3r + 2 is left for an item placed under them.
public:
    static int narrowRow(int row) { return 3 * row + 1; }
    static int underRow(int row) { return 3 * row + 2; }

private:
    void wrapNames(bool wrap)
    {
        bool changed = false;
        for (QLabel* label : wrapping)
            if (label->wordWrap() != wrap) {
                label->setWordWrap(wrap);
                changed = true;
            }
        if (changed) forgetSizes();
    }

    static void invalidateTree(QLayout* layout)
    {
        if (!layout) return;
        layout->invalidate();
        for (int i = 0; i < layout->count(); ++i) invalidateTree(layout->itemAt(i)->layout());
    }

    // The layouts from the grid up to the content keep their sizes until
    // they are next laid out: they forget them now, so that the content's
    // least width is measured for the new arrangement at once.
    void forgetSizes()
    {
        for (QObject* o = grid; o; o = o->parent()) {
            if (auto* layout = qobject_cast<QLayout*>(o)) {
                layout->invalidate();
                continue;
            }
            auto* widget = qobject_cast<QWidget*>(o);
            if (!widget) break;
            widget->updateGeometry();
            if (widget == content || !widget->parentWidget()) break;
            invalidateTree(widget->parentWidget()->layout());
        }
    }


    Place narrowPlace(const Place& w) const
    {
        if (w.column == 0 && w.columnSpan == 1) return {3 * w.row, 0, 1, fields};
        if (w.column == 0) return {narrowRow(w.row), 0, 1, fields};
        const int column = std::min(w.column - 1, fields - 1);
        return {narrowRow(w.row), column, 1, std::max(1, std::min(w.columnSpan, fields - column))};
    }

    QLayoutItem* itemOf(QWidget* widget) const
    {
        const int i = grid->indexOf(widget);
        return i >= 0 ? grid->itemAt(i) : nullptr;
    }

    QGridLayout* grid;
    int fields;
    int narrowStretch = fields;
    QAbstractScrollArea* room;
    QWidget* content;
    std::vector<Item> items;
    std::map<int, int> rowStretches, columnStretches;
    std::vector<QLabel*> wrapping;
    bool wide = true;
    int narrowAt = 0;
};
