#include "MainWindow.h"

#include "BatchDriver.h"
#include "LibInterface.h"
#include "Startup.h"
#include "UpdateChecker.h"

#include "CombustionChamber.h"
#include "ThermalAnalysis.h"
#include "FeedSystem.h"
#include "DatabaseEditor.h"
#include "InputEngineDef.h"
#include "InputExpressAnalysis.h"
#include "InputPropellant.h"
#include "ThermoModel.h"
#include "PropellantBatch.h"
#include "ThermoBatch.h"
#include "ThermoPerformance.h"

#include "input/ConfigFile.h"

#include <algorithm>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QFrame>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QToolBox>
#include <QVBoxLayout>

namespace {

const char* const toolBoxStyle =
    "QToolBox::tab {margin-bottom:0;margin-top:0;font-weight:bold;}"
    "QToolBox::tab:hover {background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1,stop: 0 #99CCFF, stop: 0.4 "
    "#6699CC,stop: 0.5 #6699CC, stop: 1.0 #88BBEE);}"
    "QToolBox::tab:selected {color:white;background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1,stop: 0 #6699CC, "
    "stop: 0.4 #336699,stop: 0.5 #336699, stop: 1.0 #5588BB);}";

const char* const groupStyle =
    "QFrame { background-color: white; } QPushButton:hover { background-color: #aaccdd; border: 1px solid "
    "#6699CC;}QPushButton:checked { background-color: #6699CC; border: 1px solid #336699;color: white;}QPushButton "
    "{border-radius: 3px;padding: 5px;min-height: 30px;}";

// Object names that tests and style sheets find the navigation buttons by.
const char* const buttonNames[MainWindow::PageCount] = {
    "engineDefinitionButton", "propellantButton",       "nozzleFlowModelButton",    "chamberPerformanceButton",
    "nestedAnalysisButton",   "propellantAnalysisButton", "chamberGeometryButton", "thermalAnalysisButton",
    "feedSystemButton",       "databaseButton"};

} // namespace

MainWindow::MainWindow() : QMainWindow(nullptr)
{
    initGuiResources();
    for (int& index : pageIndex) index = -1;

    setCurrentFile(libInterface->config ? libInterface->config->getPath() : "");
    updateWindowTitle(currentFile.c_str());
    setWindowIcon(QIcon(":/images/nozzle_s.gif"));

    createPages();
    expressPage = new InputExpressAnalysis(chamberPerformance->specificModel);
    expressPage->setObjectName("expressPage");
    guardDatabaseChanges();

    createActions();
    createMenus();
    createToolBars();
    statusBar()->showMessage(tr("Ready"));

    splitter = new QSplitter(Qt::Horizontal);
    splitter->setObjectName("splitter");
    createToolBox();
    splitter->addWidget(toolBox);
    splitter->addWidget(pageStack);
    // The navigation keeps its texts whole, and a wider window widens the
    // page, not the navigation beside it.
    toolBox->setMinimumWidth(navigationWidth());
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({150, 400});

    resetAllPages();

    topStack = new QStackedWidget();
    topStack->setObjectName("topStack");
    topStack->addWidget(expressPage);
    topStack->addWidget(splitter);
    setCentralWidget(topStack);

    readSettings();
    markProjectSaved();
    startUpdateCheck();
}

MainWindow::~MainWindow() = default;

int MainWindow::navigationWidth() const
{
    // The buttons of every group (the box's own size hint counts only the
    // open group's), and the group titles, which the size hint leaves out.
    int width = std::max(150, toolBox->sizeHint().width());
    QFont boldFont = toolBox->font();
    boldFont.setBold(true);
    for (int i = 0; i < toolBox->count(); ++i)
        width = std::max(width, QFontMetrics(boldFont).horizontalAdvance(toolBox->itemText(i)) + 36);
    for (QPushButton* button : buttons) {
        // Styled as shown, though its group may be closed.
        button->ensurePolished();
        const auto* frame = static_cast<const QFrame*>(button->parentWidget());
        const QMargins margins = frame->layout()->contentsMargins();
        width = std::max(width, button->sizeHint().width() + margins.left() + margins.right() +
                                    2 * frame->frameWidth() + 2 * toolBox->frameWidth());
    }
    return width;
}

int MainWindow::pageGroup(int page)
{
    static const int groups[PageCount] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 3};
    return groups[page];
}

QAction* MainWindow::newAction(const QString& text, const char* icon, const QString& statusTip, const char* slot)
{
    auto* action = icon ? new QAction(QIcon(icon), text, this) : new QAction(text, this);
    if (!statusTip.isEmpty()) action->setStatusTip(statusTip);
    if (slot) connect(action, SIGNAL(triggered()), this, slot);
    return action;
}

