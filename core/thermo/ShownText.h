#pragma once

#include <string>

namespace thermo {

// A name or description from a data file as a message shows it: a control
// character escaped as the project reader shows one ("\x1B", "\r"), with a
// quote and a backslash escaped too, so that a record cannot clear the
// terminal or hide what stands before it. A text without them stands as it
// is, without quotes.
std::string shownText(const std::string& text);

} // namespace thermo
