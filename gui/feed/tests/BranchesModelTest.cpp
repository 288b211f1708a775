// The feed page's branch lists without the page: the working copy of one
// propellant's feed records and the list model over it.
#include "BranchesModel.h"
#include "ComponentFeedSubsystem.h"
#include "GuiTest.h"

#include "input/TurbopumpFeedSystem.h"
#include "thermo/Exception.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <functional>

using namespace thermo::input;

namespace {

QStringList rows(const BranchesModel& model)
{
    QStringList texts;
    for (int r = 0; r < model.rowCount(); ++r) texts << model.data(model.index(r, 0), Qt::DisplayRole).toString();
    return texts;
}

ComponentFeedSubsystem* subsystem(bool gg1, bool gg2, QStringList names)
{
    auto* s = new ComponentFeedSubsystem("oxidizerFeedSystem");
    if (gg1) s->createGGBranch1();
    if (gg2) s->createGGBranch2();
    for (const QString& name : names) s->addNewBranch(name.toUtf8().constData());
    return s;
}

// The code of the thermo::Exception a call raises, or -1.
int failure(const std::function<void()>& call)
{
    try {
        call();
    } catch (const thermo::Exception& e) {
        return int(e.getType());
    }
    return -1;
}

} // namespace

class BranchesModelTest : public QObject {
    Q_OBJECT
private slots:
    void rowMapping_data();
    void rowMapping();
    void modelTesterThroughEdits();
    void ggBranchesAtMostTwo();
    void mainFeedBranchStays();
    void emptyModel();
    void subsystemRefusesAbsentAndDoubleRecords();
    void subsystemCopiesAreDeep();
};

void BranchesModelTest::rowMapping_data()
{
    QTest::addColumn<bool>("gg1");
    QTest::addColumn<bool>("gg2");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("kinds");
    QTest::addColumn<QList<int>>("branches");
    const QString main = "Main feed branch", b1 = "GG/Preburner feed branch 1", b2 = "GG/Preburner feed branch 2";
    const QStringList named = {"bleed", "Zweig \xc3\x84-1"};
    using K = BranchesModel;
    QTest::newRow("main only") << false << false << QStringList() << QStringList{main} << QList<int>{K::MainFeedBranch}
                               << QList<int>{-1};
    QTest::newRow("named only") << false << false << named << QStringList{main, named[0], named[1]}
                                << QList<int>{K::MainFeedBranch, K::NamedBranch, K::NamedBranch}
                                << QList<int>{-1, 0, 1};
    QTest::newRow("branch 1") << true << false << named << QStringList{main, b1, named[0], named[1]}
                              << QList<int>{K::MainFeedBranch, K::GGBranch1, K::NamedBranch, K::NamedBranch}
                              << QList<int>{-1, -1, 0, 1};
    QTest::newRow("branch 2 alone") << false << true << named << QStringList{main, b2, named[0], named[1]}
                                    << QList<int>{K::MainFeedBranch, K::GGBranch2, K::NamedBranch, K::NamedBranch}
                                    << QList<int>{-1, -1, 0, 1};
    QTest::newRow("both") << true << true << named << QStringList{main, b1, b2, named[0], named[1]}
                          << QList<int>{K::MainFeedBranch, K::GGBranch1, K::GGBranch2, K::NamedBranch, K::NamedBranch}
                          << QList<int>{-1, -1, -1, 0, 1};
    QTest::newRow("both, no names") << true << true << QStringList() << QStringList{main, b1, b2}
                                    << QList<int>{K::MainFeedBranch, K::GGBranch1, K::GGBranch2}
                                    << QList<int>{-1, -1, -1};
}

void BranchesModelTest::rowMapping()
{
    QFETCH(bool, gg1);
    QFETCH(bool, gg2);
    QFETCH(QStringList, names);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, kinds);
    QFETCH(QList<int>, branches);
    BranchesModel model;
    model.setSubsystem(subsystem(gg1, gg2, names));
    QCOMPARE(model.rowCount(), texts.size());
    QCOMPARE(model.columnCount(), 1);
    QCOMPARE(rows(model), texts);
    for (int r = 0; r < texts.size(); ++r) {
        const BranchesModel::Item item = model.itemOfRow(r);
        QCOMPARE(int(item.kind), kinds[r]);
        QCOMPARE(item.branch, branches[r]);
        QCOMPARE(model.rowOfItem(item), r);
        const QModelIndex index = model.index(r, 0);
        QCOMPARE(model.data(index, Qt::ToolTipRole).toString(), texts[r]);
        QCOMPARE(model.data(index, Qt::TextAlignmentRole).toInt(), 129);
        QCOMPARE(int(model.flags(index)), 33);
        QVERIFY(!model.setData(index, "x", Qt::EditRole));
    }
    QCOMPARE(int(model.itemOfRow(texts.size()).kind), int(BranchesModel::Nothing));
    QCOMPARE(int(model.itemOfRow(-1).kind), int(BranchesModel::Nothing));
}

