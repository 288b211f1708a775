#include "BranchesModel.h"

#include "ComponentFeedSubsystem.h"

#include "input/BranchParameters.h"

BranchesModel::BranchesModel() : titleText(tr("Branch name")) {}

BranchesModel::~BranchesModel() = default;

// A list: items have no children (a tree view would otherwise nest the list
// in every item).
int BranchesModel::rowCount(const QModelIndex& parent) const
{
    if (!held || parent.isValid()) return 0;
    return 1 + held->ggBranchCount() + held->branchCount();
}

int BranchesModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 1; }

BranchesModel::Item BranchesModel::itemOfRow(int row) const
{
    if (!held || row < 0 || row >= rowCount()) return {Nothing, -1};
    if (row == 0) return {MainFeedBranch, -1};
    if (row == 1 && held->hasGGBranch1()) return {GGBranch1, -1};
    if (row == 1 && held->hasGGBranch2()) return {GGBranch2, -1};
    if (row == 2 && held->hasGGBranch1() && held->hasGGBranch2()) return {GGBranch2, -1};
    return {NamedBranch, row - 1 - held->ggBranchCount()};
}

int BranchesModel::rowOfItem(Item item) const
{
    if (!held) return -1;
    switch (item.kind) {
    case MainFeedBranch: return 0;
    case GGBranch1: return held->hasGGBranch1() ? 1 : -1;
    case GGBranch2: return held->hasGGBranch2() ? 1 + int(held->hasGGBranch1()) : -1;
    case NamedBranch:
        return item.branch >= 0 && item.branch < held->branchCount() ? 1 + held->ggBranchCount() + item.branch : -1;
    default: return -1;
    }
}

QVariant BranchesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !held) return QVariant();
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return QVariant();
    const Item item = itemOfRow(index.row());
    switch (item.kind) {
    case MainFeedBranch: return tr("Main feed branch");
    case GGBranch1: return tr("GG/Preburner feed branch 1");
    case GGBranch2: return tr("GG/Preburner feed branch 2");
    case NamedBranch: return QString::fromStdString(held->getBranch(item.branch).getName());
    default: return QVariant();
    }
}

bool BranchesModel::setData(const QModelIndex&, const QVariant&, int) { return false; }

QVariant BranchesModel::headerData(int, Qt::Orientation, int role) const
{
    return role == Qt::DisplayRole ? QVariant(titleText) : QVariant();
}

Qt::ItemFlags BranchesModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

void BranchesModel::setSubsystem(ComponentFeedSubsystem* subsystem)
{
    // The views learn of the new rows, so none keeps an index into the old copy.
    beginResetModel();
    held.reset(subsystem);
    endResetModel();
}

void BranchesModel::setTitle(const QString& text)
{
    titleText = text;
    emit layoutChanged();
}

void BranchesModel::insertGGBranch1()
{
    if (!held || held->hasGGBranch1()) return;
    beginInsertRows(QModelIndex(), 1, 1);
    held->createGGBranch1();
    endInsertRows();
    emit dataChanged(index(1, 0), index(1, 0));
}

void BranchesModel::insertGGBranch2()
{
    if (!held || held->hasGGBranch2()) return;
    const int row = held->hasGGBranch1() ? 2 : 1;
    beginInsertRows(QModelIndex(), row, row);
    held->createGGBranch2();
    endInsertRows();
    emit dataChanged(index(row, 0), index(row, 0));
}

void BranchesModel::removeGGBranch1()
{
    if (!held || !held->hasGGBranch1()) return;
    beginRemoveRows(QModelIndex(), 1, 1);
    held->deleteGGBranch1();
    endRemoveRows();
}

void BranchesModel::removeGGBranch2()
{
    if (!held || !held->hasGGBranch2()) return;
    const int row = held->hasGGBranch1() ? 2 : 1;
    beginRemoveRows(QModelIndex(), row, row);
    held->deleteGGBranch2();
    endRemoveRows();
}

void BranchesModel::insertBranch(const char* name)
{
    if (!held) return;
    const int row = rowCount();
    beginInsertRows(QModelIndex(), row, row);
    held->addNewBranch(name);
    endInsertRows();
    emit dataChanged(index(row, 0), index(row, 0));
}

void BranchesModel::removeBranch(int branch)
{
    if (!held || branch < 0) return;
    const int row = 1 + held->ggBranchCount() + branch;
    if (row >= rowCount()) return;
    beginRemoveRows(QModelIndex(), row, row);
    held->removeBranch(branch);
    endRemoveRows();
}

void BranchesModel::deleteRow(int row)
{
    const Item item = itemOfRow(row);
    switch (item.kind) {
    case GGBranch1: removeGGBranch1(); break;
    case GGBranch2: removeGGBranch2(); break;
    case NamedBranch: removeBranch(item.branch); break;
    default: break;
    }
}
