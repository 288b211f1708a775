#include "BatchParam.h"

#include "BatchStepField.h"
#include "NumberField.h"
#include "SelectorMappings.h"
#include "SettingsStore.h"

#include "Axis.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <algorithm>

namespace {

QLineEdit* field(QWidget* parent, double bottom)
{
    auto* edit = new QLineEdit(parent);
    edit->setMinimumWidth(80);
    edit->setMaximumWidth(100);
    // Top 0 lies below the bottom of start and stop: no top. The validator
    // marks non-numbers, more than 5 decimals and a number below the bottom
    // (the step field's range follows start and stop).
    edit->setValidator(new NumberValidator(bottom, 0, 5, edit));
    return edit;
}

double number(const QLineEdit* edit)
{
    bool ok = false;
    const double value = edit->text().toDouble(&ok);
    return ok ? value : 0;
}

} // namespace

BatchParam::BatchParam(QObject* parent, int type_, const QString& label, int gridRow, QGridLayout* layout,
                       int unitIndex)
    : QObject(parent), type(type_)
{
    QWidget* owner = layout->parentWidget();
    check = new QCheckBox(label, owner);
    check->setMinimumWidth(std::max(200, check->sizeHint().width())); // never cut
    start = field(owner, 1e-5);
    stop = field(owner, 1e-5);
    step = field(owner, -1000);
    bindStepField(start, stop, step);
    layout->addWidget(check, gridRow, 0);
    layout->addWidget(start, gridRow, 1);
    layout->addWidget(stop, gridRow, 2);
    layout->addWidget(step, gridRow, 3);

    if (type <= 3) {
        unit = new QComboBox(owner);
        switch (type) {
        case 0:
            addSelectorItems(unit, ratioTypeItems, 2); // "optimum" is no sweep
            break;
        case 1:
            addSelectorItems(unit, pressureUnitItems);
            break;
        case 2:
            for (const char* item : massFluxUnitItems) unit->addItem(selectorItemText(item) + tr(", mass flux"));
            unit->addItem(tr("Ac/At, area ratio"));
            break;
        default:
            unit->addItem(tr("Ae/At, area ratio"));
            unit->addItem(tr("pc/pe, pressure ratio"));
            break;
        }
        unit->setCurrentIndex(unitIndex);
        // As wide as its longest item in every language ("kg/(m²·s), mass flux").
        unit->setMinimumWidth(std::max(120, unit->sizeHint().width()));
        unit->setMaximumWidth(std::max(120, unit->sizeHint().width()));
        layout->addWidget(unit, gridRow, 4);
    }

    plot = new QPushButton(tr("Plot"), owner);
    plot->setMinimumWidth(80);
    auto* menu = new QMenu(plot);
    const struct {
        const char* text;
        const char* tip;
        void (BatchParam::*slot)();
    } actions[] = {
        {QT_TR_NOOP("Specific impulse (Is)"), QT_TR_NOOP("Plot diagram Specific Impulse vs. %1"), &BatchParam::plotIs},
        {QT_TR_NOOP("Chamber temperature (Tc)"), QT_TR_NOOP("Plot diagram Chamber temperature vs. %1"),
         &BatchParam::plotTc},
        {QT_TR_NOOP("Characteristic velocity (c*)"), QT_TR_NOOP("Plot diagram Characteristic velocity vs. %1"),
         &BatchParam::plotCstar},
        {QT_TR_NOOP("Thrust coefficient (Cf)"), QT_TR_NOOP("Plot diagram Thrust coefficient vs. %1"),
         &BatchParam::plotCf},
    };
    for (const auto& a : actions) {
        QAction* action = menu->addAction(tr(a.text));
        action->setStatusTip(tr(a.tip).arg(label));
        connect(action, &QAction::triggered, this, a.slot);
    }
    plot->setMenu(menu);
    // As wide as its text and menu arrow need in every language.
    plot->setMinimumWidth(std::max(80, plot->sizeHint().width()));
    plot->setMaximumWidth(std::max(100, plot->sizeHint().width()));
    layout->addWidget(plot, gridRow, 5);
    layout->setColumnStretch(6, 1);

    const char* const kinds[] = {"ratio", "pressure", "inlet", "exit"};
    const QString name = (type >= 0 && type <= 3 ? QString(kinds[type]) : QString("param%1").arg(type)) + "Sweep";
    check->setObjectName(name);
    start->setObjectName(name + "Start");
    stop->setObjectName(name + "Stop");
    step->setObjectName(name + "Step");
    if (unit) unit->setObjectName(name + "Unit");
    plot->setObjectName(name + "Plot");

    connect(check, &QCheckBox::toggled, this, &BatchParam::toggle);
    toggle();
}

BatchRowParts BatchParam::parts() const
{
    return {check, start, stop, step, unit, plot};
}

QString BatchParam::getLabel() const
{
    return check->text();
}

void BatchParam::enableFields(bool enabled)
{
    start->setEnabled(enabled);
    stop->setEnabled(enabled);
    step->setEnabled(enabled);
    if (unit) unit->setEnabled(enabled);
    plot->setEnabled(enabled);
}

void BatchParam::toggle()
{
    enableFields(check->isChecked());
}

void BatchParam::setParamDisabled(bool disabled)
{
    check->setDisabled(disabled);
    enableFields(!disabled && check->isChecked());
}

bool BatchParam::isActive() const
{
    return check->isEnabled() && check->isChecked();
}

double BatchParam::getStart() const
{
    return number(start);
}

double BatchParam::getStop() const
{
    return number(stop);
}

double BatchParam::getStep() const
{
    return batch::stepOrTenth(getStart(), getStop(), number(step));
}

int BatchParam::getUnit() const
{
    return unit ? unit->currentIndex() : -1;
}

void BatchParam::loadSettings(const QString& group)
{
    SettingsStore store;
    store.beginGroup(group);
    store.beginGroup(QString::number(type));
    check->setChecked(store.value("checked", false).toBool());
    start->setText(store.value("start", QString()).toString());
    stop->setText(store.value("stop", QString()).toString());
    step->setText(store.value("step", QString()).toString());
    if (unit) {
        const int index = store.value("unit", 0).toInt();
        unit->setCurrentIndex(index >= 0 && index < unit->count() ? index : 0);
    }
    toggle();
}

void BatchParam::saveSettings(const QString& group) const
{
    SettingsStore store;
    saveSettings(store, group);
}

void BatchParam::saveSettings(QSettings& store, const QString& group) const
{
    store.beginGroup(group);
    store.beginGroup(QString::number(type));
    setChangedValue(store, "checked", check->isChecked());
    setChangedValue(store, "start", start->text());
    setChangedValue(store, "stop", stop->text());
    setChangedValue(store, "step", step->text());
    if (unit) setChangedValue(store, "unit", unit->currentIndex());
    store.endGroup();
    store.endGroup();
}

void BatchParam::plotQuantity(BatchPlots::Quantity quantity)
{
    if (auto* page = dynamic_cast<BatchPlots*>(parent())) page->plotQuantity(this, quantity);
}

void BatchParam::plotIs()
{
    plotQuantity(BatchPlots::SpecificImpulse);
}

void BatchParam::plotTc()
{
    plotQuantity(BatchPlots::ChamberTemperature);
}

void BatchParam::plotCstar()
{
    plotQuantity(BatchPlots::CharacteristicVelocity);
}

void BatchParam::plotCf()
{
    plotQuantity(BatchPlots::ThrustCoefficient);
}
