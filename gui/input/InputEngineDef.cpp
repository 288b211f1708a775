#include "InputEngineDef.h"

#include "LibInterface.h"
#include "PageHeader.h"
#include "Prompter.h"
#include "SelectorMappings.h"

#include "input/ConfigFile.h"

#include <QComboBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

InputEngineDef::InputEngineDef(MainWindow* window)
{
    (void)window;
    setLineWidth(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(createPageHeader(tr("Engine Definition"), this));
    layout->addSpacing(5);
    auto* body = new QWidget(this);
    auto* grid = new QGridLayout(body);
    grid->addWidget(new QLabel(tr("Chamber pressure:"), body), 0, 0);
    pressureEdit = new QLineEdit(body);
    pressureEdit->setObjectName("chamberPressure");
    pressureEdit->setValidator(new QDoubleValidator(1e-5, 0, 5, pressureEdit));
    grid->addWidget(pressureEdit, 0, 1);
    pressureUnit = new QComboBox(body);
    pressureUnit->setObjectName("chamberPressureUnit");
    addSelectorItems(pressureUnit, pressureUnitItems);
    grid->addWidget(pressureUnit, 0, 2);
    grid->setColumnStretch(3, 1);
    layout->addWidget(body);
    layout->addWidget(createPlaceholderNote(this));
    layout->addStretch(1);
}

void InputEngineDef::loadFromConfig()
{
    const auto& chamber = libInterface->config->getCombustionChamberConditions();
    pressureEdit->setText(QString::number(chamber.getPressure(false), 'g', 6));
    pressureUnit->setCurrentIndex(pressureUnitToIndex(chamber.getPressureUnit(false)));
}

bool InputEngineDef::applyToConfig(bool strict)
{
    const double pressure = pressureEdit->text().toDouble();
    if (strict && pressure <= 0) {
        prompter().warning(this, tr("Engine Definition"), tr("Chamber pressure is not specified!"));
        return false;
    }
    libInterface->config->getCombustionChamberConditions().setPressure(
        pressure, pressureUnitFromIndex(pressureUnit->currentIndex()), false);
    return true;
}

bool InputEngineDef::isEmpty()
{
    const auto* project = libInterface->config;
    return (!project || (!*project->getName() && !*project->getInfo())) && pressureEdit->text().toDouble() == 0;
}

bool InputEngineDef::isEngineSizeChecked()
{
    return false;
}

bool InputEngineDef::isThermalAnalysisChecked()
{
    return false;
}

bool InputEngineDef::isFeedSystemChecked()
{
    return false;
}
