/*
 * Runs the project's calculation over a grid of up to four varied inputs and shows one table row
 * per case. start() reads and checks the parameter rows, queues the cases, starts the driver and
 * fills the table with rows that show the inputs only. The runners then fetch cases through next()
 * and hand results to done(), which passes the formatted cells to the driver, and finish() ends
 * the run. The queue and the output options are shared between these steps, so they must be set
 * before the driver starts.
 */
#include "ThermoBatch.h"

#include "BatchControls.h"
#include "BatchDriver.h"
#include "BatchRowsLayout.h"
#include "GuiHelpers.h"
#include "LibInterface.h"
#include "NumberField.h"
#include "PageHeader.h"
#include "PageHeaderStyle.h"
#include "PageHost.h"
#include "Prompter.h"
#include "ResultsModel.h"
#include "SelectorMappings.h"
#include "SettingsStore.h"

#include "input/ConfigFile.h"

#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QTreeView>
#include <QVBoxLayout>

#include <map>

namespace {

const char* const settingsGroup = "NestedAnalysis";
// Sizes the header and tip arrays and the placeholder rows, so the column lists in the constructor
// and in setColumns() must change together.
constexpr int columnCount = 15;
// The first column after the four inputs that addPlaceholderRows() fills; done() passes it on for
// the result cells.
constexpr int densityColumn = 4;

} // namespace

