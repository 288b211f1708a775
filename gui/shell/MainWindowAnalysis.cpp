// The analysis driver: "Start analysis" turns the pages' input into the
// results of every page that asks for them, then the altitude and throttled
// tables; the nozzle page's two "Apply" buttons recompute one table each.
// Everything runs on the GUI thread under a wait cursor.
#include "MainWindow.h"
#include "thermo/LogChannel.h"

#include "AnalysisPlan.h"
#include "LibInterface.h"
#include "LogDialog.h"
#include "NumberField.h"
#include "Prompter.h"

#include "AltitudePerformance.h"
#include "CombustionChamber.h"
#include "FeedSystem.h"
#include "InputEngineDef.h"
#include "InputExpressAnalysis.h"
#include "ThermalAnalysis.h"
#include "WaitCursor.h"
#include "ThermoModel.h"
#include "ThermoPerformance.h"
#include "ThrottlingPerformance.h"

#include "input/ConfigFile.h"
#include "performance/EntryPoints.h"
#include "performance/StandardAtmosphere.h"
#include "performance/TheoreticalPerformance.h"
#include "performance/ThrottlingPerformance.h"
#include "performance/equilibrium/NozzleSectionConditions.h"
#include "thermo/Constants.h"
#include "thermo/Exception.h"
#include "thermo/Propellant.h"
#include "util/BufferLogger.h"
#include "util/DistinctErrors.h"
#include "util/LineEnd.h"
#include "util/Log.h"

#include <QDateTime>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBox>

#include <memory>
#include <utility>
#include <vector>

namespace {

using thermo::input::AmbientConditions;
using thermo::input::NozzleFlowOptions;
using Section = performance::equilibrium::NozzleSectionConditions;

using util::EOL;
using thermo::constants::p0;

// The analyses of the nominal and throttled engine run against sea-level
// ambient pressure. The user's ambient record is put back however the scope
// ends, so the fixed sea-level pressure never reaches the page or a saved file.
class SeaLevelAmbient {
public:
    explicit SeaLevelAmbient(NozzleFlowOptions& options) : options_(options)
    {
        if (options.isAmbientConditionsSet())
            saved_ = std::make_unique<AmbientConditions>(options.getAmbientConditions());
        options.deleteAmbientConditions();
        options.setAmbientConditions().setFixedPressure(p0, thermo::input::Pressure::Pa, true);
    }
    ~SeaLevelAmbient() { restore(); }
    SeaLevelAmbient(const SeaLevelAmbient&) = delete;
    SeaLevelAmbient& operator=(const SeaLevelAmbient&) = delete;

    void restore()
    {
        if (restored_) return;
        restored_ = true;
        if (saved_)
            options_.setAmbientConditions(*saved_);
        else
            options_.deleteAmbientConditions();
    }

private:
    NozzleFlowOptions& options_;
    std::unique_ptr<AmbientConditions> saved_;
    bool restored_ = false;
};

struct ThrottlingDeleter {
    void operator()(performance::ThrottlingPerformance* result) const { deleteThrottlingPerformance(result); }
};
using ThrottlingResult = std::unique_ptr<performance::ThrottlingPerformance, ThrottlingDeleter>;

struct SectionDeleter {
    void operator()(Section* section) const { deleteNozzleSectionConditions(section); }
};

unsigned reportFlags(bool SI)
{
    return SI ? 256u : 384u;
}

void logRule()
{
    util::Log::printf(thermo::LOG_CHANNEL, "%s***************************************************%s", EOL, EOL);
}

// The design exit of the nozzle as solveNozzleSection takes it.
std::pair<double, Section::CONDITION_TYPE> exitCondition(const NozzleFlowOptions& options)
{
    if (!options.isNozzleExitConditionsSet())
        throw thermo::Exception(0, "The nozzle exit conditions are not given");
    const thermo::input::NozzleSectionConditions& exit = options.getNozzleExitConditions();
    if (exit.isAreaRatio()) return {exit.getAreaRatio(), Section::AREA_RATIO};
    if (exit.isPressureRatio()) return {exit.getPressureRatio(), Section::PRESSURE_RATIO};
    if (exit.isPressure()) return {exit.getPressure(true), Section::PRESSURE};
    throw thermo::Exception(0, "The nozzle exit conditions are not given");
}

} // namespace

