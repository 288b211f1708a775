/*
 * Builds the four-tab results page of one performance analysis and keeps its tables, captions and
 * notes in step with it. The constructor makes the models, views and labels once. setPerformance
 * stores an analysis and derives the correction factors from it; showResults then has fillResults
 * write the tables of the first two tabs and shows the texts, efficiencies and station indices it
 * returns. outputSI is set with the analysis and must be current before columns are named or
 * tables filled. clearResults brings the page back to its empty state.
 */
#include "ThermoPerformance.h"

#include "GuiHelpers.h"

#include "AltitudePerformance.h"
#include "BatchControls.h"
#include "LibInterface.h"
#include "PageHeader.h"
#include "Prompter.h"
#include "ResultsFill.h"
#include "ResultsModel.h"
#include "SectionsDialog.h"
#include "SettingsStore.h"
#include "ThrottlingPerformance.h"

#include "input/ConfigFile.h"
#include "performance/EntryPoints.h"
#include "performance/TheoreticalPerformance.h"
#include "util/BufferLogger.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include <exception>

namespace {

// saveSettings and loadSettings must share this name; another one would leave the stored splitter
// positions unread.
const char* const SETTINGS_GROUP = "ThermalPerformance";

// The current project's nozzle options, where the extra stations are.
const thermo::input::NozzleFlowOptions* nozzleOptions()
{
    // Null while there is no project. makeStationHeaders and showResults pass that null on as it
    // is.
    return libInterface->config ? &libInterface->config->getNozzleFlowOptions() : nullptr;
}

// Keeps a pane's least height at the least its layout takes at the width
// it has: its wrapped captions and notes keep their lines however narrow
// the window, while its tables may shrink to their own least heights (a
// floor at their preferred heights would scroll a low tab for nothing).
class LeastHeightForWidth : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        const bool changed = event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest;
        // hasHeightForWidth holds for a layout with wrapped labels; without one the ordinary
        // minimum height is enough and the pane is left alone.
        if (changed && widget && widget->layout() && widget->layout()->hasHeightForWidth()) {
            const int needed = widget->layout()->minimumHeightForWidth(widget->width());
            // Comparing with the present floor ends the cycle: a new floor can bring further
            // resize and layout events, which then find nothing to change. The floor goes down as
            // well as up, so a widened pane gives back the lines its captions no longer need.
            if (needed > 0 && needed != widget->minimumHeight()) {
                widget->setMinimumHeight(needed);
                // The layout is laid out anew at the height the floor gives:
                // the event under way may carry the height before it, which
                // would draw the notes over the table.
                widget->layout()->invalidate();
            }
        }
        // The event is only observed; the widget still has to handle it itself.
        return false;
    }
};

// Makes a widget with a vertical layout, handed back through the reference for the caller to fill.
// Given a splitter as parent, the widget becomes its next pane, so the order of calls is the order
// from top to bottom. The filter is a child of the widget and is destroyed with it.
QWidget* pane(QWidget* parent, QVBoxLayout*& layout)
{
    auto* widget = new QWidget(parent);
    layout = new QVBoxLayout(widget);
    widget->installEventFilter(new LeastHeightForWidth(widget));
    return widget;
}

// A long tab title on two lines, or on three where a translation lets its
// long words break (soft hyphens): four Russian titles of long words fit
// the narrowest window so.
QString tabTitle(const QString& title)
{
    return title.contains(QChar(SOFT_HYPHEN)) ? headerOnLines(title, 3) : tabTitleOnLines(title);
}

// A tab of two panes one over the other; where the window is too low for
// their tables, the tab scrolls.
QSplitter* splitterTab(QTabWidget* tabs, const QString& title)
{
    auto* scroll = new QScrollArea(tabs);
    scroll->setFrameShape(QFrame::NoFrame);
    // The tab's widget follows the size of the scroll area and stops at its own least size; below
    // that the scroll bars appear. The floors set by LeastHeightForWidth and makeView take effect
    // through this.
    scroll->setWidgetResizable(true);
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    auto* splitter = new QSplitter(Qt::Vertical, tab);
    // Keeps a pane from being dragged down to nothing, where its table could seem lost.
    splitter->setChildrenCollapsible(false);
    layout->addWidget(splitter, 1);
    // The scroll area takes ownership of the tab's widget, which was made without a parent for
    // that reason.
    scroll->setWidget(tab);
    tabs->addTab(scroll, tabTitle(title));
    return splitter;
}

