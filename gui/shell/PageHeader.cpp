#include "PageHeader.h"

#include "PageHeaderStyle.h"

#include <QLabel>

QLabel* createPageHeader(const QString& title, QWidget* parent)
{
    auto* label = new QLabel(title, parent);
    label->setStyleSheet(pageHeaderStyle);
    return label;
}