bool MainWindow::designRunPossible()
{
    // Refused before anything is cleared, so the results shown stay as they
    // were, with the setting to give and where it is.
    if (!engineDefinition->isEngineSizeChecked() || !engineDefinition->isThermalAnalysisChecked()) return true;
    if (libInterface->config->getNozzleFlowOptions().isNozzleInletConditionsSet()) return true;
    prompter().warning(this, tr("Thermal analysis"), ThermalAnalysis::needsInletText());
    // The page and the tab the message names.
    toolBox->setCurrentIndex(0);
    buttons[NozzleFlowModel]->setChecked(true);
    trace("ThermoModel::showTab");
    nozzleFlowModel->showTab(0);
    return false;
}

void MainWindow::designSteps(bool engineSize, bool SI)
{
    if (engineSize) {
        statusBar()->showMessage(tr("Calculating chamber geometry..."));
        trace("CombustionChamber::setPerformance");
        chamberGeometry->setPerformance(chamberPerformance->performance, SI);
        if (engineDefinition->isThermalAnalysisChecked()) {
            statusBar()->showMessage(tr("Running thermal analysis..."));
            trace("ThermalAnalysis::setAnalysisData");
            thermalAnalysis->setAnalysisData(chamberGeometry->sizedPerformance(), chamberGeometry->chamberShare(),
                                             chamberGeometry->nozzleShare(), SI);
        } else {
            trace("ThermalAnalysis::reset");
            thermalAnalysis->reset();
            thermalAnalysis->showChamberLengths(chamberGeometry->chamber(), chamberGeometry->nozzle(), SI);
        }
        if (engineDefinition->isFeedSystemChecked()) {
            statusBar()->showMessage(tr("Running cycle analysis..."));
            trace("FeedSystem::setAnalysisData");
            // The feed page keeps shares of what its cycle and estimates read,
            // the thermal model among them (null without a thermal run).
            feedSystem->setAnalysisData(chamberPerformance->performance, chamberGeometry->chamberShare(),
                                        chamberGeometry->nozzleShare(), thermalAnalysis->thermalResult(), SI);
        } else {
            trace("FeedSystem::reset");
            feedSystem->reset();
        }
    } else {
        trace("CombustionChamber::clearResults");
        chamberGeometry->clearResults();
        trace("ThermalAnalysis::reset");
        thermalAnalysis->reset();
    }
}

void MainWindow::runThermodynamicAnalysis()
{
    if (!applyAllPages(true) || !designRunPossible()) return;
    WaitCursor wait(this);
    const bool SI = outputMetricSystem();
    try {
        if (preferences.clearLogBeforeRunning) {
            if (logDialog) {
                logDialog->resetLogText();
            } else {
                libInterface->logger->clearInfo();
                libInterface->logger->clearWarn();
                libInterface->logger->clearError();
            }
        }
        trace("ThermoPerformance::clearResults");
        chamberPerformance->clearResults();
        logRule();
        util::Log::printf(thermo::LOG_CHANNEL, "***************************************************%s", EOL);
        util::Log::printf(thermo::LOG_CHANNEL, "Run %s%s",
                          QDateTime::currentDateTime().toString(Qt::TextDate).toUtf8().constData(), EOL);
        statusBar()->showMessage(tr("Running performance analysis..."));

        NozzleFlowOptions& nozzle = libInterface->config->getNozzleFlowOptions();
        std::unique_ptr<SeaLevelAmbient> seaLevel;
        if (nozzle.isCalculateNozzleFlow()) seaLevel = std::make_unique<SeaLevelAmbient>(nozzle);

        performance::TheoreticalPerformance* result = libInterface->run();
        if (!result) {
            statusBar()->clearMessage();
            throw thermo::Exception(14, "Could not run performance analysis");
        }
        trace("ThermoPerformance::setPerformance");
        chamberPerformance->setPerformance(result, SI);
        if (result->getPropellant()) chamberPerformance->setMixtureRatioLabels(result->getPropellant()->getKm());
        result->printResults(reportFlags(SI));

        const bool engineSize = engineDefinition->isEngineSizeChecked();
        // A design step that fails keeps the performance results of this
        // run and clears the thermal and feed pages.
        QString designFailure;
        try {
            designSteps(engineSize, SI);
        } catch (...) {
            const std::string errors = util::distinctErrors(libInterface->logger->getError());
            designFailure = errors.empty() ? tr("The design step failed.") : QString::fromUtf8(errors.c_str()).trimmed();
            trace("ThermalAnalysis::reset");
            thermalAnalysis->reset();
            trace("FeedSystem::reset");
            feedSystem->reset();
        }
        // The off-design tables read the user's ambient input again.
        if (seaLevel) seaLevel->restore();

        design::Chamber* chamber = engineSize ? chamberGeometry->chamber() : nullptr;
        altitudeStep(chamber);
        throttlingStep(chamber);

        trace("ThermoPerformance::showResults");
        chamberPerformance->showResults();
        trace("InputExpressAnalysis::refreshResults");
        expressPage->refreshResults();

        if (!designFailure.isEmpty()) {
            buttons[ChamberPerformance]->setChecked(true);
            toolBox->setCurrentIndex(1);
            statusBar()->clearMessage();
            prompter().critical(this, tr("Engine design"),
                                tr("The performance analysis ran; its results are shown. The engine design could "
                                   "not be completed:\n\n%1").arg(designFailure));
        } else if (engineSize) {
            if (engineDefinition->isFeedSystemChecked())
                buttons[PropellantFeedSystem]->setChecked(true);
            else if (engineDefinition->isThermalAnalysisChecked())
                buttons[ThermalAnalysisPage]->setChecked(true);
            else
                buttons[ChamberGeometry]->setChecked(true);
            toolBox->setCurrentIndex(2);
        } else {
            buttons[ChamberPerformance]->setChecked(true);
            toolBox->setCurrentIndex(1);
        }
        statusBar()->clearMessage();
    } catch (...) {
        // Whatever failed, no result of this run stays; the user sees why
        // in the library's own words.
        statusBar()->clearMessage();
        clearAllResults();
        const std::string errors = util::distinctErrors(libInterface->logger->getError());
        const QString text = errors.empty()
                                 ? tr("Could not run analysis!")
                                 : tr("Could not run analysis!\n\n%1").arg(QString::fromUtf8(errors.c_str()));
        prompter().critical(this, tr("Performance Analysis"), text);
    }
    if (logDialog) logDialog->refreshLogText();
}

