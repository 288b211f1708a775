#include "BatchControls.h"

#include "ItemDelegates.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeView>

namespace {

void setNameAndTip(QWidget* widget, const QString& name, const QString& tip)
{
    if (!name.isEmpty()) widget->setObjectName(name);
    if (!tip.isEmpty()) widget->setStatusTip(tip);
}

} // namespace

void setFlatRowsLook(QTreeView* view)
{
    view->setItemsExpandable(false);
    view->setRootIsDecorated(false);
    view->setSortingEnabled(false);
    view->setAlternatingRowColors(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

BatchControls addBatchControls(QWidget* page, QWidget* body, QGridLayout* grid, QAbstractItemModel* model,
                               const BatchControlOptions& options)
{
    BatchControls controls;
    auto* view = controls.view = new QTreeView(body);
    if (!options.viewName.isEmpty()) view->setObjectName(options.viewName);
    view->setModel(model);
    setFlatRowsLook(view);
    // Every row is one line of text: the view need not measure each row
    // that changes. The columns follow the texts through the driver's
    // fitter rather than a fit of many rows per change (a double click on a
    // section's edge fits it the view's own way).
    view->setUniformRowHeights(true);
    view->header()->setSectionResizeMode(QHeaderView::Interactive);
    // Sixteen columns of results fit beside the navigation pane: the numbers
    // shown to four significant digits (copies, saved text and plots keep
    // every digit), the long headers on lines.
    view->setItemDelegate(new ShownNumberDelegate(view));
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    grid->addWidget(view, 7, 0, 1, 7);
    grid->setRowStretch(7, 1);
    grid->setColumnStretch(5, 1);

    controls.copyAll = new QAction(BatchControls::tr("Copy All"), page);
    controls.copyAll->setStatusTip(options.copyAllTip);
    controls.copySelected = new QAction(BatchControls::tr("Copy Selected"), page);
    controls.copySelected->setStatusTip(BatchControls::tr("Copy selected rows to clipboard"));

    auto* bar = new QHBoxLayout;
    controls.start = new QPushButton(BatchControls::tr("Start"), body);
    setNameAndTip(controls.start, "start", options.startTip);
    controls.stop = new QPushButton(BatchControls::tr("Stop"), body);
    setNameAndTip(controls.stop, "stop", options.stopTip);
    controls.stop->setEnabled(false);
    controls.progress = new QProgressBar(body);
    setNameAndTip(controls.progress, options.progressName, QString());
    controls.progress->setRange(0, 1);
    controls.progress->setValue(0);
    controls.print = new QPushButton(BatchControls::tr("&Print"), body);
    setNameAndTip(controls.print, "print", options.printTip);
    controls.save = new QPushButton(BatchControls::tr("&Save As..."), body);
    setNameAndTip(controls.save, options.saveName, options.saveTip);
    bar->addWidget(controls.start);
    bar->addSpacing(5);
    bar->addWidget(controls.stop);
    bar->addWidget(controls.progress, 1);
    bar->addSpacing(5);
    bar->addWidget(controls.print);
    bar->addSpacing(5);
    bar->addWidget(controls.save);
    grid->addLayout(bar, 8, 0, 1, 7);
    return controls;
}
