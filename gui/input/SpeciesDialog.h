#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

class ComponentEditor;
class ComponentTableModel;
class QLineEdit;
class QModelIndex;
class QRadioButton;
class QTreeView;
class SpeciesSortFilterProxyModel;

namespace thermo {
class Database;
}

// The "Components" dialog: the species of a database, narrowed by aggregate
// state and by a text, from which the user picks one or more. Run it through
// prompter().exec(); when it is accepted, selectedComponents() holds the
// names of the chosen rows. It lists the species present when it is built.
class SpeciesDialog : public QDialog {
    Q_OBJECT
public:
    // kind 0 lists every species, 1 those of valence <= 0 (oxidizers), 2
    // those of valence >= 0 (fuels); a null database is the process-wide one.
    SpeciesDialog(int kind, thermo::Database* database = nullptr, QWidget* parent = nullptr);
    ~SpeciesDialog() override;

    // The names gathered by Ok or a double click (owned by the dialog).
    QStringList* selectedComponents() { return &selected; }

    // For tests and screenshots.
    QTreeView* view() const { return speciesView; }
    SpeciesSortFilterProxyModel* proxy() const { return proxyModel; }

public slots:
    void applyFilter();
    void showCompleteList(bool checked);
    void showLiquidComponents(bool checked);
    void showSolidComponents(bool checked);
    void showAllComponents(bool checked);
    void ok();
    void doubleClick(const QModelIndex& index);
    void layoutAboutToBeChanged();
    void layoutChanged();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Runs a change of the proxy's filters under the wait cursor and sorts again.
    void refilter(const std::function<void()>& change);
    void setStateFilter(int state);

    ComponentTableModel* tableModel;
    SpeciesSortFilterProxyModel* proxyModel;
    QTreeView* speciesView;
    QLineEdit* filterEdit;
    QStringList selected;
    QRadioButton* liquidButton;
    QRadioButton* solidButton;
    QRadioButton* allButton;
    QRadioButton* completeButton;
};

// The "New component" dialog: the species editor with an Ok button. Ok
// stores the species in the process-wide database and writes the user files
// it belongs to; the dialog is then accepted and getSpeciesName() gives the
// species' name. A failed write is shown, and the species stays in the
// working copy (the database editor can save it later).
class NewSpeciesDialog : public QDialog {
    Q_OBJECT
public:
    explicit NewSpeciesDialog(QWidget* parent = nullptr);

    QString getSpeciesName() const;
    ComponentEditor* editor() const { return componentEditor; }

public slots:
    void speciesCreated();
    void speciesUpdated();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void saveAndAccept();

    ComponentEditor* componentEditor;
};
