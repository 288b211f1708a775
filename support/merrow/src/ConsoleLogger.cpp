#include "util/Logger.h"

#include <cstdio>

namespace util {

void ConsoleLogger::write(Level, const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
}

void ConsoleLogger::flush()
{
    std::fflush(stdout);
}

} // namespace util
