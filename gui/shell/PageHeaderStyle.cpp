#include "PageHeaderStyle.h"

const QString pageHeaderStyle =
    QStringLiteral("font: bold 14px;color: white;background-color: #336699;padding: 5px;min-height: 30px;");
