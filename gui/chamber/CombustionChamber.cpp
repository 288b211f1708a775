#include "CombustionChamber.h"

#include "MainWindow.h"
#include "PageHeader.h"

#include <QTabWidget>
#include <QVBoxLayout>

CombustionChamber::CombustionChamber(MainWindow* window)
{
    setLineWidth(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(createPageHeader(tr("Chamber Geometry"), this));
    layout->addSpacing(5);
    tabs = new QTabWidget(this);
    tabs->setObjectName("tabs");
    tabs->addTab(createPlaceholderNote(tabs), tr("Design Parameters"));
    tabs->addTab(createPlaceholderNote(tabs), tr("Size and Geometry"));
    layout->addWidget(tabs, 1);
    if (window) connect(this, SIGNAL(runThermodynamicAnalysisSignal()), window, SLOT(runThermodynamicAnalysis()));
}

bool CombustionChamber::applyToConfig(bool strict)
{
    (void)strict;
    return true;
}

void CombustionChamber::clearResults()
{
    tabs->setCurrentIndex(0);
    loadFromConfig();
}

void CombustionChamber::loadFromConfig() {}

void CombustionChamber::setPerformance(performance::TheoreticalPerformance* result, bool SI)
{
    (void)result;
    (void)SI;
}

void CombustionChamber::showTab(int index)
{
    tabs->setCurrentIndex(index);
}
