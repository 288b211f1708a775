#include "PropellantBatch.h"

#include "PageHeader.h"

#include <QVBoxLayout>

PropellantBatch::PropellantBatch(MainWindow* window)
{
    (void)window;
    setLineWidth(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(createPageHeader(tr("Propellant Analysis"), this));
    layout->addWidget(createPlaceholderNote(this));
    layout->addStretch(1);
}

void PropellantBatch::configChanged() {}

void PropellantBatch::loadSettings() {}

void PropellantBatch::saveSettings() {}
