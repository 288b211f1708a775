#include "PropellantModel.h"

#include "NumberField.h"
#include "SelectorMappings.h"

#include <QLabel>

#include <cmath>
#include <cstring>

namespace {

constexpr int columns = 6;
constexpr int alignLeftVCenter = Qt::AlignLeft | Qt::AlignVCenter;
const char* const validStyle = "background-color: #99ffaa;";
const char* const invalidStyle = "background-color: #ffaaaa;";

// Six significant digits, as every cell shows its number.
QString number(double value) { return QString("%1").arg(value); }

bool temperatureShown(double T, int unit)
{
    if (T > 0) return true;
    if (unit == 1) return T > -273.15;
    if (unit == 2) return T > -459.67;
    return false;
}

} // namespace

PropellantModel::PropellantModel(QObject* parent, bool longHeaders)
    : QAbstractTableModel(parent), longHeaders(longHeaders)
{
}

PropellantModel::~PropellantModel() = default;

int PropellantModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows.size());
}

int PropellantModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns; }

const SpeciesModel* PropellantModel::rowAt(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this || index.row() < 0 || index.column() < 0 ||
        index.row() >= rowCount() || index.column() >= columns)
        return nullptr;
    return rows[static_cast<std::size_t>(index.row())].get();
}

QVariant PropellantModel::data(const QModelIndex& index, int role) const
{
    const SpeciesModel* s = rowAt(index);
    if (!s) return QVariant();
    if (role == Qt::TextAlignmentRole) return alignLeftVCenter;
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return QVariant();
    switch (index.column()) {
    case 0: return QString::fromUtf8(s->name.c_str());
    case 1: return number(s->massFraction);
    case 2: return temperatureShown(s->temperature, s->temperatureUnit) ? QVariant(number(s->temperature)) : QVariant();
    case 3:
        if (s->temperatureUnit < 0 || s->temperatureUnit >= temperatureUnitItemsCount) return QVariant();
        return selectorItemText(temperatureUnitItems[s->temperatureUnit]);
    case 4: return s->pressure > 0 ? QVariant(number(s->pressure)) : QVariant();
    case 5:
        if (s->pressureUnit < 0 || s->pressureUnit >= pressureUnitItemsCount) return QVariant();
        return selectorItemText(pressureUnitItems[s->pressureUnit]);
    default: return QVariant();
    }
}

bool PropellantModel::store(SpeciesModel& s, int column, const QVariant& value)
{
    switch (column) {
    case 0: s.setName(value.toString().toUtf8().constData()); return true;
    case 1: return readCellNumber(value, s.massFraction);
    case 2:
        if (value.toString().isEmpty()) {
            s.temperature = -1000;
            return true;
        }
        return readCellNumber(value, s.temperature);
    case 3: {
        // An index the unit list does not hold is refused: the cell would
        // otherwise read past the list.
        bool ok = false;
        const int unit = value.toInt(&ok);
        if (!ok || unit < 0 || unit >= temperatureUnitItemsCount) return false;
        s.temperatureUnit = unit;
        return true;
    }
    case 4:
        if (value.toString().isEmpty()) {
            s.pressure = 0;
            return true;
        }
        return readCellNumber(value, s.pressure);
    case 5: {
        bool ok = false;
        const int unit = value.toInt(&ok);
        if (!ok || unit < 0 || unit >= pressureUnitItemsCount) return false;
        s.pressureUnit = unit;
        return true;
    }
    default: return false;
    }
}

bool PropellantModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !rowAt(index)) return false;
    if (!store(*rows[static_cast<std::size_t>(index.row())], index.column(), value)) return false;
    emit dataChanged(index, index);
    if (index.column() == 1 && sumLabel) checkMassFractions(sumLabel);
    return true;
}

void PropellantModel::appendRows(const QVector<QVariantList>& cells)
{
    if (cells.isEmpty()) return;
    const int first = rowCount();
    beginInsertRows(QModelIndex(), first, first + cells.size() - 1);
    for (const QVariantList& row : cells) {
        rows.push_back(std::make_unique<SpeciesModel>());
        for (int c = 0; c < row.size() && c < columns; ++c) store(*rows.back(), c, row[c]);
    }
    endInsertRows();
    if (sumLabel) checkMassFractions(sumLabel);
}

