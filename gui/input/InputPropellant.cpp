#include "InputPropellant.h"

#include "LibInterface.h"
#include "PageHeader.h"
#include "Prompter.h"

#include "input/ConfigFile.h"

#include <QTreeWidget>
#include <QVBoxLayout>

InputPropellant::InputPropellant(MainWindow* window, bool express)
{
    (void)window;
    setLineWidth(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (!express) {
        layout->addWidget(createPageHeader(tr("Propellant Specification"), this));
        layout->addSpacing(5);
    }
    components = new QTreeWidget(this);
    components->setObjectName("components");
    components->setRootIsDecorated(false);
    components->setHeaderLabels({tr("Component"), tr("Species"), tr("Mass fraction")});
    layout->addWidget(components, 1);
    layout->addWidget(createPlaceholderNote(this));
}

void InputPropellant::loadFromConfig()
{
    components->clear();
    const auto& propellant = libInterface->config->getPropellant();
    auto add = [this](const QString& role, const thermo::input::Component& component) {
        new QTreeWidgetItem(components, {role, QString::fromUtf8(component.getName().c_str()),
                                         QString::number(component.getMf(), 'g', 6)});
    };
    for (std::size_t i = 0; i < propellant.getOxidizerListSize(); ++i) add(tr("Oxidizer"), propellant.getOxidizer(i));
    for (std::size_t i = 0; i < propellant.getFuelListSize(); ++i) add(tr("Fuel"), propellant.getFuel(i));
    for (std::size_t i = 0; i < propellant.getSpeciesListSize(); ++i) add(tr("Species"), propellant.getSpecies(i));
}

bool InputPropellant::applyToConfig(bool strict)
{
    if (strict && components->topLevelItemCount() == 0) {
        prompter().warning(this, tr("Propellant Specification"), tr("Propellant components are not specified!"));
        return false;
    }
    return true;
}
