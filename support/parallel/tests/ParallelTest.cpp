#include "parallel/Parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace {

TEST(Parallel, ForEachVisitsEveryIndexOnce)
{
    std::vector<std::atomic<int>> seen(1000);
    parallel::forEach(0, seen.size(), [&](std::size_t i) { seen[i]++; });
    for (auto& s : seen) EXPECT_EQ(s.load(), 1);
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

TEST(Parallel, TaskGroupJoinsBeforeWaitReturns)
{
    std::atomic<int> sum{0};
    parallel::TaskGroup group;
    for (int i = 1; i <= 10; ++i) group.run([&sum, i] { sum += i; });
    group.wait();
    EXPECT_EQ(sum.load(), 55);
}

} // namespace
