#include "Version.h"

const char* const editionLabel = "Meridian Edition";
const char* const ownVersion = "2.3.2.0";