ThermoBatch::ThermoBatch(PageHost* host)
    : ResultsFrame(this, tr("Nested Analysis")), host(host), model(std::make_unique<ResultsModel>(false))
{
    setLineWidth(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* header = new QLabel(tr("Nested Analysis"), this);
    header->setStyleSheet(pageHeaderStyle);
    layout->addWidget(header);
    layout->addSpacing(5);

    // The rows scroll rather than forcing their width on the window.
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    auto* grid = new QGridLayout(body);
    scroll->setWidget(body);
    layout->addWidget(scroll, 1);
    // The variable-parameter rows under their titles, in a grid of their
    // own that the rows' layout rearranges as the page's width allows.
    auto* rowsPart = new QWidget(body);
    auto* rowsGrid = new QGridLayout(rowsPart);
    rowsGrid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(rowsPart, 0, 0, 1, 7);
    const char* titleTexts[] = {QT_TR_NOOP("<b>Variable parameter</b>"), QT_TR_NOOP("<b>Start value</b>"),
                                QT_TR_NOOP("<b>Stop value</b>"), QT_TR_NOOP("<b>Step</b>"), QT_TR_NOOP("<b>Unit</b>")};
    // A title wider than its column's fields ("Начальное значение") wraps
    // rather than widening the rows beyond the window.
    std::array<QLabel*, 5> titles{};
    for (int c = 0; c < 5; ++c) {
        titles[c] = new QLabel(tr(titleTexts[c]), rowsPart);
        titles[c]->setWordWrap(true);
        rowsGrid->addWidget(titles[c], 0, c, Qt::AlignBottom);
    }
    // readAxes() relies on these positions: 0 is the ratio, 1 the chamber pressure, 2 the nozzle
    // inlet and 3 the nozzle exit.
    rows[0] = new BatchParam(this, 0, tr("Component ratio"), 1, rowsGrid, 0);
    rows[1] = new BatchParam(this, 1, tr("Chamber pressure"), 2, rowsGrid, 0);
    rows[2] = new BatchParam(this, 2, tr("Nozzle inlet conditions"), 3, rowsGrid, 0);
    rows[3] = new BatchParam(this, 3, tr("Nozzle exit conditions"), 4, rowsGrid, 0);
    auto* stations = new QLabel(tr("Stations are designated as follows: <i>c</i> = combustion chamber, <i>t</i> = "
                                   "nozzle throat, <i>e</i> = nozzle exit."),
                                body);
    stations->setWordWrap(true);
    grid->addWidget(stations, 5, 0, 1, 7);
    estimatedBox = new QCheckBox(remarkOnSecondLine(tr("Calculate estimated delivered performance (if not checked, "
                                                       "the theoretical ideal performance is calculated)")),
                                 body);
    estimatedBox->setObjectName("estimatedPerformance");
    grid->addWidget(estimatedBox, 6, 0, 1, 7);
    rowsLayout = new BatchRowsLayout(rowsGrid, titles, scroll, estimatedBox);
    for (const BatchParam* row : rows) rowsLayout->addRow(row->parts());

    BatchControlOptions options;
    options.saveName = "save";
    options.copyAllTip = tr("Copy all available rows to clipboard");
    options.startTip = tr("Start nested analysis");
    options.stopTip = tr("Stop nested analysis");
    options.printTip = tr("Print results of nested analysis");
    options.saveTip = tr("Save results of nested analysis");
    controls = addBatchControls(this, body, grid, model.get(), options);
    // Fifteen columns: long headers ("Nozzle inlet, kg/(m²·s)") stand on
    // lines, so that the columns fit the window beside the navigation pane.
    showHeadersOnLines(controls.view);
    grid->setColumnStretch(6, 1);

    // The construction headers, in the language of the run's headers.
    const char* headers[columnCount] = {QT_TR_NOOP("Ratio"),  QT_TR_NOOP("pc"),     QT_TR_NOOP("Nozzle inlet"),
                                        QT_TR_NOOP("Nozzle exit"), QT_TR_NOOP("rho"), QT_TR_NOOP("Tc"),
                                        "M",                  "gamma",              "k",
                                        QT_TR_NOOP("c*"),     QT_TR_NOOP("Is opt"), QT_TR_NOOP("Is vac"),
                                        QT_TR_NOOP("Cf opt"), QT_TR_NOOP("Cf vac"), QT_TR_NOOP("c.factor")};
    // Only the first six columns have a tip here. The rest are empty strings, except the last
    // column, whose tip the loop supplies.
    const QString tips[columnCount] = {tr("Propellant mixture ratio"), tr("Combustion chamber pressure"),
                                       tr("Nozzle inlet conditions"), tr("Nozzle exit conditions"),
                                       tr("Propellant density"), tr("Combustion chamber temperature")};
    for (int c = 0; c < columnCount; ++c) {
        // M, gamma and k are symbols not marked for translation, so they are taken as they stand.
        const QString text = c >= 6 && c <= 8 ? QString::fromLatin1(headers[c]) : tr(headers[c]);
        model->appendColumn(text, c == 14 ? tr("Performance correction factor") : tips[c]);
    }

    controls.view->header()->resizeSections(QHeaderView::ResizeToContents);

    // The driver takes the model and the progress control by reference, so both must exist by now.
    driver = std::make_unique<BatchDriver>(*this, *model, *controls.progress);
    driver->setView(controls.view);
    connect(driver.get(), &BatchDriver::finished, this, &ThermoBatch::finish);
    connectBatchControls(this, controls);
}

// drop() is evaluated as the argument of shutdown(), so the queue is dropped before the driver
// begins to shut down.
ThermoBatch::~ThermoBatch()
{
    // The runners still finishing call next() and done() on this page: they
    // must end while it is whole.
    driver->shutdown(queue.drop());
}

void ThermoBatch::setProcessorCount(unsigned processors)
{
    driver->setProcessorCount(processors);
}

bool ThermoBatch::isSI() const
{
    // Without a host the results are in SI units.
    return host ? host->outputMetricSystem() : true;
}

void ThermoBatch::configChanged()
{
    const auto& project = *libInterface->config;
    controls.start->setEnabled(project.getNozzleFlowOptions().isCalculateNozzleFlow() && !driver->isRunning());
    // readAxes() tests for the mixture type as well, so a ratio row that is still active has no
    // effect on such a project.
    rows[0]->setParamDisabled(project.getPropellant().getRatioType() == thermo::input::Ratio::mixture);
}

void ThermoBatch::loadSettings()
{
    for (BatchParam* row : rows) row->loadSettings(settingsGroup);
    SettingsStore store;
    store.beginGroup(settingsGroup);
    estimatedBox->setChecked(store.value("estimatedPerformance", false).toBool());
}

void ThermoBatch::saveSettings()
{
    // One store: each store written is a whole file read and written.
    SettingsStore store;
    for (BatchParam* row : rows) row->saveSettings(store, settingsGroup);
    // The rows are given the group's name themselves, so the group is opened only after they have
    // written.
    store.beginGroup(settingsGroup);
    setChangedValue(store, "estimatedPerformance", estimatedBox->isChecked());
}

// The axes from the active rows, each checked as it is read; false after a
// warning.
bool ThermoBatch::readAxes(batch::NestedAxes& axes)
{
    const auto& project = *libInterface->config;
    // The axes start from the project, and each active row replaces only its own part. On a false
    // return they may be half changed; start() then discards them.
    axes = batch::projectAxes(project);
    const QString title = tr("Nested analysis");
    auto fromRow = [&](const BatchParam* row, batch::Axis& axis, const QString& message) {
        axis = batch::Axis{row->getStart(), row->getStop(), row->getStep()};
        if (!batch::isWrongStep(axis)) return true;
        prompter().warning(this, title, message);
        return false;
    };
    if (rows[0]->isActive() && project.getPropellant().getRatioType() != thermo::input::Ratio::mixture) {
        if (!fromRow(rows[0], axes.ratio, tr("Please check component ratio parameters: incorrect step."))) return false;
        axes.ratioType = enumFromIndex0to2(rows[0]->getUnit());
    }
    if (rows[1]->isActive()) {
        if (!fromRow(rows[1], axes.pressure, tr("Please check chamber pressure parameters: incorrect step.")))
            return false;
        axes.pressureUnit = pressureUnitFromIndex(rows[1]->getUnit());
    }
    if (rows[2]->isActive()) {
        // The inlet is given either by mass flux or by contraction ratio. Both are reset first,
        // since a mass flux left over from the project would take precedence over the row's
        // contraction ratio in the headings and the cells.
        axes.massFlux = axes.contraction = batch::Axis{};
        axes.massFluxUnit = 0;
        const int unit = rows[2]->getUnit();
        if (unit == 2) {
            if (!fromRow(rows[2], axes.contraction, tr("Please check nozzle inlet contraction area ratio: incorrect step.")))
                return false;
        } else {
            if (!fromRow(rows[2], axes.massFlux, tr("Please check nozzle inlet mass flux parameters: incorrect step.")))
                return false;
            // A negative index, meaning no unit is selected, counts as the first unit.
            axes.massFluxUnit = enumFromIndex0to1(unit < 0 ? 0 : unit);
        }
    }
    if (rows[3]->isActive()) {
        // Both exit axes are reset for the same reason as at the inlet: an area ratio kept from
        // the project would hide the pressure ratio chosen here. Unit 0 is the area ratio, any
        // other the pressure ratio.
        axes.areaRatio = axes.pressureRatio = batch::Axis{};
        if (rows[3]->getUnit() == 0) {
            if (!fromRow(rows[3], axes.areaRatio, tr("Please check nozzle exit area ratio: incorrect step.")))
                return false;
        } else if (!fromRow(rows[3], axes.pressureRatio, tr("Please check nozzle pressure ratio: incorrect step."))) {
            return false;
        }
    }
    return true;
}

void ThermoBatch::start()
{
    const QString title = tr("Nested analysis");
    if (std::none_of(rows.begin(), rows.end(), [](const BatchParam* row) { return row->isActive(); })) {
        prompter().warning(this, title, tr("Please specify at least one variable parameter."));
        return;
    }
    if (!numbersTaken(this, title)) return;
    // Everything is checked and asked before the previous results go, so a
    // refused start loses nothing.
    batch::NestedAxes axes;
    if (!readAxes(axes)) return;
    const std::size_t count = batch::nestedCaseCount(axes);
    // An active row does not guarantee a case, so the count is tested as well.
    if (count == 0) {
        prompter().warning(this, title, tr("Please specify at least one variable parameter."));
        return;
    }
    // The limit is tested on the count alone, before nestedCases() builds the list of cases.
    if (count > batch::maxAxisValues()) {
        prompter().warning(this, title,
                           tr("The nested analysis would consist of more than %1 cases. Please choose larger steps.")
                               .arg(batch::maxAxisValues()));
        return;
    }
    // 50 cases start without a question, 51 ask first. Anything but Yes leaves the old results in
    // place.
    if (count > 50 &&
        prompter().question(this, title,
                            tr("You are starting nested analysis which consists of %1 iterations.\nAre you sure you "
                               "want to proceed?")
                                .arg(count),
                            QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;

    // The runners of the last run end before new cases are queued.
    driver->prepare();
    queue.drop();
    // These options are fixed for the whole run: done() formats each row with them, and
    // setColumns() takes its units from them, so headings and values agree.
    options.estimated = estimatedBox->isChecked();
    options.SI = isSI();
    options.failed = tr("Failed");
    options.unknown = tr("unknown");

    const std::vector<ThermoBatchVariables> cases = batch::nestedCases(axes);
    gridLevels = batch::nestedLevels(axes);
    optimalRun = axes.ratioType == thermo::input::Ratio::optimal;
    // The queue must be filled before the driver starts, because a runner that finds no case in
    // next() is told there is no more work.
    queue.fill(cases);
    // This saves the cursor that finish() restores, so it has to come before the start.
    setRunning(true);
    // The runners start first and the table is rebuilt while they work: no
    // row of theirs is written before this slot has returned.
    driver->start(cases.size(), *libInterface->config);
    // setColumns() appends its columns, so the table is emptied first; the placeholder rows follow
    // once the columns stand.
    clearTableModel(model.get());
    setColumns(axes);
    addPlaceholderRows(cases);
    // Reached only by a run that has started; a refused one returns earlier and stores nothing.
    saveSettings();
}

void ThermoBatch::setColumns(const batch::NestedAxes& axes)
{
    const auto& project = *libInterface->config;
    auto text = [](const char* item) { return selectorItemText(item); };
    QString ratio = axes.ratioType == thermo::input::Ratio::optimal
                        ? tr("Optimum ratio, %1").arg(text(ratioTypeItems[0]))
                        : tr("Ratio, %1").arg(text(ratioTypeItems[indexFromEnum0to2(axes.ratioType)]));
    QString inlet = tr("Nozzle inlet");
    // A start value above zero marks the axis in use. Mass flux is asked first, then contraction
    // ratio, in the same order as for the cells; with neither, the heading stays plain.
    if (axes.massFlux.start > 0)
        inlet = tr("Nozzle inlet, %1").arg(text(massFluxUnitItems[indexFromEnum0to1(axes.massFluxUnit)]));
    else if (axes.contraction.start > 0)
        inlet = tr("Nozzle inlet, Ac/At");
    QString exit, exitTip = tr("Nozzle exit conditions");
    const auto& flow = project.getNozzleFlowOptions();
    // With no exit axis in use, an exit pressure set in the project still gives the column its
    // heading and unit. Failing that, both heading and tip stay empty.
    if (axes.areaRatio.start > 0)
        exit = tr("Nozzle exit, Ae/At");
    else if (axes.pressureRatio.start > 0)
        exit = tr("Nozzle exit, pc/pt");
    else if (flow.isNozzleExitConditionsSet() && flow.getNozzleExitConditions().isPressure())
        exit = tr("Nozzle exit, %1")
                   .arg(text(pressureUnitItems[pressureUnitToIndex(flow.getNozzleExitConditions().getPressureUnit(false))]));
    else
        exitTip.clear();
    const bool SI = options.SI;
    const QString headers[columnCount] = {
        ratio, tr("pc, %1").arg(text(pressureUnitItems[pressureUnitToIndex(axes.pressureUnit)])), inlet, exit,
        SI ? tr("rho, kg/m³") : tr("rho, lbm/ft³"), SI ? tr("Tc, K") : tr("Tc, R"), "M", "gamma", "k",
        SI ? tr("c*, m/s") : tr("c*, ft/s"), tr("Is opt, s"), tr("Is vac, s"), tr("Cf opt"), tr("Cf vac"),
        tr("c.factor")};
    const QString tips[columnCount] = {tr("Propellant mixture ratio"), tr("Combustion chamber pressure"),
                                       tr("Nozzle inlet conditions"), exitTip, tr("Propellant density"),
                                       tr("Combustion chamber temperature")};
    for (int c = 0; c < columnCount; ++c)
        model->appendColumn(headers[c], c == 14 ? tr("Performance correction factor") : tips[c]);
}

// Fills columns 0 to 3 with each case's inputs and leaves the other eleven blank, so the whole
// grid is visible before its results arrive.
void ThermoBatch::addPlaceholderRows(const std::vector<ThermoBatchVariables>& cases)
{
    const auto& flow = libInterface->config->getNozzleFlowOptions();
    // The project's own exit pressure is the same in every row, so it is formatted once. It is
    // shown only where the case has neither an exit area ratio nor an exit pressure ratio.
    const bool exitPressure = flow.isNozzleExitConditionsSet() && flow.getNozzleExitConditions().isPressure();
    const QString exitPressureText =
        exitPressure ? fixed4(flow.getNozzleExitConditions().getPressure(false)) : QString();
    // One list serves for every row and is copied on append. Each of the four input cells must
    // therefore be assigned in every pass, with an empty text if need be, or the previous case's
    // value would remain.
    QStringList cells;
    for (int c = 0; c < columnCount; ++c) cells << QString();
    // This local list hides the member of the same name, which holds the parameter rows.
    QVector<QStringList> rows;
    rows.reserve(static_cast<int>(cases.size()));
    // Each grid value is written once: it stands in many rows.
    std::map<double, QString> texts;
    // Returning a reference is sound because a std::map does not move its entries when others are
    // added. Ten ratios by twenty pressures make 200 rows and 400 such cells, but at most 30 texts
    // to format.
    auto text = [&texts](double value) -> const QString& {
        auto it = texts.find(value);
        if (it == texts.end()) it = texts.emplace(value, fixed4(value)).first;
        return it->second;
    };
    const QString optimum = selectorItemText(ratioTypeItems[2]);
    for (const ThermoBatchVariables& point : cases) {
        cells[0] = point.ratioType == thermo::input::Ratio::optimal ? optimum : text(point.ratio);
        cells[1] = text(point.chamberPressure);
        cells[2] = point.inletMassFlux > 0          ? text(point.inletMassFlux)
                   : point.contractionAreaRatio > 0 ? text(point.contractionAreaRatio)
                                                    : QString();
        cells[3] = point.exitAreaRatio > 0       ? text(point.exitAreaRatio)
                   : point.exitPressureRatio > 0 ? text(point.exitPressureRatio)
                                                 : exitPressureText;
        rows.append(cells);
    }
    ResultsModel::appendRows(model.get(), rows);
    driver->fitTable();
}

void ThermoBatch::setRunning(bool running)
{
    if (running) {
        // The cursor is saved only on the way in. setRunning(true) must not be called twice in a
        // row, or the wait cursor itself would be saved and later restored.
        savedCursor = cursor();
        setCursor(Qt::WaitCursor);
    } else {
        setCursor(savedCursor);
    }
    estimatedBox->setEnabled(!running);
    // The same condition as in configChanged(): even after a run, a project that does not
    // calculate nozzle flow keeps the button disabled.
    controls.start->setEnabled(!running && libInterface->config->getNozzleFlowOptions().isCalculateNozzleFlow());
    controls.print->setEnabled(!running);
    controls.save->setEnabled(!running);
    controls.stop->setEnabled(running);
}

// Drops the queue and gives back the normal cursor at once. The buttons change only when finish()
// is called, which sets the saved cursor again without harm.
void ThermoBatch::stop()
{
    driver->stop(queue.drop());
    setCursor(savedCursor);
}

void ThermoBatch::finish()
{
    // Every row was announced as it arrived, and the driver has fitted the
    // columns.
    setRunning(false);
    // The message appears only after a stopped run, and only if there is a host to show it.
    if (host && driver->progress().isStopped()) host->showStatusMessage(driver->stoppedText());
    emit runFinished();
}

// Gives a runner its next case, or returns false when the queue has none left.
bool ThermoBatch::next(BatchRunner* runner)
{
    ThermoBatchVariables point;
    if (!queue.take(point)) return false;
    // The row is set before the case is written, so that if writing throws, the failed case is
    // already tied to its own row.
    runner->row = point.row;
    batch::writeNestedCase(point, *runner->config); // a throw makes it a failed case
    return true;
}

void ThermoBatch::done(BatchRunner* runner)
{
    // The cells are formatted from the runner's results here, with the options set in start(); the
    // driver receives them together with the runner, which carries the row number.
    driver->deliver(*runner, batchRowCells(runner->performance, densityColumn, options));
}

void ThermoBatch::print()
{
    printResults(QString());
}

void ThermoBatch::save()
{
    saveResults();
}

void ThermoBatch::resultsViewCopyAll()
{
    QString text;
    // The false flag asks for all rows, where resultsViewCopySelected() passes true for the
    // selected ones.
    toText(text, false);
    QApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

void ThermoBatch::resultsViewCopySelected()
{
    QString text;
    toText(text, true);
    QApplication::clipboard()->setText(text, QClipboard::Clipboard);
}
