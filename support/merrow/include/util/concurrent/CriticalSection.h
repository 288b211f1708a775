#pragma once

#include <mutex>

namespace util {
namespace concurrent {

// Mutual exclusion with enter/leave; the owning thread may enter again.
class CriticalSection {
public:
    CriticalSection() = default;
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    void enter() { mutex_.lock(); }
    void leave() { mutex_.unlock(); }

private:
    std::recursive_mutex mutex_;
};

} // namespace concurrent
} // namespace util