void MainWindow::altitudeStep(design::Chamber* chamber)
{
    try {
        runAltitudePerformance(chamber);
    } catch (...) {
        statusBar()->clearMessage();
        chamberPerformance->clearAltitudePerformance();
        prompter().critical(this, tr("Altitude Performance Analysis"),
                            tr("Could not run altitude performance analysis!"));
    }
}

void MainWindow::throttlingStep(design::Chamber* chamber)
{
    try {
        runThrottlingPerformance(chamber);
    } catch (...) {
        statusBar()->clearMessage();
        chamberPerformance->clearThrottlingPerformance();
        prompter().critical(this, tr("Throttled Engine Performance Analysis"),
                            tr("Could not run throttled engine performance analysis!"));
    }
}

void MainWindow::applyAmbientConditions()
{
    altitudeStep(nullptr);
}

void MainWindow::applyThrottling()
{
    throttlingStep(nullptr);
}

void MainWindow::runAltitudePerformance(design::Chamber* chamber)
{
    // Held for the whole analysis, whatever the pages do meanwhile.
    const std::shared_ptr<performance::TheoreticalPerformance> nominal = chamberPerformance->performance;
    if (!nominal) {
        prompter().warning(this, tr("Altitude performance"), tr("Please start the calculation of theoretical performance!"));
        return;
    }
    trace("ThermoModel::applyToConfig(true)");
    if (!numbersTaken(nozzleFlowModel, tr("Input values")) || !nozzleFlowModel->applyToConfig(true)) return;
    WaitCursor wait(this);
    chamberPerformance->clearAltitudePerformance();
    const NozzleFlowOptions& options = libInterface->config->getNozzleFlowOptions();
    if (!options.isCalculateNozzleFlow() || !options.isAmbientConditionsSet()) return;

    statusBar()->showMessage(tr("Running altitude performance analysis..."));
    const NozzleFlowOptions copy(options);
    const bool frozen = copy.isFreezingConditionsSet() && copy.getFreezingConditions().isCalculate();
    const double pCrit = nominal->getPaCrit();
    const std::pair<double, Section::CONDITION_TYPE> exit = exitCondition(copy);
    Section* designExit = &nominal->getNozzleExitSection();

    // The separated-flow section where the ambient pressure exceeds the
    // critical one and the project asks to estimate the loss due to flow
    // separation; none at or below it, nor without that option.
    const bool estimate = libInterface->config->getGeneralOptions().isFlowSeparation();
    auto addPoint = [&](double pa, bool separable) {
        std::unique_ptr<Section, SectionDeleter> separated;
        if (estimate && separable && pa > pCrit)
            separated.reset(nominal->solveNozzleSection(exit.first, exit.second, frozen, true, pa, false, true));
        chamberPerformance->addAltitudePerformance(
            new AltitudePerformance(pa / p0, 1, designExit, false, separated.release()));
    };

    const AmbientConditions& ambient = copy.getAmbientConditions();
    if (ambient.isRangePressureSet()) {
        for (const analysis::AltitudeLevel& level :
             analysis::altitudeLevels(ambient.getRangePressureMin(true), ambient.getRangePressureMax(true), pCrit)) {
            StandardAtmosphere atmosphere;
            atmosphere.setAltitude(level.altitude);
            addPoint(atmosphere.getPressure(), !level.beyondCap);
        }
    } else if (ambient.isFixedPressureSet()) {
        addPoint(ambient.getFixedPressure(true), true);
    }

    const bool delivered = ambient.isDeliveredPerformance();
    chamberPerformance->showAltitudePerformance(delivered ? chamber : nullptr, delivered);
    buttons[ChamberPerformance]->setChecked(true);
    statusBar()->clearMessage();
}

