#include "BatchPropellantComponent.h"
#include "SettingsStore.h"

#include "BatchStepField.h"
#include "LibInterface.h"
#include "NumberField.h"
#include "PropellantBatch.h"
#include "batch/Axis.h"
#include "batch/PropellantCases.h"

#include "input/ConfigFile.h"
#include "input/Propellant.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>

#include <algorithm>

namespace {

QLineEdit* valueEdit(QWidget* parent, double bottom)
{
    auto* edit = new QLineEdit(parent);
    edit->setMinimumWidth(80);
    edit->setMaximumWidth(100);
    auto* validator = new NumberValidator(bottom, 0, 5, edit);
    validator->setNotation(QDoubleValidator::StandardNotation);
    edit->setValidator(validator);
    return edit;
}

double fieldValue(const QLineEdit* edit)
{
    return edit->text().toDouble(); // empty or unreadable: 0
}

QString fieldText(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

BatchPropellantComponent::BatchPropellantComponent(QObject* page, int gridRow, QGridLayout* layout)
    : QObject(page), gridRow(gridRow)
{
    QWidget* parent = layout->parentWidget();
    speciesBox = new QComboBox(parent);
    speciesBox->setMinimumWidth(200);
    speciesBox->addItem(QString());
    startEdit = valueEdit(parent, 1e-05);
    stopEdit = valueEdit(parent, 1e-05);
    stepEdit = valueEdit(parent, -1000);
    // Start refuses a step longer than the range here.
    bindStepField(startEdit, stopEdit, stepEdit, true);
    replacementBox = new QComboBox(parent);
    replacementBox->setMinimumWidth(120);
    replacementBox->setMaximumWidth(120);
    replacementBox->addItem(QString());
    plotButton = new QPushButton(tr("Plot"), parent);
    plotButton->setMinimumWidth(80);

    auto* menu = new QMenu(plotButton);
    const struct {
        const char* text;
        const char* tip;
        void (BatchPropellantComponent::*slot)();
    } entries[] = {
        {QT_TR_NOOP("Specific impulse (Is)"), QT_TR_NOOP("Plot diagram Specific Impulse vs. Species Mass Fraction"),
         &BatchPropellantComponent::plotIs},
        {QT_TR_NOOP("Chamber temperature (Tc)"),
         QT_TR_NOOP("Plot diagram Chamber temperature vs. Species Mass Fraction"), &BatchPropellantComponent::plotTc},
        {QT_TR_NOOP("Characteristic velocity (c*)"),
         QT_TR_NOOP("Plot diagram Characteristic velocity vs. Species Mass Fraction"),
         &BatchPropellantComponent::plotCstar},
        {QT_TR_NOOP("Thrust coefficient (Cf)"), QT_TR_NOOP("Plot diagram Thrust coefficient vs. Species Mass Fraction"),
         &BatchPropellantComponent::plotCf},
    };
    for (const auto& entry : entries) {
        QAction* action = menu->addAction(tr(entry.text));
        action->setStatusTip(tr(entry.tip));
        connect(action, &QAction::triggered, this, entry.slot);
    }
    plotButton->setMenu(menu);
    // As wide as its text and menu arrow need in every language.
    plotButton->setMinimumWidth(std::max(80, plotButton->sizeHint().width()));
    plotButton->setMaximumWidth(std::max(100, plotButton->sizeHint().width()));

    layout->addWidget(speciesBox, gridRow, 0);
    layout->addWidget(startEdit, gridRow, 1);
    layout->addWidget(stopEdit, gridRow, 2);
    layout->addWidget(stepEdit, gridRow, 3);
    layout->addWidget(replacementBox, gridRow, 4);
    layout->addWidget(plotButton, gridRow, 5);
    layout->setColumnStretch(6, 1);

    const QString name = QStringLiteral("species%1").arg(ordinal());
    speciesBox->setObjectName(name);
    startEdit->setObjectName(name + "Start");
    stopEdit->setObjectName(name + "Stop");
    stepEdit->setObjectName(name + "Step");
    replacementBox->setObjectName(name + "Replacement");
    plotButton->setObjectName(name + "Plot");

    connect(speciesBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &BatchPropellantComponent::toggle);
    connect(speciesBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &BatchPropellantComponent::changeIndex1);
    connect(replacementBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &BatchPropellantComponent::changeIndex2);
    toggle();
}

BatchRowParts BatchPropellantComponent::parts() const
{
    return {speciesBox, startEdit, stopEdit, stepEdit, replacementBox, plotButton};
}

void BatchPropellantComponent::toggle()
{
    const bool on = speciesBox->isEnabled() && speciesBox->currentIndex() > 0;
    for (QWidget* w : {static_cast<QWidget*>(startEdit), static_cast<QWidget*>(stopEdit),
                       static_cast<QWidget*>(stepEdit), static_cast<QWidget*>(replacementBox),
                       static_cast<QWidget*>(plotButton)})
        w->setEnabled(on);
}

void BatchPropellantComponent::changeIndex1()
{
    const int s = speciesBox->currentIndex();
    {
        const QSignalBlocker block(replacementBox);
        if (speciesBox->count() == 3 && s > 0)
            replacementBox->setCurrentIndex(s == 1 ? 2 : 1);
        else if (s <= 0 || replacementBox->currentIndex() == s)
            replacementBox->setCurrentIndex(0);
    }
    updateLimits();
}

void BatchPropellantComponent::changeIndex2()
{
    const int r = replacementBox->currentIndex();
    {
        const QSignalBlocker block(speciesBox);
        if (replacementBox->count() == 3 && r > 0)
            speciesBox->setCurrentIndex(r == 1 ? 2 : 1);
        else if (speciesBox->currentIndex() == r) {
            const QSignalBlocker blockReplacement(replacementBox);
            replacementBox->setCurrentIndex(0);
        }
    }
    toggle();
    updateLimits();
}

void BatchPropellantComponent::updateLimits()
{
    const int s = speciesBox->currentIndex() - 1;
    const int r = replacementBox->currentIndex() - 1;
    if (s < 0 || r < 0) {
        // Without a replacement the species can only be taken out: one case
        // at 0 (and no limit left over from another pair).
        startEdit->setText(QStringLiteral("0"));
        stopEdit->clear();
        stepEdit->clear();
        setLimit(0);
        return;
    }
    const double a =
        libInterface && libInterface->config ? batch::rowLimit(libInterface->config->getPropellant(), kind, s, r) : 0;
    const batch::RangeFields range =
        batch::proposeSpeciesRange({fieldValue(startEdit), fieldValue(stopEdit), fieldValue(stepEdit)}, a);
    startEdit->setText(fieldText(range.start));
    stopEdit->setText(fieldText(range.stop));
    stepEdit->setText(fieldText(range.step));
    setLimit(a);
}

void BatchPropellantComponent::setLimit(double limit)
{
    // The step's range follows start and stop alone.
    for (QLineEdit* edit : {startEdit, stopEdit}) {
        auto* validator = static_cast<NumberValidator*>(const_cast<QValidator*>(edit->validator()));
        validator->setTop(limit);
        validator->mark(edit);
    }
}

double BatchPropellantComponent::limit() const
{
    return static_cast<const QDoubleValidator*>(startEdit->validator())->top();
}

void BatchPropellantComponent::fillComponents(const thermo::input::Propellant& propellant, int rowKind)
{
    kind = rowKind;
    {
        const QSignalBlocker blockSpecies(speciesBox);
        const QSignalBlocker blockReplacement(replacementBox);
        speciesBox->clear();
        replacementBox->clear();
        speciesBox->addItem(QString());
        replacementBox->addItem(QString());
        for (const auto* component : batch::rowComponents(propellant, rowKind)) {
            const QString name = QString::fromStdString(component->getName());
            speciesBox->addItem(name);
            replacementBox->addItem(name);
        }
    }
    speciesBox->setEnabled(speciesBox->count() > 2);
    toggle();
}

bool BatchPropellantComponent::hasList() const
{
    return speciesBox->count() >= 2;
}

bool BatchPropellantComponent::isActive() const
{
    return speciesBox->isEnabled() && speciesBox->currentIndex() > 0;
}

QString BatchPropellantComponent::species() const
{
    return speciesBox->currentText();
}

QString BatchPropellantComponent::replacement() const
{
    return replacementBox->currentText();
}

double BatchPropellantComponent::getStart() const
{
    return fieldValue(startEdit);
}

double BatchPropellantComponent::getStop() const
{
    return fieldValue(stopEdit);
}

double BatchPropellantComponent::getStep() const
{
    return batch::stepOrTenth(getStart(), getStop(), fieldValue(stepEdit));
}

void BatchPropellantComponent::loadSettings(QSettings& store)
{
    store.beginGroup(QString::number(ordinal()));
    {
        const QSignalBlocker blockSpecies(speciesBox);
        const QSignalBlocker blockReplacement(replacementBox);
        const int species = store.value("species", 0).toInt();
        speciesBox->setCurrentIndex(species >= 0 && species < speciesBox->count() ? species : 0);
        startEdit->setText(store.value("start", QString()).toString());
        stopEdit->setText(store.value("stop", QString()).toString());
        stepEdit->setText(store.value("step", QString()).toString());
        const int replacement = store.value("replacement", 0).toInt();
        replacementBox->setCurrentIndex(replacement >= 0 && replacement < replacementBox->count() ? replacement : 0);
    }
    store.endGroup();
    toggle();
    updateLimits();
}

void BatchPropellantComponent::saveSettings(QSettings& store) const
{
    store.beginGroup(QString::number(ordinal()));
    setChangedValue(store, "species", speciesBox->currentIndex());
    setChangedValue(store, "start", startEdit->text());
    setChangedValue(store, "stop", stopEdit->text());
    setChangedValue(store, "step", stepEdit->text());
    setChangedValue(store, "replacement", replacementBox->currentIndex());
    store.endGroup();
}

void BatchPropellantComponent::plot(int column, int secondColumn)
{
    if (auto* page = qobject_cast<PropellantBatch*>(parent())) page->plotResults(this, column, secondColumn);
}

void BatchPropellantComponent::plotIs()
{
    plot(9, 10);
}

void BatchPropellantComponent::plotTc()
{
    plot(4, -1);
}

void BatchPropellantComponent::plotCstar()
{
    plot(8, -1);
}

void BatchPropellantComponent::plotCf()
{
    plot(11, 12);
}
