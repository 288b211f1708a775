#pragma once

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

#include <memory>
#include <string>
#include <vector>

namespace thermo {
class Database;
class Species;
} // namespace thermo

// One species of a species list: where it stands in the database it was
// listed from, whether it may only be a reactant, its side (1 oxidizer,
// valence below 0; 2 fuel), its name and description, its aggregate state
// (0 gaseous, 1 liquid, 2 solid) and whether it comes from the user files.
class ComponentModel {
public:
    ComponentModel(int position, bool reactantOnly, int role, const char* name, const char* description, int state,
                   bool userDefined);
    virtual ~ComponentModel() = default;

    int getPosition() const { return position; }
    bool isReactantOnly() const { return reactantOnly; }
    int getRole() const { return role; }
    const char* getName() const { return name.c_str(); }
    const char* getDescription() const { return description.c_str(); }
    int getState() const { return state; }
    bool isUserDefined() const { return userDefined; }

    void setName(const char* text) { name = text ? text : ""; }
    void setDescription(const char* text) { description = text ? text : ""; }
    void setUserDefined(bool value) { userDefined = value; }

private:
    int position;
    bool reactantOnly;
    int role;
    std::string name;        // UTF-8
    std::string description; // UTF-8
    int state;
    bool userDefined;
};

// The three-column species table (name, aggregate state, description) of the
// species dialog and the database editor. Rows are appended silently with
// addComponent and announced afterwards with insertRows.
class ComponentTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ComponentTableModel(QObject* parent);
    ~ComponentTableModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Announces rows that addComponent appended before; false when the rows
    // named are not all in the list.
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    // Removes (and announces) only rows that exist; false when none does.
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

    void addComponent(int position, bool reactantOnly, int role, const char* name, const char* description, int state,
                      bool userDefined);
    // Appends the row of a species of that database: the oxidizer side for a
    // negative valence, else the fuel side; gaseous, liquid or solid; blue
    // when it comes from the user files.
    void addSpecies(int position, const thermo::Species& species, const thermo::Database& database);
    // The row record, or null for a row the table does not hold.
    ComponentModel* getComponent(int row) const;

private:
    std::vector<std::unique_ptr<ComponentModel>> rows;
};

// The filter and sort proxy over a ComponentTableModel: gaseous reaction
// products hidden or shown, one aggregate state or all, a role mask (1
// oxidizer side, 2 fuel side, 3 user-defined species) and a plain text
// searched in every column, ignoring case. Names and descriptions sort by
// their bytes, in reverse, so that the view's initial descending order shows
// them in increasing byte order.
class SpeciesSortFilterProxyModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit SpeciesSortFilterProxyModel(QObject* parent);

    void setGaseousProductsHidden(bool hidden);
    void setRoleFilter(bool enabled, int mask);

    // -1 any state, else only rows of this state.
    void setStateFilter(int state);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    bool hideGaseousProducts = true;
    bool roleFilter = false;
    int roleMask = 3;
    int stateFilter = -1;
};
