#include "input/UnitTable.h"

#include "input/Exception.h"
#include "util/Log.h"

#include <cstring>

namespace thermo {
namespace input {

const UnitRow& UnitTable::row(int code) const
{
    const UnitRow* fallback = rows;
    for (std::size_t i = 0; i < size; ++i) {
        if (rows[i].code == code) return rows[i];
        if (rows[i].code == fallbackCode) fallback = &rows[i];
    }
    return *fallback;
}

int UnitTable::code(const char* text) const
{
    if (text) {
        for (std::size_t i = 0; i < size; ++i) {
            if (std::strcmp(rows[i].text, text) == 0) return rows[i].code;
            for (const char* alias : rows[i].aliases)
                if (alias && std::strcmp(alias, text) == 0) return rows[i].code;
        }
    }
    util::Log::errorf("THERMO", unknownFormat, text ? text : "(null)");
    if (unknownMessage) throw Exception(4, unknownMessage);
    throw Exception(4);
}

} // namespace input
} // namespace thermo
