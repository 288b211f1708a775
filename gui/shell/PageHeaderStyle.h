#pragma once

#include <QString>

// The style sheet of every page's title label. Set before main runs and
// never changed.
extern const QString pageHeaderStyle;
