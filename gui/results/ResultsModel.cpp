#include "ResultsModel.h"

#include "GuiHelpers.h"

#include <algorithm>

void ParameterModel::setValue(int i, const QString& text)
{
    while (values_.size() <= i) values_.append(QString());
    values_[i] = text;
    if (i < numbers_.size()) numbers_[i] = std::nan("");
}

void ParameterModel::setNumber(int i, double number)
{
    if (i < 0) return;
    while (numbers_.size() <= i) numbers_.append(std::nan(""));
    numbers_[i] = number;
}

ResultsModel::ResultsModel(bool alignAllRight, QObject*) : alignAllRight(alignAllRight) {}

ResultsModel::~ResultsModel()
{
    removeRows(0, rowCount());
    removeColumns(0, columnCount());
}

int ResultsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows.size());
}

int ResultsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : headers.size();
}

QVariant ResultsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return QVariant();
    const int column = index.column();
    if (role == Qt::TextAlignmentRole) {
        const bool right = alignAllRight || (column != 0 && !isUnitColumn(column));
        return int((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    if (role == NumberRole) {
        if (column == 0 || isUnitColumn(column)) return QVariant();
        const double number = rows[index.row()]->number(column - 1);
        return std::isnan(number) ? QVariant() : QVariant(number);
    }
    if (role != Qt::DisplayRole) return QVariant();
    const ParameterModel& record = *rows[index.row()];
    // Column 0 first: in a one-column table it is the name column.
    if (column == 0) return record.name();
    if (isUnitColumn(column)) return record.unit();
    return record.values().value(column - 1);
}

bool ResultsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return false;
    ParameterModel& record = *rows[index.row()];
    const int column = index.column();
    if (column == 0) record.setName(value.toString());
    else if (isUnitColumn(column)) record.setUnit(value.toString());
    else record.setValue(column - 1, value.toString());
    return true;
}

QVariant ResultsModel::headerData(int section, Qt::Orientation, int role) const
{
    // A translation's soft hyphens (where a long word may break on a header
    // of lines) stay in the header as set; shown, printed and saved it is
    // one word.
    const QChar softHyphen(SOFT_HYPHEN);
    if (role == Qt::EditRole) return headers.value(section);
    if (role == Qt::DisplayRole) return headers.value(section).remove(softHyphen);
    if (role == Qt::ToolTipRole) return toolTips.value(section).remove(softHyphen);
    return QVariant();
}

bool ResultsModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (role == Qt::EditRole) {
        if (section >= 0 && section < columnCount()) {
            headers[section] = value.toString();
            // A tool tip set on its own stays.
            if (toolTips[section].isEmpty()) toolTips[section] = headers[section];
        }
    } else if (role == Qt::ToolTipRole) {
        if (section >= 0 && section < toolTips.size()) toolTips[section] = value.toString();
    } else {
        return false;
    }
    if (columnCount() > 0) emit headerDataChanged(orientation, 0, columnCount() - 1);
    return true;
}

bool ResultsModel::insertRows(int, int count, const QModelIndex& parent)
{
    if (parent.isValid() || count < 1) return false;
    const int first = rowCount();
    beginInsertRows(QModelIndex(), first, first + count - 1);
    for (int i = 0; i < count; ++i) rows.push_back(std::make_unique<ParameterModel>());
    endInsertRows();
    return true;
}

bool ResultsModel::insertColumns(int column, int count, const QModelIndex& parent)
{
    if (parent.isValid() || count < 1) return false;
    column = std::clamp(column, 0, columnCount());
    beginInsertColumns(QModelIndex(), column, column + count - 1);
    for (int i = 0; i < count; ++i) {
        headers.insert(column, QString());
        toolTips.insert(column, QString());
    }
    endInsertColumns();
    return true;
}

bool ResultsModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0) return false;
    const int last = std::min(row + count, rowCount()) - 1;
    if (last < row) return true;
    beginRemoveRows(QModelIndex(), row, last);
    rows.erase(rows.begin() + row, rows.begin() + last + 1);
    endRemoveRows();
    return true;
}

bool ResultsModel::removeColumns(int column, int count, const QModelIndex& parent)
{
    if (parent.isValid() || column < 0) return false;
    const int last = std::min(column + count, columnCount()) - 1;
    if (last < column) return true;
    beginRemoveColumns(QModelIndex(), column, last);
    for (int i = column; i <= last; ++i) {
        headers.removeAt(column);
        toolTips.removeAt(column);
    }
    endRemoveColumns();
    return true;
}

void ResultsModel::appendColumn(const QString& header)
{
    const int column = columnCount();
    insertColumns(column, 1);
    setHeaderData(column, Qt::Horizontal, header, Qt::EditRole);
}