void MainWindow::createActions()
{
    newActionPtr = newAction(tr("&New"), ":/images/new.png", tr("Create a new project"), SLOT(newFile()));
    newActionPtr->setShortcut(QKeySequence::New);
    openAction = newAction(tr("&Open..."), ":/images/open.png", tr("Open an existing project"), SLOT(open()));
    openAction->setShortcut(QKeySequence::Open);
    saveAction = newAction(tr("&Save"), ":/images/save.png", tr("Save the project to disk"), SLOT(save()));
    saveAction->setShortcut(QKeySequence::Save);
    saveAsAction = newAction(tr("Save &As..."), nullptr, tr("Save the project under a new name"), SLOT(saveAs()));
    saveAsAction->setShortcut(QKeySequence::SaveAs);
    for (QAction*& action : recentFileActions) {
        action = new QAction(this);
        action->setVisible(false);
        connect(action, SIGNAL(triggered()), this, SLOT(openRecentFile()));
    }
    exitAction = newAction(tr("E&xit"), nullptr, tr("Exit Zorvan"), SLOT(close()));
    exitAction->setShortcut(QKeySequence::Quit);

    runAction = newAction(tr("Start analysis"), ":/images/analyze1.png", tr("Start the performance analysis"),
                          SLOT(runThermodynamicAnalysis()));
    printAction = newAction(tr("Print results"), nullptr, tr("Print out the calculation results"), nullptr);
    connect(printAction, SIGNAL(triggered()), chamberPerformance, SLOT(print()));
    logAction = newAction(tr("Show log"), nullptr, tr("Show calculation log"), SLOT(showLog()));

    expressAction = newAction(tr("Express analysis"), ":/images/express.png", tr("Switch to express analysis mode"),
                              SLOT(toggleMode()));
    expressAction->setCheckable(true);
    extendedAction = newAction(tr("Extended analysis"), ":/images/advanced.png",
                               tr("Switch to extended analysis mode"), SLOT(toggleMode()));
    extendedAction->setCheckable(true);
    modeGroup = new QActionGroup(this);
    modeGroup->setExclusive(true);
    modeGroup->addAction(expressAction);
    modeGroup->addAction(extendedAction);
    expressAction->setChecked(true);

    manualAction = newAction(tr("User &Manual"), nullptr, tr("Show user manual in PDF format"), SLOT(pdfManual()));
    onlineManualAction = newAction(tr("Online User Manual"), nullptr, tr("Show online user manual"), SLOT(manual()));
    aboutAction = newAction(tr("&About"), nullptr, tr("Show information about the Zorvan"), SLOT(about()));
    aboutQtAction = newAction(tr("About &Qt"), nullptr, tr("Show information about the Qt library"), nullptr);
    connect(aboutQtAction, SIGNAL(triggered()), qApp, SLOT(aboutQt()));
    checkForUpdatesAction = newAction(tr("Check for &Updates"), nullptr, tr("Check Zorvan website for updates"),
                                      SLOT(checkForUpdates()));
    preferencesAction = newAction(tr("Preferences"), nullptr, QString(), SLOT(prefernces()));

    expressAction->setObjectName("expressAction");
    extendedAction->setObjectName("extendedAction");
    preferencesAction->setObjectName("preferencesAction");
}

void MainWindow::createMenus()
{
    fileMenu = menuBar()->addMenu(tr("&File"));
    fileMenu->setObjectName("fileMenu");
    fileMenu->addAction(newActionPtr);
    fileMenu->addAction(openAction);
    fileMenu->addAction(saveAction);
    fileMenu->addAction(saveAsAction);
    fileMenu->addSeparator();
    for (QAction* action : recentFileActions) fileMenu->addAction(action);
    recentFileSeparator = fileMenu->addSeparator();
    recentFileSeparator->setVisible(false);
    fileMenu->addAction(exitAction);

    viewMenu = menuBar()->addMenu(tr("&View"));
    viewMenu->setObjectName("viewMenu");
    viewMenu->addAction(expressAction);
    viewMenu->addAction(extendedAction);

    runMenu = menuBar()->addMenu(tr("&Run"));
    runMenu->setObjectName("runMenu");
    runMenu->addAction(runAction);
    runMenu->addAction(printAction);
    runMenu->addAction(logAction);

    helpMenu = menuBar()->addMenu(tr("&Help"));
    helpMenu->setObjectName("helpMenu");
    helpMenu->addAction(manualAction);
    helpMenu->addAction(onlineManualAction);
    helpMenu->addSeparator();
    helpMenu->addAction(checkForUpdatesAction);
    helpMenu->addAction(preferencesAction);
    helpMenu->addSeparator();
    helpMenu->addAction(aboutAction);
    helpMenu->addAction(aboutQtAction);
}

void MainWindow::createToolBars()
{
    toolBar = addToolBar(tr("MainToolbar"));
    toolBar->setObjectName("MainToolbar");
    toolBar->addAction(newActionPtr);
    toolBar->addAction(openAction);
    toolBar->addSeparator();
    toolBar->addAction(expressAction);
    toolBar->addAction(extendedAction);
    toolBar->addSeparator();
    toolBar->addAction(runAction);
}

