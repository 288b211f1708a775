#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

// The read-only text table behind the result tables (placeholder until the
// results model itself is built): header texts and rows of cell texts,
// column 0 the row name and the last column the unit.
class ResultsModel : public QAbstractTableModel {
public:
    // The parent is not used: whoever creates the model owns it.
    ResultsModel(bool alignAllRight, QObject* parent);
    ~ResultsModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool insertColumns(int column, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeColumns(int column, int count, const QModelIndex& parent = QModelIndex()) override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Appends a column after the last with that header text.
    void appendColumn(const QString& header);

private:
    bool alignAllRight;
    QStringList headers;
    QList<QStringList> rows;
};

// removeRows(0, rowCount()) on any table model.
void removeAllRows(QAbstractItemModel* model);
