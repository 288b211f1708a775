#include "ThermoPerformance.h"

#include "AltitudePerformance.h"
#include "PageHeader.h"
#include "ResultsModel.h"
#include "ThrottlingPerformance.h"

#include "performance/EntryPoints.h"
#include "performance/TheoreticalPerformance.h"
#include "performance/equilibrium/Chamber.h"
#include "performance/equilibrium/NozzleSectionConditions.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const double feetPerMetre = 1.0 / 0.3048;

} // namespace

ThermoPerformance::ThermoPerformance() : specificModel(new ResultsModel(false, nullptr))
{
    setLineWidth(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(createPageHeader(tr("Chamber Performance"), this));
    layout->addSpacing(5);
    idealLabel = new QLabel(this);
    layout->addWidget(idealLabel);
    specificView = new QTreeView(this);
    specificView->setObjectName("specificView");
    specificView->setRootIsDecorated(false);
    specificView->setItemsExpandable(false);
    specificView->setAlternatingRowColors(true);
    specificView->setModel(specificModel);
    specificView->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(specificView, 1);
    layout->addWidget(createPlaceholderNote(this));

    for (const char* header : {QT_TR_NOOP("Parameter"), QT_TR_NOOP("Sea level"), QT_TR_NOOP("Optimum expansion"),
                               QT_TR_NOOP("Vacuum"), QT_TR_NOOP("Unit")})
        specificModel->appendColumn(tr(header));
    setMixtureRatioLabels(0);
}

ThermoPerformance::~ThermoPerformance()
{
    clearAltitudePerformance();
    clearThrottlingPerformance();
    deleteCorrectionFactors(correctionFactors);
    deletePerformance(performance);
    specificView->setModel(nullptr);
    delete specificModel;
}

void ThermoPerformance::clearResults()
{
    clearAltitudePerformance();
    clearThrottlingPerformance();
    deleteCorrectionFactors(correctionFactors);
    correctionFactors = nullptr;
    deletePerformance(performance);
    performance = nullptr;
    removeAllRows(specificModel);
    setMixtureRatioLabels(0);
    showResults();
}

void ThermoPerformance::setPerformance(performance::TheoreticalPerformance* result, bool SI)
{
    if (result != performance) {
        deleteCorrectionFactors(correctionFactors);
        correctionFactors = nullptr;
        deletePerformance(performance);
        performance = result;
    }
    outputSI = SI;
    if (performance) correctionFactors = getCorrectionFactors(performance);
}

void ThermoPerformance::setMixtureRatioLabels(double ratio)
{
    const QString caption = tr("Theoretical (ideal) performance");
    idealLabel->setText(ratio > 0 ? QStringLiteral("<b>%1 (O/F=%2)</b>").arg(caption).arg(ratio)
                                  : QStringLiteral("<b>%1</b>").arg(caption));
}

void ThermoPerformance::showResults()
{
    removeAllRows(specificModel);
    if (!performance || !performance->getChamber()) return;
    const double scale = outputSI ? 1.0 : feetPerMetre;
    const QString unit = outputSI ? QStringLiteral("m/s") : QStringLiteral("ft/s");
    const QString cstar = QString::number(performance->getChamber()->getCstar(0) * scale, 'f', 1);
    specificModel->insertRows(0, 1);
    const QString row0[] = {tr("Characteristic velocity"), cstar, cstar, cstar, unit};
    for (int c = 0; c < 5; ++c) specificModel->setData(specificModel->index(0, c), row0[c], Qt::EditRole);
    if (auto* exit = performance->getExitSection()) {
        specificModel->insertRows(1, 1);
        const QString row1[] = {tr("Specific impulse"), QString(), QString(),
                                QString::number(exit->getIs_v(0) * scale, 'f', 1), unit};
        for (int c = 0; c < 5; ++c) specificModel->setData(specificModel->index(1, c), row1[c], Qt::EditRole);
    }
}

void ThermoPerformance::clearAltitudePerformance()
{
    qDeleteAll(altitudePoints);
    altitudePoints.clear();
}

void ThermoPerformance::addAltitudePerformance(AltitudePerformance* point)
{
    altitudePoints.append(point);
}

void ThermoPerformance::showAltitudePerformance(design::Chamber* chamber, bool delivered)
{
    (void)chamber;
    (void)delivered;
}

void ThermoPerformance::clearThrottlingPerformance()
{
    qDeleteAll(throttlingPoints);
    throttlingPoints.clear();
}

void ThermoPerformance::addThrottlingPerformance(ThrottlingPerformance* point)
{
    throttlingPoints.append(point);
}

void ThermoPerformance::showThrottlingPerformance(design::Chamber* chamber, bool delivered)
{
    (void)chamber;
    (void)delivered;
}

void ThermoPerformance::loadSettings() {}

void ThermoPerformance::saveSettings() {}

void ThermoPerformance::print() {}
