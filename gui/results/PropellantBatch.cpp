#include "PropellantBatch.h"

#include "BatchControls.h"
#include "BatchParam.h"
#include "BatchPropellantComponent.h"
#include "BatchRowsLayout.h"
#include "BatchRunner.h"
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
#include "batch/Axis.h"
#include "batch/NestedCases.h"

#include "input/CombustionChamberConditions.h"
#include "input/ConfigFile.h"
#include "input/NozzleFlowOptions.h"
#include "input/Propellant.h"
#include "performance/TheoreticalPerformance.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const char* const settingsGroup = "PropellantAnalysis";
// More cases than this are worth a question before they start.
constexpr std::size_t questionThreshold = 50;
// The first result column; the ratio, species and pressure stand before it.
constexpr int densityColumn = 3;

thermo::input::ConfigFile& project()
{
    return *libInterface->config;
}

} // namespace

// What start() gathers before it changes anything.
struct PropellantBatch::Run {
    batch::Axis ratio;
    int ratioKind = 0;
    std::array<batch::SpeciesSweep, batch::speciesRowCount> rows;
};

PropellantBatch::PropellantBatch(PageHost* host)
    : ResultsFrame(this, tr("Propellant Analysis")), host(host), resultsModel(std::make_unique<ResultsModel>(false))
{
    setLineWidth(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(createPageHeader(tr("Propellant Analysis"), this));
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
    const char* const titleTexts[] = {QT_TR_NOOP("<b>Variable parameter</b>"), QT_TR_NOOP("<b>Start value</b>"),
                                      QT_TR_NOOP("<b>Stop value</b>"), QT_TR_NOOP("<b>Step</b>"),
                                      QT_TR_NOOP("<b>Unit/Replacement</b>")};
    // A title wider than its column's fields ("Начальное значение") wraps
    // rather than widening the rows beyond the window.
    std::array<QLabel*, 5> titles{};
    for (int c = 0; c < 5; ++c) {
        titles[c] = new QLabel(tr(titleTexts[c]), rowsPart);
        titles[c]->setWordWrap(true);
        rowsGrid->addWidget(titles[c], 0, c, Qt::AlignBottom);
    }

    ratioRow = new BatchParam(this, 0, tr("Component ratio"), 1, rowsGrid, 0);
    for (int k = 0; k < batch::speciesRowCount; ++k)
        speciesRows[k] = new BatchPropellantComponent(this, k + 2, rowsGrid);

    estimatedBox = new QCheckBox(
        remarkOnSecondLine(tr("Calculate estimated delivered performance (if not checked, the theoretical ideal "
                              "performance is calculated)")),
        body);
    estimatedBox->setObjectName("estimatedPerformance");
    grid->addWidget(estimatedBox, 6, 0, 1, 7);
    rowsLayout = new BatchRowsLayout(rowsGrid, titles, scroll, estimatedBox);
    rowsLayout->addRow(ratioRow->parts());
    for (const BatchPropellantComponent* row : speciesRows) rowsLayout->addRow(row->parts());

    BatchControlOptions options;
    options.viewName = "resultsView";
    options.progressName = "progress";
    options.saveName = "saveAs";
    options.copyAllTip = tr("Copy all available rows to clipboard");
    controls = addBatchControls(this, body, grid, resultsModel.get(), options);
    // Sixteen columns with the delivered performance: long headers stand on
    // lines, so that the columns fit the window beside the navigation pane.
    showHeadersOnLines(controls.view);

    // The construction headers; every run replaces them by headers with units.
    const QString headers[] = {tr("Ratio"), tr("Species"), tr("pc"),     tr("rho"),    tr("Tc"),
                               "M",         "gamma",       "k",          tr("c*"),     tr("Is opt"),
                               tr("Is vac"), tr("Cf opt"), tr("Cf vac"), tr("c.factor")};
    for (const QString& header : headers) resultsModel->appendColumn(header, QString());
    resultsModel->setHeaderData(0, Qt::Horizontal, tr("Propellant mixture ratio"), Qt::ToolTipRole);
    resultsModel->setHeaderData(2, Qt::Horizontal, tr("Combustion chamber pressure"), Qt::ToolTipRole);
    resultsModel->setHeaderData(3, Qt::Horizontal, tr("Propellant density"), Qt::ToolTipRole);
    resultsModel->setHeaderData(13, Qt::Horizontal, tr("Performance correction factor"), Qt::ToolTipRole);

    controls.view->header()->resizeSections(QHeaderView::ResizeToContents);

    driver = std::make_unique<BatchDriver>(static_cast<Batch&>(*this), *resultsModel, *controls.progress);
    driver->setView(controls.view);
    connect(driver.get(), &BatchDriver::finished, this, &PropellantBatch::finished);
    connectBatchControls(this, controls);
}

PropellantBatch::~PropellantBatch()
{
    // The runners still finishing call next and done of this page.
    driver->shutdown(queue.drop());
}

void PropellantBatch::setProcessorCount(unsigned processors)
{
    driver->setProcessorCount(processors);
}

bool PropellantBatch::isRunning() const
{
    return driver->isRunning();
}

bool PropellantBatch::isMetric() const
{
    return host ? host->outputMetricSystem() : true;
}

void PropellantBatch::configChanged()
{
    if (!libInterface || !libInterface->config) return;
    const thermo::input::Propellant& propellant = project().getPropellant();
    // Start waits for the runners of a run that is still on.
    controls.start->setEnabled(project().getNozzleFlowOptions().isCalculateNozzleFlow() && !isRunning());
    ratioRow->setParamDisabled(propellant.getRatioType() == thermo::input::Ratio::mixture);

    bool saved = false;
    for (const BatchPropellantComponent* row : speciesRows)
        if (row->hasList()) saved = true;
    if (saved) saveSettings();
    const auto kinds = batch::speciesRowKinds(propellant);
    // A row without a list (kind none) is left disabled.
    for (int k = 0; k < batch::speciesRowCount; ++k) speciesRows[k]->fillComponents(propellant, kinds[k]);
    if (saved) loadSettings();
}

void PropellantBatch::loadSettings()
{
    ratioRow->loadSettings(settingsGroup);
    SettingsStore store;
    store.beginGroup(settingsGroup);
    for (BatchPropellantComponent* row : speciesRows) row->loadSettings(store);
    estimatedBox->setChecked(store.value("estimatedPerformance", false).toBool());
    store.endGroup();
}

void PropellantBatch::saveSettings()
{
    // One store: each store written is a whole file read and written.
    SettingsStore store;
    ratioRow->saveSettings(store, settingsGroup);
    store.beginGroup(settingsGroup);
    for (const BatchPropellantComponent* row : speciesRows) row->saveSettings(store);
    setChangedValue(store, "estimatedPerformance", estimatedBox->isChecked());
    store.endGroup();
}

bool PropellantBatch::checkInputs(Run& run)
{
    const QString title = tr("Propellant analysis");
    const auto warn = [&](const QString& text) {
        prompter().warning(this, title, text);
        return false;
    };
    bool anySpecies = false;
    for (const BatchPropellantComponent* row : speciesRows) anySpecies = anySpecies || row->isActive();
    if (!ratioRow->isActive() && !anySpecies) return warn(tr("Please specify at least one variable parameter."));
    if (!numbersTaken(this, title)) return false;

    const thermo::input::Propellant& propellant = project().getPropellant();
    if (ratioRow->isActive() && propellant.getRatioType() != thermo::input::Ratio::mixture) {
        run.ratio = {ratioRow->getStart(), ratioRow->getStop(), ratioRow->getStep()};
        run.ratioKind = enumFromIndex0to2(ratioRow->getUnit());
        if (run.ratio.start <= 0 || run.ratio.stop <= 0) return warn(tr("Please check component ratio parameters."));
        if (batch::isWrongStep(run.ratio))
            return warn(tr("Please check component ratio parameters: incorrect step."));
    } else {
        run.ratio = {propellant.getRatio(), propellant.getRatio(), 0};
        run.ratioKind = propellant.getRatioType();
    }

    for (int k = 0; k < batch::speciesRowCount; ++k) {
        const BatchPropellantComponent* row = speciesRows[k];
        if (!row->isActive()) continue;
        const double S = row->getStart(), E = row->getStop(), H = row->getStep(), L = row->limit();
        const QString name = row->species();
        switch (batch::checkSpeciesRange(S, E, H, L)) {
        case batch::SpeciesRangeFault::start:
            return warn(tr("The start value for %1 must be in range [0;%2].").arg(name).arg(L, 0, 'f', 6));
        case batch::SpeciesRangeFault::stop:
            return warn(tr("The stop value for %1 must be in range [0;%2].").arg(name).arg(L, 0, 'f', 6));
        case batch::SpeciesRangeFault::step:
            return warn(tr("Please check parameters for %1: incorrect step.").arg(name));
        case batch::SpeciesRangeFault::none:
            break;
        }
        batch::SpeciesSweep& sweep = run.rows[k];
        sweep.active = true;
        sweep.species = name.toStdString();
        sweep.replacement = row->replacement().toStdString();
        sweep.rowKind = row->rowKind();
        sweep.fractions = batch::walkAxis({S, E, H});
    }
    return true;
}

void PropellantBatch::start()
{
    if (isRunning() || !libInterface || !libInterface->config) return;
    Run run;
    if (!checkInputs(run)) return;
    const std::size_t ratios = batch::axisLength(run.ratio);
    const std::size_t count = batch::propellantCaseCount(ratios, run.rows);
    if (ratios > batch::maxAxisValues() || count > batch::maxAxisValues()) {
        prompter().warning(this, tr("Propellant analysis"),
                           tr("The propellant analysis would consist of more than %1 cases. Please choose larger steps.")
                               .arg(batch::maxAxisValues()));
        return;
    }
    if (count > questionThreshold &&
        prompter().question(this, tr("Propellant analysis"),
                            tr("You are starting propellant analysis which consists of %1 cases.\nAre you sure "
                               "you want to proceed?")
                                .arg(count)) != QMessageBox::Yes)
        return;

    // The runners of the last run end before new cases are queued.
    driver->prepare();
    queue.drop();

    batch::PropellantCasePlan plan = batch::propellantCases(batch::walkAxis(run.ratio), run.ratioKind, run.rows);
    original = std::make_unique<thermo::input::Propellant>(project().getPropellant());
    rowOptions.estimated = estimatedBox->isChecked();
    rowOptions.SI = isMetric();
    rowOptions.failed = tr("Failed");
    rowOptions.unknown = tr("unknown");
    ratioCount = plan.ratioCount;
    speciesCaseCounts = plan.speciesCounts;
    runOptimized = run.ratioKind == thermo::input::Ratio::optimal;

    runCases = plan.cases;
    queue.fill(std::move(plan.cases));
    setRunning(true);
    // The runners start first and the last run's table is given up and
    // rebuilt while they work: no row of theirs is written before this slot
    // has returned.
    driver->start(runCases.size(), project());
    clearTableModel(resultsModel.get());
    setHeaders(run);
    appendPlaceholders(runCases);
    saveSettings();
}

void PropellantBatch::setRunning(bool running)
{
    if (running) {
        savedCursor = cursor().shape();
        setCursor(Qt::WaitCursor);
    } else {
        setCursor(savedCursor);
    }
    estimatedBox->setEnabled(!running);
    controls.start->setEnabled(!running && libInterface && libInterface->config &&
                            project().getNozzleFlowOptions().isCalculateNozzleFlow());
    controls.print->setEnabled(!running);
    controls.save->setEnabled(!running);
    controls.stop->setEnabled(running);
}

void PropellantBatch::setHeaders(const Run& run)
{
    const QString ratioKind = selectorItemText(ratioTypeItems[indexFromEnum0to2(run.ratioKind)]);
    const QString ratioHeader = run.ratioKind == thermo::input::Ratio::optimal
                                    ? tr("Optimum ratio, %1").arg(selectorItemText(ratioTypeItems[0]))
                                    : tr("Ratio, %1").arg(ratioKind);
    const auto& chamber = project().getCombustionChamberConditions();
    const QString pressureUnit =
        selectorItemText(pressureUnitItems[pressureUnitToIndex(chamber.getPressureUnit(false))]);
    const bool SI = isMetric();
    const QString headers[] = {ratioHeader,
                               tr("Species, mass fraction"),
                               tr("pc, %1").arg(pressureUnit),
                               SI ? tr("rho, kg/m³") : tr("rho, lbm/ft³"),
                               SI ? tr("Tc, K") : tr("Tc, R"),
                               QStringLiteral("M"),
                               QStringLiteral("gamma"),
                               QStringLiteral("k"),
                               SI ? tr("c*, m/s") : tr("c*, ft/s"),
                               tr("Is opt, s"),
                               tr("Is vac, s"),
                               tr("Cf opt"),
                               tr("Cf vac"),
                               tr("c.factor")};
    for (const QString& header : headers) resultsModel->appendColumn(header, QString());
    resultsModel->setHeaderData(0, Qt::Horizontal, tr("Propellant mixture ratio"), Qt::ToolTipRole);
    resultsModel->setHeaderData(2, Qt::Horizontal, tr("Combustion chamber pressure"), Qt::ToolTipRole);
    resultsModel->setHeaderData(3, Qt::Horizontal, tr("Propellant density"), Qt::ToolTipRole);
    resultsModel->setHeaderData(13, Qt::Horizontal, tr("Performance correction factor"), Qt::ToolTipRole);
}

void PropellantBatch::appendPlaceholders(const std::vector<batch::PropellantBatchVariables>& cases)
{
    const auto& chamber = project().getCombustionChamberConditions();
    const QString pressure = fixed4(chamber.getPressure(false));
    const QString optimum = selectorItemText(ratioTypeItems[2]);
    QStringList cells;
    ResultsModel::emptyRow(resultsModel.get(), cells);
    QVector<QStringList> rows;
    rows.reserve(static_cast<int>(cases.size()));
    for (const batch::PropellantBatchVariables& c : cases) {
        cells[0] = c.ratioKind == thermo::input::Ratio::optimal ? optimum : fixed4(c.ratio);
        if (c.rowKind == batch::noSpeciesRow)
            cells[1] = tr("n.a.");
        else if (c.replacement.empty()) // the species alone changes
            cells[1] = QStringLiteral("%1, %2").arg(QString::fromStdString(c.species)).arg(c.massFraction, 0, 'f', 5);
        else
            cells[1] = QStringLiteral("%1, %2; %3, %4")
                           .arg(QString::fromStdString(c.species))
                           .arg(c.massFraction, 0, 'f', 5)
                           .arg(QString::fromStdString(c.replacement))
                           .arg(batch::replacementFraction(*original, c), 0, 'f', 5);
        cells[2] = pressure;
        rows.append(cells);
    }
    ResultsModel::appendRows(resultsModel.get(), rows);
    driver->fitTable();
}

void PropellantBatch::stop()
{
    driver->stop(queue.drop());
}

void PropellantBatch::finished()
{
    // Every row was announced as it arrived, and the driver has fitted the
    // columns.
    setRunning(false);
    if (host && driver->progress().isStopped()) host->showStatusMessage(driver->stoppedText());
    emit runFinished();
}

bool PropellantBatch::next(BatchRunner* runner)
{
    batch::PropellantBatchVariables c;
    if (!queue.take(c)) return false;
    runner->row = c.id;
    // A case that cannot be written into the copy throws here: the runner
    // makes it a failed row.
    batch::applyPropellantCase(runner->config->getPropellant(), *original, c);
    return true;
}

void PropellantBatch::failed(BatchRunner*) {}

void PropellantBatch::done(BatchRunner* runner)
{
    driver->deliver(*runner, batchRowCells(runner->performance, densityColumn, rowOptions));
}
