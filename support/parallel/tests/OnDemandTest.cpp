// oneTBB loaded on demand: not at start, and by the first parallel work.
#include "parallel/Parallel.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <atomic>
#include <stdexcept>

namespace {

bool loaded() { return ::dlopen(ZORVAN_TBB_LIBRARY, RTLD_LAZY | RTLD_NOLOAD) != nullptr; }

TEST(ParallelOnDemand, TheRuntimeIsLoadedByTheFirstParallelWork)
{
    EXPECT_FALSE(loaded());
    std::atomic<int> sum{0};
    parallel::forEach(0, 100, [&](std::size_t i) { sum += static_cast<int>(i); });
    EXPECT_EQ(sum.load(), 4950);
    EXPECT_TRUE(loaded());
}

TEST(ParallelOnDemand, TasksRunOnTheLoadedRuntimeAndTheirFailuresReachTheCaller)
{
    std::atomic<int> finished{0};
    try {
        parallel::invoke([&] { finished++; }, [&] { throw std::logic_error("second"); }, [&] { finished++; });
        ADD_FAILURE();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "second");
    }
    EXPECT_EQ(finished.load(), 2);
    int sum = 0;
    parallel::isolate([&] {
        std::atomic<int> inner{0};
        parallel::forEach(0, 10, [&](std::size_t i) { inner += static_cast<int>(i); });
        sum = inner.load();
    });
    EXPECT_EQ(sum, 45);
    EXPECT_TRUE(loaded());
}

} // namespace
