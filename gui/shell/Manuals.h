#pragma once

#include <QString>

// Where the Help menu finds the user manuals.

// The PDF user manual: "docs/Zorvan_User_Manual.pdf" beside the program's
// real path when it is there, else the one the build rendered.
QString userManualFile();

// The HTML user guide of the standard data ("manual/index.html").
QString htmlGuideFile();
