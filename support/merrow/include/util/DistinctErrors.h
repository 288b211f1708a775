#pragma once

#include <string>

namespace util {

// The lines of an error log with each failure told once: a failure is often
// logged where it arose, with its advice, and again by the step it ended,
// in fewer words. A line whose text (without its closing full stop) another
// line holds whole is left out, the first of identical lines kept; the
// others keep their order and their line ends. Blank lines are left out.
std::string distinctErrors(const std::string& log);

} // namespace util
