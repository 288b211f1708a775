#include "GuiHelpers.h"

#include "SettingsStore.h"

#include <QAbstractItemModel>
#include <QFileInfo>
#include <QString>

namespace {

QString groupOrDefault(const QString& group)
{
    return group.isEmpty() ? QStringLiteral("LastFilePath") : group;
}

} // namespace

void saveLastFilePath(const QString& filePath, const QString& group)
{
    SettingsStore store;
    store.beginGroup(groupOrDefault(group));
    store.setValue("lastFilePath", filePath);
    store.endGroup();
}

QString loadLastFilePath(const QString& group)
{
    SettingsStore store;
    store.beginGroup(groupOrDefault(group));
    const QString path = store.value("lastFilePath", QString()).toString();
    store.endGroup();
    return path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
}

void clearTableModel(QAbstractItemModel* model)
{
    model->removeRows(0, model->rowCount());
    model->removeColumns(0, model->columnCount());
}
