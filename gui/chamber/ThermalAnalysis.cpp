#include "ThermalAnalysis.h"

#include "MainWindow.h"
#include "PageHeader.h"

#include <QTabWidget>
#include <QVBoxLayout>

ThermalAnalysis::ThermalAnalysis(MainWindow* window)
{
    setLineWidth(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(createPageHeader(tr("Thermal Analysis"), this));
    layout->addSpacing(5);
    tabs = new QTabWidget(this);
    tabs->setObjectName("tabs");
    tabs->addTab(createPlaceholderNote(tabs), tr("Heat Transfer Parameters"));
    tabs->addTab(createPlaceholderNote(tabs), tr("Thrust Chamber Cooling"));
    tabs->addTab(createPlaceholderNote(tabs), tr("Thermal Analysis"));
    layout->addWidget(tabs, 1);
    if (window) connect(this, SIGNAL(runThermodynamicAnalysisSignal()), window, SLOT(runThermodynamicAnalysis()));
}

void ThermalAnalysis::loadFromConfig() {}

void ThermalAnalysis::loadSettings() {}

void ThermalAnalysis::saveSettings() {}

void ThermalAnalysis::reset()
{
    tabs->setCurrentIndex(0);
    loadFromConfig();
}

void ThermalAnalysis::setAnalysisData(design::Chamber* chamber, design::Nozzle* nozzle, bool SI)
{
    showChamberLengths(chamber, nozzle, SI);
    if (!nozzle) reset();
}

void ThermalAnalysis::showChamberLengths(design::Chamber* chamber, design::Nozzle* nozzle, bool SI)
{
    (void)chamber;
    (void)nozzle;
    (void)SI;
}

void ThermalAnalysis::showTab(int index)
{
    tabs->setCurrentIndex(index);
}

bool ThermalAnalysis::storeToConfig(bool strict)
{
    (void)strict;
    return true;
}

design::thermal::Nozzle* ThermalAnalysis::thermalResult()
{
    return nullptr;
}
