#pragma once

#include <QAbstractTableModel>

#include <memory>

class ComponentFeedSubsystem;

// One propellant's feed paths as a one-column list: row 0 the main feed
// branch, then gas generator / preburner feed branch 1 and 2 when held, then
// the named branches in order. Read-only: items are selected, never edited
// in place. Without a subsystem the list is empty.
class BranchesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // What a row shows.
    enum Kind { MainFeedBranch = 0, GGBranch1 = 1, GGBranch2 = 2, NamedBranch = 3, Nothing = 4 };
    struct Item {
        Kind kind;
        int branch; // the named branch's index, else -1
    };

    BranchesModel();
    ~BranchesModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Takes the subsystem over (null: none) and releases the held one; the
    // model is reset.
    void setSubsystem(ComponentFeedSubsystem* subsystem);
    ComponentFeedSubsystem* subsystem() const { return held.get(); }
    void setTitle(const QString& text);
    QString title() const { return titleText; }

    // The item of a row (Nothing for a row the list does not have).
    Item itemOfRow(int row) const;
    // The row of an item (-1 when the list does not show it).
    int rowOfItem(Item item) const;

    void insertGGBranch1();
    void insertGGBranch2();
    void removeGGBranch1();
    void removeGGBranch2();
    // name in UTF-8; the new branch is the last row.
    void insertBranch(const char* name);
    void removeBranch(int branch);
    // Removes what a row shows; row 0, the main feed branch, stays.
    void deleteRow(int row);

private:
    QString titleText;
    std::unique_ptr<ComponentFeedSubsystem> held;
};
