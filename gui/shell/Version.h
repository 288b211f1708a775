#pragma once

// The product's edition and version as the window title, the about box and
// the printouts show them.
extern const char* const editionLabel; // "Meridian Edition"
extern const char* const ownVersion;   // "2.3.2.0", shown as "Version 2.3.2"
