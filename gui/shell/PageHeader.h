#pragma once

#include <QLabel>
class QString;
class QWidget;

// The title label of a page, styled with pageHeaderStyle.
QLabel* createPageHeader(const QString& title, QWidget* parent);