void ResultsModel::appendColumn(const char* header)
{
    appendColumn(QString::fromUtf8(header));
}

void ResultsModel::appendColumn(const QString& header, const QString& toolTip)
{
    const int column = columnCount();
    appendColumn(header);
    setHeaderData(column, Qt::Horizontal, toolTip, Qt::ToolTipRole);
}

void ResultsModel::setColumnHeader(int column, const QString& header)
{
    setHeaderData(column, Qt::Horizontal, header, Qt::EditRole);
}

void ResultsModel::appendParameter(const QString& name, const QString& unit, const QStringList& values)
{
    const int row = rowCount();
    insertRows(row, 1);
    setData(index(row, 0), name, Qt::EditRole);
    for (int i = 0; i < values.size(); ++i) setData(index(row, i + 1), values[i], Qt::EditRole);
    setData(index(row, values.size() + 1), unit, Qt::EditRole);
}

void ResultsModel::appendParameter(const QString& name, const QString& unit, const QStringList& values,
                                   const QVector<double>& numbers)
{
    appendParameter(name, unit, values);
    ParameterModel& record = *rows.back();
    for (int i = 0; i < numbers.size() && i < values.size(); ++i) record.setNumber(i, numbers[i]);
}

void ResultsModel::setNumbers(int row, const QVector<double>& numbers)
{
    if (row < 0 || row >= rowCount()) return;
    ParameterModel& record = *rows[static_cast<std::size_t>(row)];
    for (int c = 1; c + 1 < columnCount() && c < numbers.size(); ++c) record.setNumber(c - 1, numbers[c]);
}

void ResultsModel::refresh()
{
    if (rowCount() > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void ResultsModel::writeRow(int row, const QStringList& cells)
{
    if (row < 0 || row >= rowCount()) return;
    ParameterModel& record = *rows[static_cast<std::size_t>(row)];
    const int columns = columnCount();
    for (int c = 0; c < cells.size() && c < columns; ++c) {
        if (cells[c].isNull()) continue;
        if (c == 0) record.setName(cells[c]);
        else if (isUnitColumn(c)) record.setUnit(cells[c]);
        else record.setValue(c - 1, cells[c]);
    }
}

void ResultsModel::rowsChanged(int first, int last)
{
    first = std::max(first, 0);
    last = std::min(last, rowCount() - 1);
    if (first <= last && columnCount() > 0) emit dataChanged(index(first, 0), index(last, columnCount() - 1));
}

const ParameterModel* ResultsModel::parameter(int row) const
{
    return row >= 0 && row < rowCount() ? rows[row].get() : nullptr;
}

void ResultsModel::appendRow(QAbstractItemModel* model, const QStringList& cells)
{
    const int row = model->rowCount();
    model->insertRows(row, 1);
    for (int i = 0; i < cells.size(); ++i) model->setData(model->index(row, i), cells[i], Qt::EditRole);
}

void ResultsModel::appendRows(QAbstractItemModel* model, const QVector<QStringList>& rows)
{
    if (rows.isEmpty()) return;
    if (auto* results = dynamic_cast<ResultsModel*>(model)) {
        // setData's rules written straight into the records: a batch page's
        // thousands of placeholder rows without a model index and a QVariant
        // per cell.
        const int first = results->rowCount();
        results->beginInsertRows(QModelIndex(), first, first + rows.size() - 1);
        for (int r = 0; r < rows.size(); ++r) {
            results->rows.push_back(std::make_unique<ParameterModel>());
            results->writeRow(first + r, rows[r]);
        }
        results->endInsertRows();
        return;
    }
    const int first = model->rowCount();
    model->insertRows(first, rows.size());
    for (int r = 0; r < rows.size(); ++r)
        for (int i = 0; i < rows[r].size(); ++i)
            model->setData(model->index(first + r, i), rows[r][i], Qt::EditRole);
}

void ResultsModel::setRow(QAbstractItemModel* model, int row, const QStringList& cells, int first, int count)
{
    for (int i = first; i < first + count; ++i) model->setData(model->index(row, i), cells.value(i), Qt::EditRole);
}

void ResultsModel::emptyRow(const QAbstractItemModel* model, QStringList& list)
{
    list.clear();
    for (int i = 0; i < model->columnCount(); ++i) list.append(QString());
}

void ResultsModel::emptyValues(QStringList& list) const
{
    list.clear();
    for (int i = 0; i < columnCount() - 2; ++i) list.append(QString());
}

void removeAllRows(QAbstractItemModel* model)
{
    model->removeRows(0, model->rowCount());
}