void BranchesModelTest::modelTesterThroughEdits()
{
    BranchesModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setSubsystem(subsystem(false, true, {"a"}));
    model.insertBranch("b");
    model.insertGGBranch1();
    QCOMPARE(rows(model), (QStringList{"Main feed branch", "GG/Preburner feed branch 1",
                                       "GG/Preburner feed branch 2", "a", "b"}));
    model.deleteRow(3);
    model.removeGGBranch2();
    model.setTitle("Oxidizer feed subsystem");
    QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Oxidizer feed subsystem"));
    QCOMPARE(rows(model), (QStringList{"Main feed branch", "GG/Preburner feed branch 1", "b"}));
    model.setSubsystem(nullptr);
    QCOMPARE(model.rowCount(), 0);
}

void BranchesModelTest::ggBranchesAtMostTwo()
{
    BranchesModel model;
    model.setSubsystem(subsystem(false, false, {"tap"}));
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // What "Add GG branch" does: branch 1, else branch 2, else nothing.
    for (int press = 0; press < 3; ++press) {
        if (!model.subsystem()->hasGGBranch1())
            model.insertGGBranch1();
        else
            model.insertGGBranch2();
    }
    QCOMPARE(inserted.count(), 2);
    QCOMPARE(rows(model), (QStringList{"Main feed branch", "GG/Preburner feed branch 1",
                                       "GG/Preburner feed branch 2", "tap"}));
}

void BranchesModelTest::mainFeedBranchStays()
{
    BranchesModel model;
    model.setSubsystem(subsystem(true, false, {"tap"}));
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    for (int row : {0, -1, 3, 99}) model.deleteRow(row);
    QCOMPARE(removed.count(), 0);
    QCOMPARE(model.rowCount(), 3);
    model.deleteRow(1);
    QCOMPARE(rows(model), (QStringList{"Main feed branch", "tap"}));
    model.removeBranch(1); // no such branch
    QCOMPARE(model.rowCount(), 2);
}

void BranchesModelTest::emptyModel()
{
    BranchesModel model;
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Branch name"));
    QVERIFY(!model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
    // Without a subsystem every request is ignored.
    model.insertBranch("x");
    model.insertGGBranch1();
    model.deleteRow(1);
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.data(QModelIndex(), Qt::DisplayRole).isValid());
}

void BranchesModelTest::subsystemRefusesAbsentAndDoubleRecords()
{
    ComponentFeedSubsystem s("fuelFeedSystem");
    QCOMPARE(failure([&] { s.getBoostPump(); }), 0);
    QCOMPARE(failure([&] { s.getGGBranch1(); }), 0);
    QCOMPARE(failure([&] { s.getGGBranch2(); }), 0);
    QCOMPARE(failure([&] { s.getBranch(0); }), 0);
    QCOMPARE(failure([&] { s.getBranch(-1); }), 0);
    QCOMPARE(failure([&] { s.getFeedLine(); }), -1);
    s.createBoostPump();
    QCOMPARE(failure([&] { s.createBoostPump(); }), 0);
    QCOMPARE(s.getBoostPump().getDischargePressure(true), 1.5e6);
    s.createGGBranch2();
    QCOMPARE(failure([&] { s.createGGBranch2(); }), 0);
    s.removeBranch(0); // nothing to remove
    s.clear();
    QCOMPARE(failure([&] { s.getFeedLine(); }), 0);
}

void BranchesModelTest::subsystemCopiesAreDeep()
{
    TurbopumpFeedSystem system;
    auto* line = new ChamberFeedSubsystemParameters("fuelFeedSystem");
    line->setValveZeta(1.5);
    line->setInjectorMu(0.6);
    system.setFuelFeedSystem(line);
    auto* branch = new BranchParameters("tap");
    branch->setConnectTo("pump");
    system.addFuelBranch(branch);

    ComponentFeedSubsystem copy("fuelFeedSystem");
    copy.loadFrom(system, FeedSide::Fuel);
    copy.getFeedLine().setValveZeta(9);
    copy.getBranch(0).setName("changed");
    QCOMPARE(system.getFuelFeedSystem().getValveZeta(), 1.5);
    QCOMPARE(system.getFuelBranch(0).getName(), std::string("tap"));

    TurbopumpFeedSystem target;
    copy.storeInto(target, FeedSide::Oxidizer);
    QVERIFY(!target.isFuelFeedSystem());
    QCOMPARE(target.getOxidizerFeedSystem().getInjectorMu(), 0.6);
    QCOMPARE(target.getOxidizerBranch(0).getConnectTo(), std::string("pump"));
    copy.getBranch(0).setConnectTo("other");
    QCOMPARE(target.getOxidizerBranch(0).getConnectTo(), std::string("pump"));
}

ZORVAN_GUI_TEST_MAIN(BranchesModelTest)
#include "BranchesModelTest.moc"
