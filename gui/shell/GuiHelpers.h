#pragma once

class QAbstractItemModel;
class QString;

// The last file path chosen in a file dialog, kept in a group of the
// settings store ("LastFilePath" when group is empty) under "lastFilePath".
void saveLastFilePath(const QString& filePath, const QString& group);
// The directory of the stored path, the empty text when none is stored:
// the start directory for the caller's next file dialog.
QString loadLastFilePath(const QString& group);

// Removes every row, then every column, of a model (root parent); the
// model's own overrides decide what removal means.
void clearTableModel(QAbstractItemModel* model);