// Lines under a table saying why some of its cells read "n/a"; hidden
// while there are none.
QLabel* notesLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // An explicit hide outlasts the showing of the parent, so the empty label takes no room until
    // showNotes makes it visible.
    label->hide();
    return label;
}

QLineEdit* efficiencyEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    // Read-only rather than disabled, so that the number can still be selected and copied.
    edit->setReadOnly(true);
    edit->setFixedWidth(100);
    return edit;
}

} // namespace

// The models are made before the body runs because makeView attaches them to their views. They
// have no parent, and the destructor deletes them. The correction factors start out null and carry
// their own release function, deleteCorrectionFactors.
ThermoPerformance::ThermoPerformance()
    : correctionFactors(nullptr, deleteCorrectionFactors),
      thermoModel(new ResultsModel(false)),
      thermoModel2(new ResultsModel(false)),
      specificModel(new ResultsModel(false)),
      specificModel2(new ResultsModel(false)),
      altitudeModel(new ResultsModel(true)),
      throttlingModel(new ResultsModel(true))
{
    setLineWidth(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(createPageHeader(tr("Chamber Performance"), this));
    layout->addSpacing(5);

    auto* container = new QWidget(this);
    auto* containerLayout = new QVBoxLayout(container);
    // Four long titles ("Характеристики при дросселировании") fit beside
    // the navigation on two lines each.
    auto* tabs = newTabWidgetOnLines(container);
    tabs->setObjectName("resultTabs");
    containerLayout->addWidget(tabs, 1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    auto* printButton = new QPushButton(tr("&Print"), container);
    connect(printButton, SIGNAL(clicked()), this, SLOT(print()));
    buttons->addWidget(printButton);
    buttons->addSpacing(5);
    auto* saveButton = new QPushButton(tr("&Save As..."), container);
    connect(saveButton, SIGNAL(clicked()), this, SLOT(save()));
    buttons->addWidget(saveButton);
    containerLayout->addLayout(buttons);
    layout->addWidget(container, 1);

    // Thermodynamic properties and product fractions.
    thermoSplitter = splitterTab(tabs, tr("Thermodynamic properties"));
    {
        QVBoxLayout* top;
        QWidget* topPane = pane(thermoSplitter, top);
        auto* row = new QHBoxLayout();
        // The caption takes the room beside its button, on two lines where
        // one does not fit.
        thermoLabel = new QLabel(topPane);
        row->addWidget(thermoLabel, 1);
        auto* stationsButton = new QPushButton(tr("Stations"), topPane);
        stationsButton->setObjectName("stationsButton");
        stationsButton->setStatusTip(tr("Specify additional nozzle stations"));
        connect(stationsButton, SIGNAL(clicked()), this, SLOT(sections()));
        row->addWidget(stationsButton);
        top->addLayout(row);
        thermoView = makeView(thermoModel, "thermoView", SLOT(thermoViewCopyAll()), SLOT(thermoViewCopySelected()),
                              SLOT(showThermoViewContextMenu(QPoint)));
        // makeView creates the view as a child of the page; adding it to the pane's layout moves
        // it into the pane.
        top->addWidget(thermoView);

        QVBoxLayout* bottom;
        QWidget* bottomPane = pane(thermoSplitter, bottom);
        // Both tables span the tab's width, as the altitude and throttled
        // tables do: the fractions' columns need every pixel of it.
        for (QVBoxLayout* box : {top, bottom}) {
            const QMargins margins = box->contentsMargins();
            box->setContentsMargins(0, margins.top(), 0, margins.bottom());
        }
        auto* row2 = new QHBoxLayout();
        row2->addWidget(new QLabel(tr("<b>Fractions of the combustion products</b>"), bottomPane), 1);
        fractionsPlotButton = new QPushButton(tr("Plot"), bottomPane);
        fractionsPlotButton->setObjectName("fractionsPlotButton");
        fractionsPlotButton->setStatusTip(tr("Plot diagram Mass Fractions vs. Nozzle Location"));
        // Stays off until showResults learns from fillResults that there are fractions to plot.
        fractionsPlotButton->setEnabled(false);
        connect(fractionsPlotButton, SIGNAL(clicked()), this, SLOT(plotThermoView2()));
        row2->addWidget(fractionsPlotButton);
        bottom->addLayout(row2);
        thermoView2 = makeView(thermoModel2, "thermoView2", SLOT(thermoView2CopyAll()),
                               SLOT(thermoView2CopySelected()), SLOT(showThermoView2ContextMenu(QPoint)));
        // Each header's station and fraction kind stand on two lines each
        // ("Nozzle / inlet / mass / fractions"), so that the columns of
        // four stations fit beside the navigation pane.
        showHeadersOnLines(thermoView2, HeaderBreaks::eachLineInTwo);
        // A few rows stay in view below the four header lines.
        thermoView2->setMinimumHeight(11 * fontMetrics().height());
        bottom->addWidget(thermoView2);
        // Equal shares to begin with; a position stored by saveSettings replaces them when
        // loadSettings runs.
        thermoSplitter->setStretchFactor(0, 50);
        thermoSplitter->setStretchFactor(1, 50);
    }

    // Theoretical and delivered performance.
    performanceSplitter = splitterTab(tabs, tr("Performance"));
    {
        QVBoxLayout* top;
        QWidget* topPane = pane(performanceSplitter, top);
        idealLabel = new QLabel(topPane);
        top->addWidget(idealLabel);
        specificView = makeView(specificModel, "specificView", SLOT(specificViewCopyAll()),
                                SLOT(specificViewCopySelected()), SLOT(showSpecificViewContextMenu(QPoint)));
        top->addWidget(specificView);

        // The captions and notes stand one under another, each below the
        // table at its wrapped height (a grid of cells spanning its columns
        // drew the notes over the table's last rows in a narrow window).
        QVBoxLayout* bottom;
        QWidget* bottomPane = pane(performanceSplitter, bottom);
        deliveredLabel = new QLabel(bottomPane);
        bottom->addWidget(deliveredLabel);
        auto* grid = new QGridLayout();
        bottom->addLayout(grid);
        reactionEfficiencyEdit = efficiencyEdit(bottomPane, "reactionEfficiencyEdit");
        nozzleEfficiencyEdit = efficiencyEdit(bottomPane, "nozzleEfficiencyEdit");
        overallEfficiencyEdit = efficiencyEdit(bottomPane, "overallEfficiencyEdit");
        grid->addWidget(new QLabel(tr("Reaction efficiency:"), bottomPane), 0, 0);
        grid->addWidget(reactionEfficiencyEdit, 0, 1);
        grid->addWidget(new QLabel(tr("Nozzle efficiency:"), bottomPane), 1, 0);
        grid->addWidget(nozzleEfficiencyEdit, 1, 1);
        grid->addWidget(new QLabel(tr("Overall efficiency:"), bottomPane), 2, 0);
        grid->addWidget(overallEfficiencyEdit, 2, 1);
        // The empty third column takes the spare width, which keeps the captions and their fields
        // together at the left.
        grid->setColumnStretch(2, 1);
        specificView2 = makeView(specificModel2, "specificView2", SLOT(specificView2CopyAll()),
                                 SLOT(specificView2CopySelected()), SLOT(showSpecificView2ContextMenu(QPoint)));
        bottom->addWidget(specificView2);
        bottom->addSpacing(5);
        // The page starts with the text for a missing optimum expansion, the one clearResults puts
        // back later.
        optimumExpansionLabel = new QLabel(noOptimumExpansionText(), bottomPane);
        optimumExpansionLabel->setObjectName("optimumExpansionLabel");
        bottom->addWidget(optimumExpansionLabel);
        flowSeparationLabel = new QLabel(bottomPane);
        flowSeparationLabel->setObjectName("flowSeparationLabel");
        flowSeparationLabel->hide();
        bottom->addWidget(flowSeparationLabel);
        performanceNotesLabel = notesLabel(bottomPane, "performanceNotesLabel");
        bottom->addWidget(performanceNotesLabel);
        bottom->addSpacing(5);
        performanceSplitter->setStretchFactor(0, 49);
        performanceSplitter->setStretchFactor(1, 51);
    }
    // The header (two lines in some languages) and the five rows in view.
    for (QTreeView* view : {specificView, specificView2}) view->setMinimumHeight(9 * fontMetrics().height());
    // QT_TR_NOOP only marks the words for translation; tr(header) looks them up when the column is
    // made. These headers carry no units, the unit being a column of its own, so they need no
    // rebuilding when outputSI changes.
    for (ResultsModel* model : {specificModel, specificModel2})
        for (const char* header : {QT_TR_NOOP("Parameter"), QT_TR_NOOP("Sea level"), QT_TR_NOOP("Optimum expansion"),
                                   QT_TR_NOOP("Vacuum"), QT_TR_NOOP("Unit")})
            model->appendColumn(tr(header));

    // Altitude performance.
    altitudeSplitter = splitterTab(tabs, tr("Altitude performance"));
    {
        QVBoxLayout* box;
        QWidget* only = pane(altitudeSplitter, box);
        box->setContentsMargins(0, 0, 0, 0);
        altitudeLabel = new QLabel(tr("<b>Altitude performance</b>"), only);
        box->addWidget(altitudeLabel);
        altitudeView = makeView(altitudeModel, "altitudeView", SLOT(altitudeViewCopyAll()),
                                SLOT(altitudeViewCopySelected()), SLOT(showAltitudeViewContextMenu(QPoint)));
        // Long headers stand on two or three lines, so that the columns fit
        // the window beside the navigation pane.
        showHeadersOnLines(altitudeView);
        box->addWidget(altitudeView, 1);
        altitudeFlowSeparationLabel = new QLabel(only);
        altitudeFlowSeparationLabel->setObjectName("altitudeFlowSeparationLabel");
        altitudeFlowSeparationLabel->hide();
        box->addWidget(altitudeFlowSeparationLabel);
        altitudeNotesLabel = notesLabel(only, "altitudeNotesLabel");
        box->addWidget(altitudeNotesLabel);
        auto* row = new QHBoxLayout();
        altitudeOptimumExpansionLabel = new QLabel(noOptimumExpansionText(), only);
        altitudeOptimumExpansionLabel->setObjectName("altitudeOptimumExpansionLabel");
        row->addWidget(altitudeOptimumExpansionLabel, 1);
        altitudePlotButton = new QPushButton(tr("Plot"), only);
        altitudePlotButton->setObjectName("altitudePlotButton");
        altitudePlotButton->setEnabled(false);
        auto* menu = new QMenu(altitudePlotButton);
        menu->addAction(tr("Specific impulse (Is)"), this, SLOT(plotAltitudePerformance1()))
            ->setStatusTip(tr("Plot diagram Specific Impulse vs. Altitude"));
        menu->addAction(tr("Thrust coefficient (Cf)"), this, SLOT(plotAltitudePerformance2()))
            ->setStatusTip(tr("Plot diagram Thrust coefficient vs. Altitude"));
        menu->addAction(tr("Thrust (F)"), this, SLOT(plotAltitudePerformance3()))
            ->setStatusTip(tr("Plot diagram Thrust vs. Altitude"));
        // A button with a menu opens it when pressed, so the actions carry the slots and the
        // button itself has no clicked connection.
        altitudePlotButton->setMenu(menu);
        row->addWidget(altitudePlotButton);
        box->addLayout(row);
        altitudeSplitter->setStretchFactor(0, 50);
        altitudeSplitter->setStretchFactor(1, 50);
    }
    // The units stand in the headers, so these columns have a function of their own that can be
    // called again after a change of units.
    setAltitudeColumns();

    // Throttled performance.
    throttlingSplitter = splitterTab(tabs, tr("Throttled performance"));
    {
        QVBoxLayout* box;
        QWidget* only = pane(throttlingSplitter, box);
        box->setContentsMargins(0, 0, 0, 0);
        throttlingLabel = new QLabel(tr("<b>Throttled chamber performance</b>"), only);
        box->addWidget(throttlingLabel);
        throttlingView = makeView(throttlingModel, "throttlingView", SLOT(throttlingViewCopyAll()),
                                  SLOT(throttlingViewCopySelected()), SLOT(showThrottlingViewContextMenu(QPoint)));
        // Twelve columns overflow a narrow window; a stretched last column would then shrink below its
        // header and hide which levels separate, so it keeps its own width and the table scrolls.
        throttlingView->header()->setStretchLastSection(false);
        // Their headers stand on three lines ("c ef / (SL), / m/s"), so that
        // the columns fit beside the navigation pane.
        showHeadersOnLines(throttlingView, HeaderBreaks::three);
        box->addWidget(throttlingView, 1);
        throttlingNotesLabel = notesLabel(only, "throttlingNotesLabel");
        box->addWidget(throttlingNotesLabel);
        throttlingEmptyLabel = new QLabel(noThrottlingText(), only);
        throttlingEmptyLabel->setObjectName("throttlingEmptyLabel");
        box->addWidget(throttlingEmptyLabel);
        auto* row = new QHBoxLayout();
        row->addStretch();
        throttlingPlotButton = new QPushButton(tr("Plot"), only);
        throttlingPlotButton->setObjectName("throttlingPlotButton");
        // Off at first, as the plot buttons of the other tabs are, since there is nothing to draw
        // yet.
        throttlingPlotButton->setEnabled(false);
        auto* menu = new QMenu(throttlingPlotButton);
        menu->addAction(tr("Specific impulse (Is)"), this, SLOT(plotThrottlingPerformance1()))
            ->setStatusTip(tr("Plot diagram Specific Impulse vs. Throttle Value"));
        menu->addAction(tr("Thrust (F)"), this, SLOT(plotThrottlingPerformance3()))
            ->setStatusTip(tr("Plot diagram Thrust vs. Throttle Value"));
        throttlingPlotButton->setMenu(menu);
        row->addWidget(throttlingPlotButton);
        box->addLayout(row);
        throttlingSplitter->setStretchFactor(0, 50);
        throttlingSplitter->setStretchFactor(1, 50);
    }
    setThrottlingColumns();
    // Long captions wrap rather than force their width on the window.
    for (QLabel* label : findChildren<QLabel*>()) label->setWordWrap(true);

    // There is no analysis yet, so this gives the empty tables their headers and the station
    // indices their first values.
    makeStationHeaders();
    // A ratio of 0 gives the captions without the O/F part.
    setMixtureRatioLabels(0);
}

ThermoPerformance::~ThermoPerformance()
{
    clearAltitudePerformance();
    clearThrottlingPerformance();
    // The same order as in setPerformance: the factors refer to the analysis and must not outlive
    // it.
    correctionFactors.reset();
    performance.reset();
    // The views go with the frame; the models are ours.
    for (QTreeView* view : {thermoView, thermoView2, specificView, specificView2, altitudeView, throttlingView})
        view->setModel(nullptr);
    for (ResultsModel* model :
         {thermoModel, thermoModel2, specificModel, specificModel2, altitudeModel, throttlingModel})
        delete model;
}

// Sets up one results table with its two copy commands and its context menu. The last three
// arguments are SLOT() strings, which Qt resolves by name at run time: a misspelt or renamed slot
// still compiles and merely fails to connect.
QTreeView* ThermoPerformance::makeView(ResultsModel* model, const char* name, const char* copyAll,
                                       const char* copySelected, const char* contextMenu)
{
    auto* view = new QTreeView(this);
    view->setObjectName(name);
    setFlatRowsLook(view);
    view->setModel(model);
    // Columns follow their widest cell or header as rows arrive, and the user cannot drag them to
    // another width.
    view->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // A few rows stay in view; a lower window scrolls the tab instead.
    view->setMinimumHeight(7 * fontMetrics().height());
    // With this policy the view emits customContextMenuRequested instead of opening a menu itself;
    // the connection below depends on it.
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* all = new QAction(tr("Copy All"), view);
    all->setStatusTip(tr("Copy all available rows to clipboard"));
    connect(all, SIGNAL(triggered()), this, copyAll);
    auto* selected = new QAction(tr("Copy Selected"), view);
    selected->setStatusTip(tr("Copy selected rows to clipboard"));
    connect(selected, SIGNAL(triggered()), this, copySelected);
    // The actions are kept on the view, where showContextMenu finds them again through actions().
    // Their order here is the order in the menu.
    view->addAction(all);
    view->addAction(selected);
    connect(view, SIGNAL(customContextMenuRequested(QPoint)), this, contextMenu);
    return view;
}

// Builds the headers anew for the units in outputSI, so it has to follow a change of units and
// come before rows are written.
void ThermoPerformance::setAltitudeColumns()
{
    // Without this a second call would add another seven columns after the first ones.
    altitudeModel->removeColumns(0, altitudeModel->columnCount());
    altitudeModel->appendColumn(outputSI ? tr("Altitude, km") : tr("Altitude, mi"));
    altitudeModel->appendColumn(outputSI ? tr("Pressure, atm") : tr("Pressure, psi"));
    altitudeModel->appendColumn(outputSI ? tr("Effective exhaust velocity, m/s")
                                         : tr("Effective exhaust velocity, ft/s"));
    altitudeModel->appendColumn(tr("Specific impulse (by weight), s"));
    altitudeModel->appendColumn(tr("Thrust coefficient"));
    altitudeModel->appendColumn(outputSI ? tr("Thrust, kN") : tr("Thrust, lbf"));
    // The second argument is the header's tool tip, which explains the marks in this column.
    altitudeModel->appendColumn(tr("Nozzle flow"), separationMarksToolTip());
}

// After the throttle value and the pressure come three groups of three columns, for sea level,
// optimum expansion and vacuum, each with velocity, specific impulse and thrust; the flow mark is
// the twelfth. Code that writes rows or reads a column by number depends on this order.
void ThermoPerformance::setThrottlingColumns()
{
    throttlingModel->removeColumns(0, throttlingModel->columnCount());
    throttlingModel->appendColumn(tr("Throttle value"));
    throttlingModel->appendColumn(outputSI ? tr("Pressure, MPa") : tr("Pressure, psi"));
    throttlingModel->appendColumn(outputSI ? tr("c ef (SL), m/s") : tr("c ef (SL), ft/s"));
    throttlingModel->appendColumn(tr("Is (SL), s"));
    throttlingModel->appendColumn(outputSI ? tr("Thrust (SL), kN") : tr("Thrust (SL), lbf"));
    throttlingModel->appendColumn(outputSI ? tr("c ef (opt), m/s") : tr("c ef (opt), ft/s"));
    throttlingModel->appendColumn(tr("Is (opt), s"));
    throttlingModel->appendColumn(outputSI ? tr("Thrust (opt), kN") : tr("Thrust (opt), lbf"));
    throttlingModel->appendColumn(outputSI ? tr("c ef (vac), m/s") : tr("c ef (vac), ft/s"));
    throttlingModel->appendColumn(tr("Is (vac), s"));
    throttlingModel->appendColumn(outputSI ? tr("Thrust (vac), kN") : tr("Thrust (vac), lbf"));
    throttlingModel->appendColumn(tr("Nozzle flow (SL)"), separationMarksToolTip());
}

// One text for the flow columns of both the altitude and the throttled table, so that the same
// marks are explained alike in the two.
QString ThermoPerformance::separationMarksToolTip()
{
    return tr("\"separated\": the nozzle flow separates at this ambient pressure, and the row gives the performance "
              "with the separated flow. \"not estimated\": the flow separates there too, but the project does not "
              "ask to estimate the loss due to flow separation (Nozzle Flow Model): the row gives the nozzle flowing "
              "full.");
}

void ThermoPerformance::saveSettings()
{
    SettingsStore store;
    store.beginGroup(SETTINGS_GROUP);
    // The key numbers do not follow the tabs: "splitter2" is the altitude tab, the third, and
    // "splitter3" the performance tab, the second. loadSettings repeats the same pairs, and
    // swapping them on one side would give a tab the other's position.
    store.setValue("splitter", thermoSplitter->saveState());
    store.setValue("splitter2", altitudeSplitter->saveState());
    store.setValue("splitter3", performanceSplitter->saveState());
    store.setValue("splitter4", throttlingSplitter->saveState());
    store.endGroup();
}

void ThermoPerformance::loadSettings()
{
    SettingsStore store;
    store.beginGroup(SETTINGS_GROUP);
    const std::pair<const char*, QSplitter*> splitters[] = {{"splitter", thermoSplitter},
                                                             {"splitter2", altitudeSplitter},
                                                             {"splitter3", performanceSplitter},
                                                             {"splitter4", throttlingSplitter}};
    for (const auto& entry : splitters)
        if (store.contains(entry.first)) entry.second->restoreState(store.value(entry.first).toByteArray());
    store.endGroup();
}

// Takes ownership of a plain pointer. Neither overload refreshes the tables; that is left to a
// call of showResults.
void ThermoPerformance::setPerformance(performance::TheoreticalPerformance* result, bool SI)
{
    // The same analysis again means that at most the units changed. Wrapping the pointer a second
    // time would give it two independent owners and release it twice, so it must not reach the
    // line below.
    if (result == performance.get()) {
        outputSI = SI;
        return;
    }
    // The analysis is released through deletePerformance, the function that belongs to it, and not
    // by a plain delete.
    setPerformance(std::shared_ptr<performance::TheoreticalPerformance>(result, [](auto* p) { deletePerformance(p); }),
                   SI);
}

void ThermoPerformance::setPerformance(std::shared_ptr<performance::TheoreticalPerformance> result, bool SI)
{
    // The factors read the analysis: they go first.
    correctionFactors.reset();
    performance = std::move(result);
    outputSI = SI;
    // The new factors are made from the new analysis, hence after it is stored. Without an
    // analysis there are none, and fillResults receives null for both.
    if (performance) correctionFactors.reset(getCorrectionFactors(performance.get()));
}

// Writes the captions of three tables anew, with the ratio to three decimals. A ratio of 0 or less
// means there is none to show, and the suffix is left out.
void ThermoPerformance::setMixtureRatioLabels(double ratio)
{
    // Word joiners (U+2060, drawn as nothing) keep "(O/F=2.600)" whole where
    // a caption wraps: a line may otherwise end after its slash.
    const QString suffix =
        ratio > 0 ? QStringLiteral(" (O\u2060/\u2060F=%1)").arg(ratio, 0, 'f', 3) : QString();
    thermoLabel->setText(tr("<b>Thermodynamic properties</b>") + suffix);
    idealLabel->setText(tr("<b>Theoretical (ideal) performance</b>") + suffix);
    deliveredLabel->setText(tr("<b>Estimated delivered performance</b>") + suffix);
}

void ThermoPerformance::makeStationHeaders()
{
    // The leading colons call the free function; without them the name would mean this member. It
    // writes the headers of both thermodynamic tables and returns where the main stations stand.
    const StationLayout layout = ::makeStationHeaders(
        *thermoModel, *thermoModel2, performance.get(), nozzleOptions());
    // These indices depend on the project's extra stations, so they hold only for the headers just
    // made. showResults sets the same four from its own outcome.
    injectorStation = layout.injector;
    inletStation = layout.inlet;
    throatStation = layout.throat;
    exitStation = layout.exit;
}

void ThermoPerformance::showResults()
{
    // Turned off before the tables are filled: if fillResults throws, the button does not stay on
    // for tables that are incomplete.
    fractionsPlotButton->setEnabled(false);
    const FillOutcome outcome =
        fillResults({*thermoModel, *thermoModel2, *specificModel, *specificModel2}, performance.get(),
                    correctionFactors.get(), nozzleOptions(), outputSI);
    // Without an analysis the labels and indices below stay as they are; clearResults resets the
    // labels itself before it calls this.
    if (!performance) return;
    injectorStation = outcome.layout.injector;
    inletStation = outcome.layout.inlet;
    throatStation = outcome.layout.throat;
    exitStation = outcome.layout.exit;
    fractionsPlotButton->setEnabled(outcome.fractionsPlot);
    optimumExpansionLabel->setText(outcome.optimumExpansion);
    // The same sentence stands on two tabs, under the performance table and under the altitude
    // table, and both have to be set together.
    altitudeOptimumExpansionLabel->setText(outcome.optimumExpansion);
    showFlowSeparation(outcome.flowSeparation);
    showNotes(performanceNotesLabel, outcome.notes);
    if (outcome.efficiencies) {
        // Four fixed decimals, so an efficiency of 0.98 reads "0.9800".
        reactionEfficiencyEdit->setText(QString::number(outcome.reactionEfficiency, 'f', 4));
        nozzleEfficiencyEdit->setText(QString::number(outcome.nozzleEfficiency, 'f', 4));
        overallEfficiencyEdit->setText(QString::number(outcome.overallEfficiency, 'f', 4));
    }
}

// Drops the analysis and all that was derived from it, then empties the tables, fields and notes.
// Afterwards performance is null, which the other methods take as the page having no results.
void ThermoPerformance::clearResults()
{
    correctionFactors.reset();
    performance.reset();
    for (ResultsModel* model : {thermoModel, thermoModel2, specificModel, specificModel2}) removeAllRows(model);
    for (QLineEdit* edit : {reactionEfficiencyEdit, nozzleEfficiencyEdit, overallEfficiencyEdit}) edit->clear();
    fractionsPlotButton->setEnabled(false);
    clearAltitudePerformance();
    clearThrottlingPerformance();
    setMixtureRatioLabels(0);
    optimumExpansionLabel->setText(noOptimumExpansionText());
    altitudeOptimumExpansionLabel->setText(noOptimumExpansionText());
    showFlowSeparation(QString());
    showNotes(performanceNotesLabel, {});
    // Runs with performance already null: fillResults sees the empty state, and the early return
    // keeps the texts set above.
    showResults();
}

// Each note starts on a line of its own. An empty list hides the label, so that it leaves no gap
// under the table.
void ThermoPerformance::showNotes(QLabel* label, const QStringList& notes)
{
    label->setText(notes.join("<br>"));
    label->setVisible(!notes.isEmpty());
}

// Flow separation is reported on the performance and altitude tabs alike. An empty text hides both
// labels, which is how clearResults uses it.
void ThermoPerformance::showFlowSeparation(const QString& text)
{
    for (QLabel* label : {flowSeparationLabel, altitudeFlowSeparationLabel}) {
        label->setText(text);
        label->setVisible(!text.isEmpty());
    }
}

// Lets the user edit the extra nozzle stations and fills the tables again from the analysis
// already held. nozzleOptions is read anew inside showResults, so accepted changes count at once;
// a cancelled dialog changes nothing here.
void ThermoPerformance::sections()
{
    SectionsDialog dialog;
    if (prompter().exec(&dialog) != QDialog::Accepted) return;
    // No exception may leave a slot: a station that cannot be solved is
    // reported, and the tables stay without rows.
    libInterface->logger->clearError();
    try {
        showResults();
    } catch (const std::exception& e) {
        // The exception may have come halfway through the filling; removing the rows of all four
        // tables avoids showing some stations beside missing ones.
        for (ResultsModel* model : {thermoModel, thermoModel2, specificModel, specificModel2}) removeAllRows(model);
        fractionsPlotButton->setEnabled(false);
        // The logged message is preferred, and the exception's own text is used when nothing was
        // logged.
        const std::string logged = libInterface->logger->getError();
        prompter().warning(this, tr("Nozzle Stations"),
                           tr("Could not solve the nozzle stations!\n\n%1")
                               .arg(QString::fromStdString(logged.empty() ? std::string(e.what()) : logged)));
    }
}

// Offers the actions makeView put on the view, so a command added there appears in the menu
// without a change here.
void ThermoPerformance::showContextMenu(QTreeView* view, const QPoint& point)
{
    execViewMenu(view, view->actions(), point);
}

// The signal carries a point but not the view it came from, hence one slot for each table, which
// supplies its own view.
void ThermoPerformance::showThermoViewContextMenu(const QPoint& point) { showContextMenu(thermoView, point); }
void ThermoPerformance::showThermoView2ContextMenu(const QPoint& point) { showContextMenu(thermoView2, point); }
void ThermoPerformance::showSpecificViewContextMenu(const QPoint& point) { showContextMenu(specificView, point); }
void ThermoPerformance::showSpecificView2ContextMenu(const QPoint& point) { showContextMenu(specificView2, point); }
void ThermoPerformance::showAltitudeViewContextMenu(const QPoint& point) { showContextMenu(altitudeView, point); }
void ThermoPerformance::showThrottlingViewContextMenu(const QPoint& point) { showContextMenu(throttlingView, point); }

void ThermoPerformance::toggle() {}
