#include "thermo/ShownText.h"

#include "input/ConfigText.h"

namespace thermo {

std::string shownText(const std::string& text)
{
    const std::string quoted = input::detail::escaped(text, text.size());
    return quoted.substr(1, quoted.size() - 2);
}

} // namespace thermo
