#pragma once

#include <QAbstractTableModel>
#include <QVariantList>
#include <QVector>

#include <memory>
#include <string>
#include <vector>

class QLabel;

// One component of a propellant (or coolant) list: the species, its mass
// fraction within the list, and its initial temperature and pressure. The
// unit fields are indexes into the shell's temperatureUnitItems and
// pressureUnitItems, not project unit codes.
class SpeciesModel {
public:
    SpeciesModel() = default;
    virtual ~SpeciesModel() = default;

    void setName(const char* utf8) { name = utf8 ? utf8 : ""; }

    std::string name;            // UTF-8; empty in a new row
    double massFraction = 0;
    double temperature = 0;      // -1000 after the cell was emptied
    int temperatureUnit = 0;     // "K"
    double pressure = 0;         // 0 after the cell was emptied
    int pressureUnit = 0;        // "MPa"
};

// The table behind every list of propellant components: species, mass
// fraction, temperature with unit, pressure with unit. It keeps a label with
// the sum of the mass fractions up to date (green when it is 1, red when it
// is not or when a fraction lies outside (0, 1]) and gives rows without a
// mass fraction the share the other rows leave to 1. Both work on the stored
// fractions, so that thirds sum to 1 although their cells show 0.333333.
class PropellantModel : public QAbstractTableModel {
    Q_OBJECT
public:
    PropellantModel(QObject* parent, bool longHeaders);
    ~PropellantModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Rows appended with their cells (each list the row's cells in column
    // order, as setData takes them), announced as one insertion, with one
    // refresh of the sum label: a list of thousands of components loads in
    // time proportional to its length. The rows keep the mass fractions
    // given; none is filled in.
    void appendRows(const QVector<QVariantList>& cells);

    // The label refreshed on every change of the rows; may be null.
    void setSumLabel(QLabel* label);
    void checkMassFractions(QLabel* label);
    void fillMissingMassFractions();
    // A row whose name equals the UTF-8 text byte for byte.
    bool findSpecies(const char* name) const;
    // The row's stored values (not cut to the digits the cells show); null
    // for a row the table does not hold.
    const SpeciesModel* getSpecies(int row) const;

private:
    // Writes a cell's value into the row; false when it is refused.
    static bool store(SpeciesModel& s, int column, const QVariant& value);
    const SpeciesModel* rowAt(const QModelIndex& index) const;
    double storedMassFraction(int row) const;

    std::vector<std::unique_ptr<SpeciesModel>> rows;
    bool longHeaders;
    QLabel* sumLabel = nullptr;
};
