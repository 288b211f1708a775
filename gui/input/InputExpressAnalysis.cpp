#include "InputExpressAnalysis.h"

#include "GuiHelpers.h"
#include "LibInterface.h"
#include "PageHeader.h"
#include "Prompter.h"
#include "ResultsModel.h"
#include "SelectorMappings.h"

#include "input/ConfigFile.h"

#include <QComboBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>
#include <QVBoxLayout>

InputExpressAnalysis::InputExpressAnalysis(ResultsModel* performanceModel)
    : performanceModel(performanceModel), resultsModel(new ResultsModel(false, nullptr))
{
    setLineWidth(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(createPageHeader(tr("Express Thermodynamic Analysis"), this));
    layout->addSpacing(5);
    auto* body = new QWidget(this);
    auto* grid = new QGridLayout(body);
    auto* pressureLabel = new QLabel(tr("Chamber pressure:"), body);
    pressureLabel->setMinimumWidth(130);
    grid->addWidget(pressureLabel, 0, 0);
    pressureEdit = new QLineEdit(body);
    pressureEdit->setObjectName("chamberPressure");
    pressureEdit->setValidator(new QDoubleValidator(1e-5, 0, 5, pressureEdit));
    pressureEdit->setMinimumWidth(200);
    pressureEdit->setMaximumWidth(250);
    grid->addWidget(pressureEdit, 0, 1);
    pressureUnit = new QComboBox(body);
    pressureUnit->setObjectName("chamberPressureUnit");
    addSelectorItems(pressureUnit, pressureUnitItems);
    pressureUnit->setFixedWidth(80);
    grid->addWidget(pressureUnit, 0, 2, Qt::AlignLeft);
    grid->addWidget(createPlaceholderNote(body), 1, 0, 1, 4);
    grid->addWidget(new QLabel(tr("Engine performance:"), body), 4, 0, Qt::AlignTop);
    resultsView = new QTreeView(body);
    resultsView->setObjectName("results");
    resultsView->setItemsExpandable(false);
    resultsView->setRootIsDecorated(false);
    resultsView->setModel(resultsModel);
    resultsView->setAlternatingRowColors(true);
    resultsView->setSelectionBehavior(QAbstractItemView::SelectRows);
    resultsView->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid->addWidget(resultsView, 4, 1, 1, 3);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(4, 1);
    layout->addWidget(body, 1);

    for (const char* header : {QT_TR_NOOP("Parameter"), QT_TR_NOOP("Sea level"), QT_TR_NOOP("Optimum expansion"),
                               QT_TR_NOOP("Vacuum"), QT_TR_NOOP("Unit")})
        resultsModel->appendColumn(tr(header));
    toggle();
}

InputExpressAnalysis::~InputExpressAnalysis()
{
    resultsView->setModel(nullptr);
    delete resultsModel;
}

void InputExpressAnalysis::loadFromConfig()
{
    const auto& chamber = libInterface->config->getCombustionChamberConditions();
    pressureEdit->setText(QString::number(chamber.getPressure(false), 'g', 6));
    pressureUnit->setCurrentIndex(pressureUnitToIndex(chamber.getPressureUnit(false)));
}

bool InputExpressAnalysis::applyToConfig(bool strict)
{
    const double pressure = pressureEdit->text().toDouble();
    if (strict && pressure <= 0) {
        prompter().warning(this, tr("Express Thermodynamic Analysis"), tr("Chamber pressure is not specified!"));
        return false;
    }
    libInterface->config->getCombustionChamberConditions().setPressure(
        pressure, pressureUnitFromIndex(pressureUnit->currentIndex()), false);
    return true;
}

void InputExpressAnalysis::refreshResults()
{
    clearTableModel(resultsModel);
    const int columns = performanceModel->columnCount();
    for (int c = 0; c < columns; ++c)
        resultsModel->appendColumn(performanceModel->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    const int rows = performanceModel->rowCount();
    resultsModel->insertRows(0, rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            resultsModel->setData(resultsModel->index(r, c), performanceModel->index(r, c).data(Qt::DisplayRole),
                                  Qt::EditRole);
}

void InputExpressAnalysis::clear()
{
    pressureEdit->clear();
    removeAllRows(resultsModel);
}

void InputExpressAnalysis::toggle() {}