QVariant PropellantModel::headerData(int section, Qt::Orientation, int role) const
{
    if (section < 0 || section >= columns) return QVariant();
    if (role == Qt::DisplayRole) {
        switch (section) {
        case 0: return tr("Species");
        case 1: return longHeaders ? tr("Mass fraction") : tr("MF");
        case 2: return longHeaders ? tr("Temperature") : tr("T");
        case 3: return tr("Unit");
        case 4: return longHeaders ? tr("Pressure") : tr("p");
        default: return tr("Unit");
        }
    }
    if (role == Qt::ToolTipRole) {
        switch (section) {
        case 0: return tr("Species name");
        case 1: return tr("Mass fraction of the species in component");
        case 2: return tr("Initial temperature of the species");
        case 3: return tr("Temperature unit");
        case 4: return tr("Initial pressure of the species");
        default: return tr("Pressure unit");
        }
    }
    return QVariant();
}

bool PropellantModel::insertRows(int row, int count, const QModelIndex&)
{
    if (count > 0) {
        // Rows are only appended, whatever position the caller names.
        const int first = rowCount();
        beginInsertRows(QModelIndex(), first, first + count - 1);
        for (int i = 0; i < count; ++i) rows.push_back(std::make_unique<SpeciesModel>());
        endInsertRows();
    }
    (void)row;
    fillMissingMassFractions();
    if (sumLabel) checkMassFractions(sumLabel);
    return true;
}

bool PropellantModel::removeRows(int row, int count, const QModelIndex&)
{
    // Only rows that exist are announced and removed.
    const int n = rowCount();
    if (row >= 0 && row < n && count > 0) {
        const int last = std::min(n, row + count) - 1;
        beginRemoveRows(QModelIndex(), row, last);
        rows.erase(rows.begin() + row, rows.begin() + last + 1);
        endRemoveRows();
    }
    if (sumLabel) checkMassFractions(sumLabel);
    return true;
}

Qt::ItemFlags PropellantModel::flags(const QModelIndex& index) const
{
    if (!rowAt(index)) return Qt::NoItemFlags;
    if (index.column() == 0) return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
}

void PropellantModel::setSumLabel(QLabel* label)
{
    sumLabel = label;
    if (label) label->setText(tr("Sum of all the mass fractions: %1").arg(0));
}

double PropellantModel::storedMassFraction(int row) const
{
    return rows[static_cast<std::size_t>(row)]->massFraction;
}

const SpeciesModel* PropellantModel::getSpecies(int row) const
{
    if (row < 0 || row >= rowCount()) return nullptr;
    return rows[static_cast<std::size_t>(row)].get();
}

void PropellantModel::checkMassFractions(QLabel* label)
{
    if (!label) return;
    const int n = rowCount();
    if (n < 1) {
        label->setText(tr("Sum of all the mass fractions: %1").arg(0));
        label->setStyleSheet("background-color:;");
        return;
    }
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const double m = storedMassFraction(i);
        if (m <= 0 || m > 1) {
            label->setText(tr("Invalid mass fraction of %1").arg(data(index(i, 0), Qt::DisplayRole).toString()));
            label->setStyleSheet(invalidStyle);
            return;
        }
        sum += m;
    }
    label->setText(tr("Sum of all the mass fractions: %1").arg(sum));
    label->setStyleSheet(std::fabs(sum - 1) > 1e-6 ? invalidStyle : validStyle);
}

void PropellantModel::fillMissingMassFractions()
{
    const int n = rowCount();
    if (n < 1) return;
    if (n == 1) {
        setData(index(0, 1), QString("1.0"), Qt::EditRole);
        return;
    }
    double sum = 0;
    int zeros = 0;
    for (int i = 0; i < n; ++i) {
        const double m = storedMassFraction(i);
        sum += m;
        if (m == 0) ++zeros;
    }
    if (sum >= 1 || zeros == 0) return;
    const double share = (1 - sum) / zeros;
    for (int i = 0; i < n; ++i) {
        if (storedMassFraction(i) == 0) setData(index(i, 1), share, Qt::EditRole);
    }
}

bool PropellantModel::findSpecies(const char* name) const
{
    if (!name) return false;
    for (const auto& s : rows) {
        if (std::strcmp(s->name.c_str(), name) == 0) return true;
    }
    return false;
}
