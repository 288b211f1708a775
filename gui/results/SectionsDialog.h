#pragma once

#include <QDialog>

// The extra nozzle stations of the project (placeholder until the dialog
// itself is built): Ok and Cancel leave the project as it is.
class SectionsDialog : public QDialog {
    Q_OBJECT
public:
    SectionsDialog();
};
