#pragma once

#include <QLabel>
class QString;
class QWidget;

// The title label of a page, styled with pageHeaderStyle.
QLabel* createPageHeader(const QString& title, QWidget* parent);

// The note a page shows while its inputs and results are not available yet.
QLabel* createPlaceholderNote(QWidget* parent);
