#pragma once

#include <QItemDelegate>
#include <QStyledItemDelegate>

// The line-edit editing of the tables: the editor starts from the cell's
// text as shown, and the typed text goes to the model's setData (edit role),
// which reads the number; a text the model refuses is named in a warning.
void setLineEditFromDisplay(QWidget* editor, const QModelIndex& index);
void setModelFromLineEdit(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index);
// False, with a warning naming the text, when a number spin box editor holds
// a text it cannot take (the cell then keeps its value).
bool editorNumberTaken(QWidget* editor);

// The default delegate of the component tables: a line edit that starts
// from the cell's text as shown and hands the typed text to the model, and
// rows of one and a half font heights.
class SpeciesItemDelegate : public QItemDelegate {
    Q_OBJECT
public:
    explicit SpeciesItemDelegate(int fontHeight);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    int fontHeight;
};

// A combo box over a fixed list of unit texts (UTF-8, not owned: one of the
// shell's selector lists); the model stores the chosen item's index.
class UnitsDelegate : public QItemDelegate {
    Q_OBJECT
public:
    UnitsDelegate(const char* const* items, int itemCount);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

private:
    const char* const* items;
    int itemCount;
};

// A number spin box with a fixed range, step and number of decimals, in the
// "C" locale whatever the system's. A step of 0 or less, or decimals below
// 0, leave the spin box's own defaults.
class FractionDelegate : public QItemDelegate {
    Q_OBJECT
public:
    FractionDelegate(double minimum, double maximum, double singleStep, int decimals, int fontHeight);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

private:
    double minimum;
    double maximum;
    double singleStep;
    int decimals;
    int fontHeight;
};

// A cell's number as a results table shows it: decimals dropped beyond four
// significant digits, never a digit before the point ("39987.7964" ->
// "39988", "714.58" -> "714.6", "14.2487" -> "14.25", "0.0123" as it is);
// any other text as it is. The cell keeps its text for copies, saved text
// and plots.
QString shownNumber(const QString& text);

// Shows a results table's numbers as shownNumber writes them, so that a
// table of many columns fits its page; the model keeps every digit.
class ShownNumberDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& value, const QLocale& locale) const override;
};
