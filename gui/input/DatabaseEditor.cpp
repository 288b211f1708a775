#include "DatabaseEditor.h"

#include "PageHeader.h"

#include <QVBoxLayout>

DatabaseEditor::DatabaseEditor(MainWindow* window)
{
    (void)window;
    setLineWidth(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(createPageHeader(tr("Thermodynamic Database"), this));
    layout->addWidget(createPlaceholderNote(this));
    layout->addStretch(1);
}

void DatabaseEditor::loadSettings() {}

void DatabaseEditor::saveSettings() {}
