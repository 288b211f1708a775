#include "parallel/Parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <stdexcept>
#include <vector>

namespace {

TEST(Parallel, ForEachVisitsEveryIndexOnce)
{
    std::vector<std::atomic<int>> seen(1000);
    parallel::forEach(0, seen.size(), [&](std::size_t i) { seen[i]++; });
    for (auto& s : seen) EXPECT_EQ(s.load(), 1);
}

// withThreads(n) runs the work on n threads at once whatever the cores the
// process may use: four tasks that each wait for all four to have started
// all get in; with one thread every task runs on the calling one.
TEST(Parallel, WithThreadsTakesThatManyThreadsWhateverTheCores)
{
    std::atomic<int> inside{0}, most{0};
    parallel::withThreads(4, [&] {
        parallel::forEach(0, 4, [&](std::size_t) {
            const int now = ++inside;
            int seen = most.load();
            while (now > seen && !most.compare_exchange_weak(seen, now)) {
            }
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (inside.load() < 4 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
        });
    });
    EXPECT_EQ(most.load(), 4);

    std::set<std::thread::id> ids;
    std::mutex mutex;
    std::thread::id caller;
    parallel::withThreads(1, [&] {
        caller = std::this_thread::get_id();
        parallel::forEach(0, 64, [&](std::size_t) {
            std::lock_guard<std::mutex> lock(mutex);
            ids.insert(std::this_thread::get_id());
        });
    });
    EXPECT_EQ(ids, std::set<std::thread::id>{caller});
}

TEST(Parallel, FailuresAreRethrownAfterEveryTaskRan)
{
    std::atomic<int> ran{0};
    EXPECT_THROW(parallel::forEach(0, 100,
                                   [&](std::size_t i) {
                                       ran++;
                                       if (i % 10 == 3) throw std::runtime_error("point failed");
                                   }),
                 std::runtime_error);
    EXPECT_EQ(ran.load(), 100);

    std::atomic<int> finished{0};
    try {
        parallel::invoke([&] { finished++; }, [&] { throw std::logic_error("second"); }, [&] { finished++; });
        ADD_FAILURE();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "second");
    }
    EXPECT_EQ(finished.load(), 2);
}

// invoke runs its last task on the calling thread, whose failure is kept
// like a helper's: the other tasks still run to their end.
TEST(Parallel, InvokeRunsTheLastTaskHere)
{
    const std::thread::id caller = std::this_thread::get_id();
    std::thread::id ranOn;
    std::atomic<int> finished{0};
    parallel::invoke([&] { finished++; }, [&] { ranOn = std::this_thread::get_id(); });
    EXPECT_EQ(ranOn, caller);
    EXPECT_EQ(finished.load(), 1);

    finished = 0;
    EXPECT_THROW(parallel::invoke([&] { finished++; }, [&] { finished++; }, [] { throw std::logic_error("last"); }),
                 std::logic_error);
    EXPECT_EQ(finished.load(), 2);
}

TEST(Parallel, TaskGroupJoinsBeforeWaitReturns)
{
    std::atomic<int> sum{0};
    parallel::TaskGroup group;
    for (int i = 1; i <= 10; ++i) group.run([&sum, i] { sum += i; });
    group.wait();
    EXPECT_EQ(sum.load(), 55);
}

} // namespace
