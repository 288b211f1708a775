#pragma once

#include <cstddef>

namespace thermo {
namespace input {

// One unit of a quantity: its code, the text written to project files, the
// other texts accepted when reading, and its size in the base unit.
struct UnitRow {
    int code;
    const char* text;
    const char* aliases[4]; // unused entries are null
    double factor;
};

// The units of one quantity and how an unknown unit text is reported.
struct UnitTable {
    const UnitRow* rows;
    std::size_t size;
    // The row that stands for every code outside the table (the base unit of
    // a quantity): its text is written and its factor used.
    int fallbackCode;
    // The text assumed when a file gives no unit.
    const char* missingText;
    // printf format of the log line for an unknown text (one %s).
    const char* unknownFormat;
    // Message of the code 4 exception; null for the table's own "Unknown".
    const char* unknownMessage;

    const UnitRow& row(int code) const;
    const char* text(int code) const { return row(code).text; }
    double factor(int code) const { return row(code).factor; }
    // The code of an accepted text (exact, case-sensitive, whole string);
    // any other text is logged and refused with code 4.
    int code(const char* text) const;
};

} // namespace input
} // namespace thermo