void MainWindow::createPages()
{
    pageStack = new QStackedWidget();
    pageStack->setObjectName("pageStack");
    nozzleFlowModel = new ThermoModel(this);
    engineDefinition = new InputEngineDef(this);
    propellant = new InputPropellant(this, false);
    chamberPerformance = new ThermoPerformance();
    nestedAnalysis = new ThermoBatch(this);
    propellantAnalysis = new PropellantBatch(this);
    chamberGeometry = new CombustionChamber(this);
    thermalAnalysis = new ThermalAnalysis(this);
    feedSystem = new FeedSystem(this);
    databaseEditor = new DatabaseEditor(this);

    QWidget* const pages[PageCount] = {engineDefinition, propellant,      nozzleFlowModel, chamberPerformance,
                                       nestedAnalysis,   propellantAnalysis, chamberGeometry, thermalAnalysis,
                                       feedSystem,       databaseEditor};
    for (int page = 0; page < PageCount; ++page) pageIndex[page] = pageStack->addWidget(pages[page]);
}

void MainWindow::guardDatabaseChanges()
{
    // No result may keep species that are deleted or replaced.
    const auto release = [this]() { clearAllResults(); };
    // The batch runners read the species on their own threads.
    const auto inUse = [this]() {
        return nestedAnalysis->batchDriver().isRunning() || propellantAnalysis->isRunning();
    };
    databaseEditor->setResultsRelease(release);
    databaseEditor->setDatabaseInUse(inUse);
    // Both propellant pages define new species, the express page's too.
    for (InputPropellant* page : {propellant, expressPage->propellantPage()}) {
        page->setResultsRelease(release);
        page->setDatabaseInUse(inUse);
    }
}

void MainWindow::createToolBox()
{
    struct Button {
        const char* text;
        const char* statusTip;
    };
    static const Button texts[PageCount] = {
        {QT_TR_NOOP("Engine &Definition"), QT_TR_NOOP("Engine definition")},
        {QT_TR_NOOP("&Propellant Definition"), QT_TR_NOOP("Propellant definition")},
        {QT_TR_NOOP("&Nozzle Flow Model"), QT_TR_NOOP("Nozzle flow model definition")},
        {QT_TR_NOOP("&Chamber Performance"), QT_TR_NOOP("Calculated chamber performance")},
        {QT_TR_NOOP("&Nested Analysis"), QT_TR_NOOP("Nested analysis for a range of parameters")},
        {QT_TR_NOOP("Propellan&t Analysis"), QT_TR_NOOP("Composite propellant analysis")},
        {QT_TR_NOOP("Chamber &Geometry"), QT_TR_NOOP("Calculated chamber size and geometry")},
        {QT_TR_NOOP("Thermal Analysis"), QT_TR_NOOP("Thermal analysis and chamber cooling design")},
        {QT_TR_NOOP("Propellant Feed System"), QT_TR_NOOP("Calculated peremeters of propellant feed system")},
        {QT_TR_NOOP("Thermodynamic Data&base"), QT_TR_NOOP("Thermodynamic database editor")},
    };
    static const char* const groupTitles[4] = {QT_TR_NOOP("&Initial Data"), QT_TR_NOOP("Performance &Analysis"),
                                               QT_TR_NOOP("&Engine Design"), QT_TR_NOOP("Too&ls")};

    toolBox = new QToolBox();
    toolBox->setObjectName("toolBox");
    toolBox->setStyleSheet(toolBoxStyle);
    toolBox->layout()->setSpacing(0);
    navigation = new QButtonGroup(this);
    navigation->setExclusive(true);

    for (int group = 0; group < 4; ++group) {
        auto* frame = new QFrame();
        frame->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
        frame->setLineWidth(1);
        frame->setStyleSheet(groupStyle);
        auto* layout = new QVBoxLayout(frame);
        layout->setContentsMargins(3, 3, 3, 3);
        layout->setSpacing(3);
        for (int page = 0; page < PageCount; ++page) {
            if (pageGroup(page) != group) continue;
            auto* button = new QPushButton(tr(texts[page].text));
            button->setObjectName(buttonNames[page]);
            button->setStatusTip(tr(texts[page].statusTip));
            button->setCheckable(true);
            connect(button, SIGNAL(toggled(bool)), this, SLOT(togglePage()));
            navigation->addButton(button, page);
            layout->addWidget(button);
            buttons[page] = button;
        }
        layout->addStretch(1);
        toolBox->addItem(frame, QIcon(), tr(groupTitles[group]));
    }
    connect(toolBox, SIGNAL(currentChanged(int)), this, SLOT(toggleToolBox()));
    rememberedButton[0] = EngineDefinition;
    rememberedButton[1] = ChamberPerformance;
    rememberedButton[2] = ChamberGeometry;
    rememberedButton[3] = ThermodynamicDatabase;
    buttons[EngineDefinition]->toggle();
}

bool MainWindow::isExpressMode() const
{
    return expressAction->isChecked();
}

void MainWindow::trace(const char* call) const
{
    if (callTrace) callTrace->append(QString::fromLatin1(call));
}
