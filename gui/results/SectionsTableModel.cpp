/*
 * Keeps a nozzle's extra stations as rows of an editable table and moves them between the project
 * and the view. load() fills the rows from the project, the view edits them through data() and
 * setData(), and store() writes them back sorted, so an edit stays in the table until store() is
 * called. The proxy model sorts only what the view shows: it reads kind and value through two
 * extra roles of column 0, and within the subsonic ratios its rising order differs from the
 * falling one that store() writes.
 */
#include "SectionsTableModel.h"

#include "input/NozzleFlowOptions.h"

#include <algorithm>

// "supesonic" is the program's own spelling of the label.
const char* const SectionsTableModel::typeLabels[3] = {"A/At (subsonic)", "A/At (supesonic)", "pc/p"};
const char* const SectionsTableModel::pressureLabel = "p, Pa";

int SectionsTableModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat. A valid parent must answer 0, or a tree view would look for child rows
    // under each station.
    return parent.isValid() ? 0 : static_cast<int>(stations.size());
}

int SectionsTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant SectionsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QVariant();
    if (section == 0) return tr("Ratio");
    if (section == 1) return tr("Type");
    return QVariant();
}

QVariant SectionsTableModel::data(const QModelIndex& index, int role) const
{
    // The row check guards the lookup below, which does no bounds check of its own.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return QVariant();
    const SectionModel& s = *stations[index.row()];
    switch (role) {
    case Qt::TextAlignmentRole: return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::DisplayRole:
        if (index.column() == 0) return QStringLiteral("%1").arg(s.value);
        // Kinds count from 1 and the labels from 0: kind 3 takes typeLabels[2], "pc/p". Kind 4
        // lies past the array and falls through to the pressure label.
        if (s.kind >= SectionModel::SUBSONIC_AREA_RATIO && s.kind <= SectionModel::PRESSURE_RATIO)
            return QString::fromUtf8(typeLabels[s.kind - 1]);
        return QString::fromUtf8(pressureLabel);
    case KindRole: return index.column() == 0 ? QVariant(s.kind) : QVariant();
    case ValueRole: return index.column() == 0 ? QVariant(s.value) : QVariant();
    }
    return QVariant();
}

bool SectionsTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= rowCount()) return false;
    SectionModel& s = *stations[index.row()];
    if (index.column() == 0) {
        s.value = value.toDouble();
    } else if (index.column() == 1) {
        const int item = value.toInt();
        // The item index is one less than the kind: item 1 gives 2, a supersonic area ratio, and
        // item 3 gives 4, a pressure.
        if (item >= 0 && item <= 3) s.kind = item + 1;
    } else {
        return false;
    }
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags SectionsTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
}

bool SectionsTableModel::insertRows(int, int count, const QModelIndex& parent)
{
    if (parent.isValid() || count < 1) return false;
    // The requested row is ignored. With three rows and a count of 2, the new ones are announced
    // and appended as rows 3 and 4.
    const int first = rowCount();
    beginInsertRows(QModelIndex(), first, first + count - 1);
    for (int i = 0; i < count; ++i) stations.push_back(std::make_unique<SectionModel>());
    endInsertRows();
    return true;
}

bool SectionsTableModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0) return false;
    // The range is cut at the table's end: row 3 with a count of 5 in a table of six gives last =
    // min(8, 6) - 1 = 5.
    const int last = std::min(row + count, rowCount()) - 1;
    // Nothing to remove, by a zero count or a row past the end. This must return before
    // beginRemoveRows(), which needs last to be at least row.
    if (last < row) return true;
    beginRemoveRows(QModelIndex(), row, last);
    stations.erase(stations.begin() + row, stations.begin() + last + 1);
    endRemoveRows();
    return true;
}

void SectionsTableModel::load(const thermo::input::NozzleFlowOptions& nozzle)
{
    // The rows are replaced as a whole, so views and the proxy are told to drop their indexes
    // instead of following single rows.
    beginResetModel();
    stations.clear();
    for (std::size_t i = 0; i < nozzle.getSectionListSize(); ++i) {
        const thermo::input::NozzleSectionConditions& section = nozzle.getSection(i);
        auto s = std::make_unique<SectionModel>();
        if (section.isAreaRatio()) {
            s->kind = section.isSuperSonicAreaRatio() ? SectionModel::SUPERSONIC_AREA_RATIO
                                                      : SectionModel::SUBSONIC_AREA_RATIO;
            s->value = section.getAreaRatio();
        } else if (section.isPressureRatio()) {
            s->kind = SectionModel::PRESSURE_RATIO;
            s->value = section.getPressureRatio();
        } else if (section.isPressure()) {
            s->kind = SectionModel::PRESSURE;
            s->value = section.getPressure(true);
        } else {
            continue;
        }
        stations.push_back(std::move(s));
    }
    endResetModel();
}

void SectionsTableModel::store(thermo::input::NozzleFlowOptions& nozzle) const
{
    // Pointers are sorted, not the rows: the method is const and the table keeps its own order.
    // The stations still own the objects.
    std::vector<const SectionModel*> ordered;
    for (const auto& s : stations) ordered.push_back(s.get());
    // Stable, so that stations equal in kind and value keep their row order.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const SectionModel* a, const SectionModel* b) { return stationLessThan(*a, *b); });
    nozzle.clearSectionList();
    for (const SectionModel* s : ordered) {
        thermo::input::NozzleSectionConditions& section = nozzle.setSection();
        switch (s->kind) {
        case SectionModel::SUBSONIC_AREA_RATIO: section.setAreaRatio(s->value, false); break;
        case SectionModel::SUPERSONIC_AREA_RATIO: section.setAreaRatio(s->value, true); break;
        case SectionModel::PRESSURE_RATIO: section.setPressureRatio(s->value); break;
        default: section.setPressure(s->value, thermo::input::PressureUnits::Pa, false); break;
        }
    }
}

bool SectionsTableModel::stationLessThan(const SectionModel& a, const SectionModel& b)
{
    // Subsonic 3 comes before subsonic 1.5, but supersonic 1.5 before supersonic 3. Equal stations
    // must compare false both ways, as the sort requires.
    if (a.kind != b.kind) return a.kind < b.kind;
    // Subsonic area ratios fall towards the throat.
    if (a.kind == SectionModel::SUBSONIC_AREA_RATIO) return a.value > b.value;
    return a.value < b.value;
}

bool SectionSortFilterProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QAbstractItemModel* model = sourceModel();
    // Both indexes belong to the source model. Column 0 is read whichever column is sorted,
    // because only it answers these roles.
    const int kindLeft = model->index(left.row(), 0).data(SectionsTableModel::KindRole).toInt();
    const int kindRight = model->index(right.row(), 0).data(SectionsTableModel::KindRole).toInt();
    if (kindLeft != kindRight) return kindLeft < kindRight;
    return model->index(left.row(), 0).data(SectionsTableModel::ValueRole).toDouble() <
           model->index(right.row(), 0).data(SectionsTableModel::ValueRole).toDouble();
}
