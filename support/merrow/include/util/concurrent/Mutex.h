#pragma once

#include <mutex>

namespace util {
namespace concurrent {

// Mutual exclusion; constructed with true it lets the owning thread lock it
// again, and is released by as many unlocks.
class Mutex {
public:
    explicit Mutex(bool reentrant = true) : reentrant_(reentrant) {}
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void lock() { reentrant_ ? recursive_.lock() : plain_.lock(); }
    void unlock() { reentrant_ ? recursive_.unlock() : plain_.unlock(); }
    bool tryLock() { return reentrant_ ? recursive_.try_lock() : plain_.try_lock(); }

private:
    bool reentrant_;
    std::recursive_mutex recursive_;
    std::mutex plain_;
};

// Scoped lock for Mutex.
class MutexLocker {
public:
    explicit MutexLocker(Mutex& mutex) : mutex_(mutex) { mutex_.lock(); }
    ~MutexLocker() { mutex_.unlock(); }
    MutexLocker(const MutexLocker&) = delete;
    MutexLocker& operator=(const MutexLocker&) = delete;

private:
    Mutex& mutex_;
};

} // namespace concurrent
} // namespace util
