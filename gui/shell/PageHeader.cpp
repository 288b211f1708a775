#include "PageHeader.h"

#include "PageHeaderStyle.h"

#include <QCoreApplication>
#include <QLabel>

QLabel* createPageHeader(const QString& title, QWidget* parent)
{
    auto* label = new QLabel(title, parent);
    label->setStyleSheet(pageHeaderStyle);
    return label;
}

QLabel* createPlaceholderNote(QWidget* parent)
{
    auto* label = new QLabel(QCoreApplication::translate("PageHeader", "This page is not available yet."), parent);
    label->setObjectName("placeholderNote");
    label->setMargin(10);
    return label;
}
