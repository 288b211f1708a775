#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QVector>

#include <cmath>

#include <memory>
#include <vector>

class QwtPlotCurve;

// One row of a result table: its name (column 0), its unit (the last
// column) and the value texts of the columns between. The values may be
// fewer or more than the table has value columns. A value may also keep
// the number its text shows rounded, for the exports.
class ParameterModel {
public:
    virtual ~ParameterModel() = default;

    QString name() const { return name_; }
    QString unit() const { return unit_; }
    const QStringList& values() const { return values_; }

    void setName(const QString& name) { name_ = name; }
    void setUnit(const QString& unit) { unit_ = unit; }
    // Value number i (counting from 0), the list extended with empty texts
    // until that position exists; a number kept for it before goes.
    void setValue(int i, const QString& text);
    // The number value i shows (NaN: none, the text is all there is).
    void setNumber(int i, double number);
    double number(int i) const { return i >= 0 && i < numbers_.size() ? numbers_[i] : std::nan(""); }

private:
    QString name_;
    QString unit_;
    QStringList values_;
    QVector<double> numbers_;
};

// The read-only text table behind every result table. Every cell arrives
// formatted; the model never formats, converts or sorts. Column 0 shows a
// row's name, the last column its unit, the columns between its values:
// the column roles follow from the column count alone, and adding or
// removing columns never touches the rows. Views cannot edit it; the code
// that fills it writes through setData with the edit role, after the row
// insertion that tells the views of the new cells (setData itself is
// silent; refresh() announces later changes).
class ResultsModel : public QAbstractTableModel {
public:
    // The number a value cell shows rounded, as a double, for the exports
    // to write with all its digits; no data for a cell without one.
    static constexpr int NumberRole = Qt::UserRole + 1;

    // The parent is not used: whoever creates the model owns it. With
    // alignAllRight every cell is right-aligned; otherwise the name and the
    // unit columns are left-aligned and the values right-aligned.
    explicit ResultsModel(bool alignAllRight, QObject* parent = nullptr);
    // Removes all rows, then all columns, so attached views hear of it
    // before the lists go.
    ~ResultsModel() override;
    ResultsModel(const ResultsModel&) = delete;
    ResultsModel& operator=(const ResultsModel&) = delete;

    // A table has no children: any valid parent has no rows and no columns.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // Display role: the header text, tool-tip role: the tool tip, whatever
    // the orientation (an empty text beyond the columns).
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Edit role: the header text, and the tool tip too while it is empty;
    // tool-tip role: the tool tip.
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;
    // Rows are only ever appended: count empty rows go after the last one,
    // whatever row says, and are announced there.
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool insertColumns(int column, int count, const QModelIndex& parent = QModelIndex()) override;
    // The rows or columns from row (column) on that exist, up to count.
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeColumns(int column, int count, const QModelIndex& parent = QModelIndex()) override;

    // A column after the last, with its header text (which also becomes its
    // tool tip unless one is given).
    void appendColumn(const QString& header);
    void appendColumn(const char* header);
    void appendColumn(const QString& header, const QString& toolTip);
    void setColumnHeader(int column, const QString& header);
    // A new row: name, values and unit. The unit lands in the unit column
    // when values holds columnCount() - 2 texts, as emptyValues makes it.
    void appendParameter(const QString& name, const QString& unit, const QStringList& values);
    // The same, each value with the number it shows (NaN for a text that
    // is no number).
    void appendParameter(const QString& name, const QString& unit, const QStringList& values,
                         const QVector<double>& numbers);
    // The numbers behind the value cells of a row, number i for column i
    // (NaN: none); the name and unit columns have none.
    void setNumbers(int row, const QVector<double>& numbers);
    // dataChanged over the whole table.
    void refresh();
    // Cell i of a row from text i, as setData writes it (silently); a null
    // text leaves its cell as it is. Without a model index and a QVariant
    // per cell: batch runs write thousands of rows.
    void writeRow(int row, const QStringList& cells);
    // dataChanged over rows first .. last, every column: the rows written
    // since the views last heard of them.
    void rowsChanged(int first, int last);

    // The record of a row (null beyond the rows).
    const ParameterModel* parameter(int row) const;

    // Helpers that work on any table model.
    // A new row with cell i from text i.
    static void appendRow(QAbstractItemModel* model, const QStringList& cells);
    // appendRow for each list, announced as one insertion, so that a view
    // lays itself out once rather than once per row.
    static void appendRows(QAbstractItemModel* model, const QVector<QStringList>& rows);
    // Cells first .. first+count-1 of a row from the texts of the same
    // position (empty beyond the list).
    static void setRow(QAbstractItemModel* model, int row, const QStringList& cells, int first, int count);
    // The list made of columnCount() empty texts.
    static void emptyRow(const QAbstractItemModel* model, QStringList& list);
    // The list made of one empty text per value column (none with fewer
    // than three columns).
    void emptyValues(QStringList& list) const;

    // The curve of one row of a product-fraction table (the name, then
    // `step` cells per station, the first of them the fraction plotted) with
    // the stations at x = 1, 2, ..., appended to curves. A table of more
    // than 10 rows leaves out a row none of whose cells reaches 0.001.
    void fractionCurve(int row, QList<QwtPlotCurve*>& curves, int step) const;

private:
    bool isUnitColumn(int column) const { return column == columnCount() - 1; }

    bool alignAllRight;
    QStringList headers;
    QStringList toolTips;
    std::vector<std::unique_ptr<ParameterModel>> rows;
};

// removeRows(0, rowCount()) on any table model.
void removeAllRows(QAbstractItemModel* model);