void MainWindow::runThrottlingPerformance(design::Chamber* chamber)
{
    // Held for the whole analysis, whatever the pages do meanwhile.
    const std::shared_ptr<performance::TheoreticalPerformance> nominal = chamberPerformance->performance;
    if (!nominal) {
        prompter().warning(this, tr("Throttled engine performance"),
                           tr("Please start the calculation of theoretical performance!"));
        return;
    }
    const unsigned flags = reportFlags(outputMetricSystem());
    trace("ThermoModel::applyToConfig(true)");
    if (!numbersTaken(nozzleFlowModel, tr("Input values")) || !nozzleFlowModel->applyToConfig(true)) return;
    WaitCursor wait(this);
    chamberPerformance->clearThrottlingPerformance();
    NozzleFlowOptions& options = libInterface->config->getNozzleFlowOptions();
    if (!options.isThrottlingConditionsSet()) return;

    statusBar()->showMessage(tr("Running throttling performance analysis..."));
    logRule();
    util::Log::printf(thermo::LOG_CHANNEL, "************** Throttling performance *************%s", EOL);
    SeaLevelAmbient seaLevel(options);
    const thermo::input::ThrottlingConditions& throttling = options.getThrottlingConditions();

    // Every ratio evaluated, in order; a ratio without a result fails the
    // whole throttled analysis.
    std::vector<std::pair<double, ThrottlingResult>> evaluated;
    auto separates = [&](double ratio) {
        ThrottlingResult result(libInterface->runThrottling(nominal.get(), ratio, false));
        if (!result) {
            throw thermo::Exception(14, QString("Could not run throttled engine performance analysis at R=%1")
                                            .arg(ratio)
                                            .toStdString());
        }
        // Whether the flow separates at sea level, whether or not the
        // project asks to estimate its loss.
        const bool separated = result->getPaCrit() < p0;
        evaluated.emplace_back(ratio, std::move(result));
        return separated;
    };

    std::vector<analysis::ThrottlePoint> points;
    if (throttling.isRangeFlowrateSet()) {
        points = analysis::throttlePlan(throttling.getRangeFlowrateMin(), throttling.getRangeFlowrateMax(), separates);
    } else if (throttling.isFixedFlowrateSet()) {
        separates(throttling.getFixedFlowrate());
        points.push_back({throttling.getFixedFlowrate(), false});
    }

    for (const analysis::ThrottlePoint& point : points) {
        ThrottlingResult result;
        for (auto it = evaluated.rbegin(); it != evaluated.rend(); ++it)
            if (it->first == point.ratio && it->second) {
                result = std::move(it->second);
                break;
            }
        if (!result) throw thermo::Exception(14, "Could not run throttled engine performance analysis");
        performance::ThrottlingPerformance* shown = result.get();
        chamberPerformance->addThrottlingPerformance(
            new ThrottlingPerformance(point.ratio, result.release(), true, point.separationPoint));
        logRule();
        if (point.separationPoint)
            util::Log::printf(thermo::LOG_CHANNEL, "Throttling R=%5.3f (flow separation point)%s", point.ratio, EOL);
        else
            util::Log::printf(thermo::LOG_CHANNEL, "Throttling R=%5.3f%s", point.ratio, EOL);
        shown->printResults(flags);
    }

    const bool delivered = throttling.isDeliveredPerformance();
    chamberPerformance->showThrottlingPerformance(delivered ? chamber : nullptr, delivered);
    buttons[ChamberPerformance]->setChecked(true);
    statusBar()->clearMessage();
}

void MainWindow::clearAllResults()
{
    trace("ThermoPerformance::clearResults");
    chamberPerformance->clearResults();
    trace("CombustionChamber::clearResults");
    chamberGeometry->clearResults();
    trace("ThermalAnalysis::reset");
    thermalAnalysis->reset();
    trace("FeedSystem::reset");
    feedSystem->reset();
    trace("InputExpressAnalysis::refreshResults");
    expressPage->refreshResults();
}
