#pragma once

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

#include <memory>
#include <vector>

namespace thermo {
namespace input {
class NozzleFlowOptions;
}
} // namespace thermo

// One extra nozzle station as the stations dialog edits it.
class SectionModel {
public:
    enum Kind {
        SUBSONIC_AREA_RATIO = 1,
        SUPERSONIC_AREA_RATIO = 2,
        PRESSURE_RATIO = 3, // pc/p
        PRESSURE = 4,       // Pa; only from a project
    };
    virtual ~SectionModel() = default;

    int kind = SUPERSONIC_AREA_RATIO;
    double value = 1.0;
};

// The stations of the dialog: column 0 the value, column 1 the kind. A row
// keeps the value it was given in full; the table shows it with six
// significant digits.
class SectionsTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Column 0 also answers these roles, for the value's editor.
    enum Roles { KindRole = Qt::UserRole, ValueRole = Qt::UserRole + 1 };

    // The labels of kinds 1 to 3, which the Type editor offers; a pressure
    // station (kind 4) shows "p, Pa".
    static const char* const typeLabels[3];
    static const char* const pressureLabel;

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Column 0 takes a number; column 1 an item index 0 to 3 (kinds 1 to
    // 4); other indices leave the kind.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // New stations (supersonic area ratio 1.0) go after the last row.
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

    const SectionModel& station(int row) const { return *stations[row]; }

    // Replaces the rows by the project's stations, in list order, with
    // their full values (a station of no known kind is passed over).
    void load(const thermo::input::NozzleFlowOptions& nozzle);
    // Replaces the project's stations by the rows, in the order of the
    // flow (stationLessThan).
    void store(thermo::input::NozzleFlowOptions& nozzle) const;

    // Subsonic area ratios falling towards the throat, then supersonic
    // area ratios rising, then pressure ratios and pressures rising.
    static bool stationLessThan(const SectionModel& a, const SectionModel& b);

private:
    std::vector<std::unique_ptr<SectionModel>> stations;
};

// The dialog's view order: by kind, then by value, whichever column is
// sorted.
class SectionSortFilterProxyModel : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
