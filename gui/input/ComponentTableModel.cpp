#include "ComponentTableModel.h"

#include "thermo/Database.h"
#include "thermo/Species.h"

#include <QColor>

#include <algorithm>
#include <cstring>

ComponentModel::ComponentModel(int position, bool reactantOnly, int role, const char* name, const char* description,
                               int state, bool userDefined)
    : position(position), reactantOnly(reactantOnly), role(role), name(name ? name : ""),
      description(description ? description : ""), state(state), userDefined(userDefined)
{
}

ComponentTableModel::ComponentTableModel(QObject* parent) : QAbstractTableModel(parent) {}

ComponentTableModel::~ComponentTableModel() = default;

int ComponentTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows.size());
}

int ComponentTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 3; }

QVariant ComponentTableModel::data(const QModelIndex& index, int role) const
{
    const ComponentModel* c = index.column() < 3 ? getComponent(index.row()) : nullptr;
    if (!c || index.column() < 0) return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == 0) return QString::fromUtf8(c->getName());
        if (index.column() == 2) return QString::fromUtf8(c->getDescription());
        if (c->getState() == 0) return tr("gaseous");
        return c->getState() == 1 ? tr("liquid") : tr("solid");
    case Qt::TextAlignmentRole: return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        if (c->isUserDefined()) return QColor(Qt::blue);
        if (!c->isReactantOnly() && c->getState() == 0) return QColor(Qt::red);
        return QColor(Qt::black);
    case Qt::ToolTipRole: return c->isUserDefined() ? tr("User-defined species") : QString();
    default: return QVariant();
    }
}

QVariant ComponentTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QVariant();
    switch (section) {
    case 0: return tr("Component");
    case 1: return tr("Aggregate state");
    case 2: return tr("Component description and source data references");
    default: return QVariant();
    }
}

bool ComponentTableModel::insertRows(int row, int count, const QModelIndex&)
{
    if (row < 0 || count <= 0 || row + count > rowCount()) return false;
    beginInsertRows(QModelIndex(), row, row + count - 1);
    endInsertRows();
    return true;
}

bool ComponentTableModel::removeRows(int row, int count, const QModelIndex&)
{
    const int n = rowCount();
    if (row < 0 || row >= n || count <= 0) return false;
    const int last = std::min(n, row + count) - 1;
    beginRemoveRows(QModelIndex(), row, last);
    rows.erase(rows.begin() + row, rows.begin() + last + 1);
    endRemoveRows();
    return true;
}

void ComponentTableModel::addSpecies(int position, const thermo::Species& species, const thermo::Database& database)
{
    int state = 0;
    if (species.getCondensed() > 0) state = species.isLiquid() ? 1 : 2;
    addComponent(position, species.isReactantOnly(), species.getValence() < 0 ? 1 : 2, species.getName().c_str(),
                 species.getDescr().c_str(), state, database.isUserDefinedSpecies(&species));
}

void ComponentTableModel::addComponent(int position, bool reactantOnly, int role, const char* name,
                                       const char* description, int state, bool userDefined)
{
    rows.push_back(std::make_unique<ComponentModel>(position, reactantOnly, role, name, description, state, userDefined));
}

ComponentModel* ComponentTableModel::getComponent(int row) const
{
    if (row < 0 || row >= rowCount()) return nullptr;
    return rows[static_cast<std::size_t>(row)].get();
}

SpeciesSortFilterProxyModel::SpeciesSortFilterProxyModel(QObject* parent) : QSortFilterProxyModel(parent) {}

void SpeciesSortFilterProxyModel::setGaseousProductsHidden(bool hidden)
{
    hideGaseousProducts = hidden;
    invalidateFilter();
}

void SpeciesSortFilterProxyModel::setRoleFilter(bool enabled, int mask)
{
    roleFilter = enabled;
    roleMask = mask;
    invalidateFilter();
}

void SpeciesSortFilterProxyModel::setStateFilter(int state)
{
    stateFilter = state;
    invalidateFilter();
}

bool SpeciesSortFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const auto* table = qobject_cast<const ComponentTableModel*>(sourceModel());
    const ComponentModel* c = table ? table->getComponent(sourceRow) : nullptr;
    if (!c) return false;
    if (hideGaseousProducts && !c->isReactantOnly() && c->getState() <= 0) return false;
    if (stateFilter >= 0 && stateFilter != c->getState()) return false;
    if (roleFilter && roleMask != 0) {
        if (roleMask == 3) {
            if (!c->isUserDefined()) return false;
        } else if ((c->getRole() & roleMask) != c->getRole()) {
            return false;
        }
    }
    return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}

bool SpeciesSortFilterProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const auto* table = qobject_cast<const ComponentTableModel*>(sourceModel());
    const ComponentModel* l = table ? table->getComponent(left.row()) : nullptr;
    const ComponentModel* r = table ? table->getComponent(right.row()) : nullptr;
    if (!l || !r) return false;
    // strcmp compares the bytes as unsigned values.
    switch (left.column()) {
    case 0: return std::strcmp(l->getName(), r->getName()) > 0;
    case 2: return std::strcmp(l->getDescription(), r->getDescription()) > 0;
    default: return l->getState() < r->getState();
    }
}
