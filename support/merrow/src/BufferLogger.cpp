#include "util/BufferLogger.h"

namespace util {

void BufferLogger::Buffer::append(const std::string& more)
{
    if (capacity == 0) {
        text += more;
        return;
    }
    if (!rolling) {
        if (text.size() < capacity) text.append(more, 0, capacity - text.size());
        return;
    }
    text += more;
    if (text.size() <= capacity) return;
    // Drop the oldest whole lines; a single line longer than the buffer keeps its tail.
    std::size_t excess = text.size() - capacity;
    std::size_t newline = text.find('\n', excess - 1);
    std::size_t cut = (newline == std::string::npos || newline + 1 >= text.size()) ? excess : newline + 1;
    text.erase(0, cut);
}

BufferLogger::BufferLogger(std::size_t capacity, bool flag)
{
    info_.capacity = warn_.capacity = error_.capacity = capacity;
    info_.rolling = warn_.rolling = error_.rolling = flag;
}

void BufferLogger::write(Level level, const std::string& text)
{
    std::lock_guard<std::mutex> lock(mutex_);
    switch (level) {
    case WARN: warn_.append(text); break;
    case ERROR: error_.append(text); break;
    default: info_.append(text); break;
    }
}

void BufferLogger::setWarn(std::size_t limit, bool flag)
{
    std::lock_guard<std::mutex> lock(mutex_);
    warn_.capacity = limit;
    warn_.rolling = flag;
}

void BufferLogger::setError(std::size_t limit, bool flag)
{
    std::lock_guard<std::mutex> lock(mutex_);
    error_.capacity = limit;
    error_.rolling = flag;
}

std::size_t BufferLogger::getInfoSize() const { std::lock_guard<std::mutex> l(mutex_); return info_.text.size(); }
std::string BufferLogger::getInfo() const { std::lock_guard<std::mutex> l(mutex_); return info_.text; }
std::size_t BufferLogger::getWarnSize() const { std::lock_guard<std::mutex> l(mutex_); return warn_.text.size(); }
std::string BufferLogger::getWarn() const { std::lock_guard<std::mutex> l(mutex_); return warn_.text; }
std::size_t BufferLogger::getErrorSize() const { std::lock_guard<std::mutex> l(mutex_); return error_.text.size(); }
std::string BufferLogger::getError() const { std::lock_guard<std::mutex> l(mutex_); return error_.text; }
void BufferLogger::clearInfo() { std::lock_guard<std::mutex> l(mutex_); info_.text.clear(); }
void BufferLogger::clearWarn() { std::lock_guard<std::mutex> l(mutex_); warn_.text.clear(); }
void BufferLogger::clearError() { std::lock_guard<std::mutex> l(mutex_); error_.text.clear(); }

} // namespace util
