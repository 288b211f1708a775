#include "ThermoModel.h"

#include "PageHeader.h"
#include "Prompter.h"
#include "SectionsDialog.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

ThermoModel::ThermoModel(MainWindow* window)
{
    (void)window;
    setLineWidth(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(createPageHeader(tr("Nozzle Flow Model"), this));
    layout->addSpacing(5);
    tabs = new QTabWidget(this);
    tabs->setObjectName("tabs");
    tabs->addTab(createPlaceholderNote(tabs), tr("Nozzle conditions"));
    tabs->addTab(createPlaceholderNote(tabs), tr("Nozzle Shape and Efficiencies"));
    layout->addWidget(tabs, 1);
}

void ThermoModel::loadFromConfig() {}

bool ThermoModel::applyToConfig(bool strict)
{
    (void)strict;
    return true;
}

void ThermoModel::updateChamberSpecButtons() {}

void ThermoModel::showTab(int index)
{
    tabs->setCurrentIndex(index);
}

void ThermoModel::sections()
{
    SectionsDialog dialog;
    prompter().exec(&dialog);
}
