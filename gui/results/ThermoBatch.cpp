#include "ThermoBatch.h"

#include "PageHeader.h"

#include <QVBoxLayout>

ThermoBatch::ThermoBatch(MainWindow* window)
{
    (void)window;
    setLineWidth(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(createPageHeader(tr("Nested Analysis"), this));
    layout->addWidget(createPlaceholderNote(this));
    layout->addStretch(1);
}

void ThermoBatch::configChanged() {}

void ThermoBatch::loadSettings() {}

void ThermoBatch::saveSettings() {}
