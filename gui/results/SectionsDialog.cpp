#include "SectionsDialog.h"

#include "PageHeader.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

SectionsDialog::SectionsDialog()
{
    setWindowTitle(tr("Nozzle Stations"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(createPlaceholderNote(this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, SIGNAL(accepted()), this, SLOT(accept()));
    connect(buttons, SIGNAL(rejected()), this, SLOT(reject()));
    layout->addWidget(buttons);
}
