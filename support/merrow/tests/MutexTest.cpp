#include "util/concurrent/CriticalSection.h"
#include "util/concurrent/Mutex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

TEST(Mutex, ReentrantMutexLocksThreeLevelsDeepAndExcludesOthers)
{
    util::concurrent::Mutex mutex(true);
    mutex.lock();
    mutex.lock();
    mutex.lock();
    std::atomic<bool> otherGotIt{false};
    std::thread other([&] {
        otherGotIt = mutex.tryLock();
        if (otherGotIt) mutex.unlock();
    });
    other.join();
    EXPECT_FALSE(otherGotIt);
    mutex.unlock();
    mutex.unlock();
    mutex.unlock();
    std::thread after([&] {
        otherGotIt = mutex.tryLock();
        if (otherGotIt) mutex.unlock();
    });
    after.join();
    EXPECT_TRUE(otherGotIt);
}

TEST(Mutex, CountersStayExactUnderContention)
{
    util::concurrent::Mutex mutex(true);
    util::concurrent::CriticalSection section;
    long a = 0, b = 0;
    auto work = [&] {
        for (int i = 0; i < 20000; ++i) {
            util::concurrent::MutexLocker lock(mutex);
            ++a;
            section.enter();
            ++b;
            section.leave();
        }
    };
    std::thread t1(work), t2(work), t3(work);
    t1.join();
    t2.join();
    t3.join();
    EXPECT_EQ(a, 60000);
    EXPECT_EQ(b, 60000);
}

} // namespace
