#include "FeedSystem.h"

#include "MainWindow.h"
#include "PageHeader.h"

#include <QTabWidget>
#include <QVBoxLayout>

FeedSystem::FeedSystem(MainWindow* window)
{
    setLineWidth(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(createPageHeader(tr("Propellant Feed System"), this));
    layout->addSpacing(5);
    tabs = new QTabWidget(this);
    tabs->setObjectName("tabs");
    tabs->addTab(createPlaceholderNote(tabs), tr("Design Parameters"));
    tabs->addTab(createPlaceholderNote(tabs), tr("Operating Parameters"));
    layout->addWidget(tabs, 1);
    if (window) connect(this, SIGNAL(runThermodynamicAnalysisSignal()), window, SLOT(runThermodynamicAnalysis()));
}

void FeedSystem::loadFromConfig() {}

void FeedSystem::reset()
{
    tabs->setCurrentIndex(0);
    loadFromConfig();
}

void FeedSystem::setAnalysisData(performance::TheoreticalPerformance* result, design::Chamber* chamber,
                                 design::Nozzle* nozzle, design::thermal::Nozzle* thermal, bool SI)
{
    (void)result;
    (void)nozzle;
    (void)thermal;
    (void)SI;
    if (!chamber) reset();
}

void FeedSystem::showTab(int index)
{
    tabs->setCurrentIndex(index);
}

bool FeedSystem::storeToConfig(bool strict)
{
    (void)strict;
    return true;
}
