#pragma once

#include <QDialog>

class QTreeView;
class SectionSortFilterProxyModel;
class SectionsTableModel;

// "Nozzle Stations": the project's extra nozzle stations as a table to
// extend, edit and shrink. The project is touched only by Ok, which
// replaces its station list by the table's stations in the order of the
// flow; Cancel and closing the window leave it as it was.
class SectionsDialog : public QDialog {
    Q_OBJECT
public:
    // Builds the dialog over the current project's stations and restores
    // its window geometry (group "SectionsWindow").
    SectionsDialog();
    ~SectionsDialog() override;

    SectionsTableModel* model;
    SectionSortFilterProxyModel* proxy;
    QTreeView* view;

public slots:
    void ok();
    // A supersonic area ratio of 1.2 after the last row (also the Insert
    // key).
    void addSectionSlot();
    // The stations of the selected rows (also the Delete key).
    void deleteSectionSlot();

protected:
    // Stores the window geometry.
    void closeEvent(QCloseEvent* event) override;
};
