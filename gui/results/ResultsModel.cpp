#include "ResultsModel.h"

ResultsModel::ResultsModel(bool alignAllRight, QObject* parent) : alignAllRight(alignAllRight)
{
    (void)parent;
}

ResultsModel::~ResultsModel() = default;

int ResultsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows.size();
}

int ResultsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : headers.size();
}

QVariant ResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < headers.size())
        return headers.at(section);
    return QVariant();
}

QVariant ResultsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows.size()) return QVariant();
    if (role == Qt::DisplayRole) {
        const QStringList& cells = rows.at(index.row());
        return index.column() < cells.size() ? cells.at(index.column()) : QString();
    }
    if (role == Qt::TextAlignmentRole) {
        const bool right = alignAllRight || (index.column() > 0 && index.column() < headers.size() - 1);
        return int((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    return QVariant();
}

bool ResultsModel::insertRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || row > rows.size() || count < 1) return false;
    beginInsertRows(parent, row, row + count - 1);
    for (int i = 0; i < count; ++i) rows.insert(row, QStringList());
    endInsertRows();
    return true;
}

bool ResultsModel::insertColumns(int column, int count, const QModelIndex& parent)
{
    if (parent.isValid() || column < 0 || column > headers.size() || count < 1) return false;
    beginInsertColumns(parent, column, column + count - 1);
    for (int i = 0; i < count; ++i) headers.insert(column, QString());
    endInsertColumns();
    return true;
}

bool ResultsModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || count < 1 || row + count > rows.size()) return false;
    beginRemoveRows(parent, row, row + count - 1);
    for (int i = 0; i < count; ++i) rows.removeAt(row);
    endRemoveRows();
    return true;
}

bool ResultsModel::removeColumns(int column, int count, const QModelIndex& parent)
{
    if (parent.isValid() || column < 0 || count < 1 || column + count > headers.size()) return false;
    beginRemoveColumns(parent, column, column + count - 1);
    for (int i = 0; i < count; ++i) headers.removeAt(column);
    endRemoveColumns();
    return true;
}

bool ResultsModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (orientation != Qt::Horizontal || role != Qt::EditRole || section < 0 || section >= headers.size())
        return false;
    headers[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

bool ResultsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.row() >= rows.size()) return false;
    QStringList& cells = rows[index.row()];
    while (cells.size() <= index.column()) cells.append(QString());
    cells[index.column()] = value.toString();
    emit dataChanged(index, index);
    return true;
}

void ResultsModel::appendColumn(const QString& header)
{
    const int column = headers.size();
    insertColumns(column, 1);
    setHeaderData(column, Qt::Horizontal, header, Qt::EditRole);
}

void removeAllRows(QAbstractItemModel* model)
{
    model->removeRows(0, model->rowCount());
}
