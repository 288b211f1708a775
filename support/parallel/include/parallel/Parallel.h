#pragma once

// Structured parallel work: every call joins all of its tasks before it
// returns. A task's failure is caught in the task, the other tasks run to
// their end, and the first failure is rethrown on the calling thread after
// the join.

// Under ThreadSanitizer the tasks run on plain threads instead: oneTBB is
// not instrumented, so the checker would not see its hand-offs and would
// either report them or, suppressed, hide every race inside the tasks.
// GCC says so with __SANITIZE_THREAD__, Clang through __has_feature.
#if defined(__SANITIZE_THREAD__)
#define ZORVAN_PARALLEL_PLAIN_THREADS 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ZORVAN_PARALLEL_PLAIN_THREADS 1
#endif
#endif

#if defined(ZORVAN_PARALLEL_PLAIN_THREADS)
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>
#else
#include <tbb/blocked_range.h>
#include <tbb/global_control.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>
#include <tbb/task_group.h>
#endif

#include "parallel/Cores.h"

#include <cstddef>
#include <exception>
#include <mutex>
#include <utility>

namespace parallel {

// Remembers the first failure of a set of tasks.
class FirstFailure {
public:
    template <typename F>
    void guard(const F& task) noexcept
    {
        try {
            task();
        } catch (...) {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!failure_) failure_ = std::current_exception();
        }
    }
    void rethrow()
    {
        if (failure_) std::rethrow_exception(failure_);
    }

private:
    std::mutex mutex_;
    std::exception_ptr failure_;
};

// A group of tasks started one by one with run() and joined by wait().
class TaskGroup {
public:
    TaskGroup() = default;
    TaskGroup(const TaskGroup&) = delete;
    TaskGroup& operator=(const TaskGroup&) = delete;
#if defined(ZORVAN_PARALLEL_PLAIN_THREADS)
    ~TaskGroup() { join(); }

    template <typename F>
    void run(F task)
    {
        threads_.emplace_back([this, task] { failures_.guard(task); });
    }
    // Runs the task on this thread, its failure kept as run's are.
    template <typename F>
    void runHere(const F& task)
    {
        failures_.guard(task);
    }
    // Joins every task; rethrows the first failure.
    void wait()
    {
        join();
        failures_.rethrow();
    }

private:
    void join()
    {
        for (std::thread& t : threads_) t.join();
        threads_.clear();
    }

    std::vector<std::thread> threads_;
#else
    ~TaskGroup() { group_.wait(); }

    template <typename F>
    void run(F task)
    {
        group_.run([this, task] { failures_.guard(task); });
    }
    // Runs the task on this thread, its failure kept as run's are.
    template <typename F>
    void runHere(const F& task)
    {
        failures_.guard(task);
    }
    // Joins every task; rethrows the first failure.
    void wait()
    {
        group_.wait();
        failures_.rethrow();
    }

private:
    tbb::task_group group_;
#endif
    FirstFailure failures_;
};

namespace detail {

template <typename Last>
void startAllButLast(TaskGroup& group, Last&& last)
{
    group.runHere(std::forward<Last>(last));
}

template <typename First, typename... Rest>
void startAllButLast(TaskGroup& group, First&& first, Rest&&... rest)
{
    group.run(std::forward<First>(first));
    startAllButLast(group, std::forward<Rest>(rest)...);
}

} // namespace detail

// Runs the callables side by side: the last on the calling thread, the
// others on helpers. So a caller puts last the task that is longest or
// works on what it has just made (its caches hold it), and no helper has
// to wake for it.
template <typename... F>
void invoke(F&&... tasks)
{
    TaskGroup group;
    detail::startAllButLast(group, std::forward<F>(tasks)...);
    group.wait();
}

#if defined(ZORVAN_PARALLEL_PLAIN_THREADS)
// The threads withThreads sets for the work this thread starts (0: as many
// as the cores).
inline int& forcedThreads()
{
    thread_local int threads = 0;
    return threads;
}
#endif

// Calls body(i) for every i in [begin, end), spread over the cores.
template <typename F>
void forEach(std::size_t begin, std::size_t end, F&& body)
{
    if (begin >= end) return;
    FirstFailure failures;
#if defined(ZORVAN_PARALLEL_PLAIN_THREADS)
    std::atomic<std::size_t> next{begin};
    const auto work = [&] {
        for (std::size_t i = next++; i < end; i = next++) failures.guard([&] { body(i); });
    };
    const int wanted = forcedThreads() > 0 ? forcedThreads() : std::max(2, availableCores());
    const std::size_t count = std::min<std::size_t>(end - begin, wanted);
    std::vector<std::thread> threads;
    for (std::size_t t = 1; t < count; ++t) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
#else
    tbb::parallel_for(tbb::blocked_range<std::size_t>(begin, end), [&](const tbb::blocked_range<std::size_t>& range) {
        for (std::size_t i = range.begin(); i != range.end(); ++i) failures.guard([&] { body(i); });
    });
#endif
    failures.rethrow();
}

// Runs f on the calling thread. While f waits for parallel work of its own,
// the thread helps only with tasks that f started: none that were started
// before, such as background work of the caller, which could hold f up for
// as long as that work takes.
template <typename F>
void isolate(F&& f)
{
#if defined(ZORVAN_PARALLEL_PLAIN_THREADS)
    f();
#else
    tbb::this_task_arena::isolate(std::forward<F>(f));
#endif
}

// Threads that parallel work may run on at once, the calling one included:
// never more than the cores the process may run on.
inline int concurrency()
{
#if defined(ZORVAN_PARALLEL_PLAIN_THREADS)
    return availableCores();
#else
    return std::min(tbb::this_task_arena::max_concurrency(), availableCores());
#endif
}

// Runs f on the calling thread with the parallel work it starts spread over
// `threads` threads, the calling one included, whatever the cores: 1 keeps
// it all on the calling thread, more than the cores share them. For the
// tests of work whose threads wait for each other, which must hold on a
// machine of any size.
template <typename F>
void withThreads(int threads, F&& f)
{
#if defined(ZORVAN_PARALLEL_PLAIN_THREADS)
    const int before = forcedThreads();
    forcedThreads() = threads;
    try {
        f();
    } catch (...) {
        forcedThreads() = before;
        throw;
    }
    forcedThreads() = before;
#else
    // oneTBB's pool keeps to the cores unless told otherwise.
    tbb::global_control pool(tbb::global_control::max_allowed_parallelism, static_cast<std::size_t>(threads));
    tbb::task_arena arena(threads);
    arena.execute(std::forward<F>(f));
#endif
}

// While it lives, oneTBB's pool has no more threads than the process has
// cores (availableCores(): oneTBB itself heeds the affinity mask but not a
// control group's CPU quota), the thread that starts the work included, so
// a program whose one thread starts the work (the desktop program's GUI
// thread) keeps it and gets the others as helpers. A program makes one at
// its start, before any parallel work.
class CoreLimit {
public:
#if defined(ZORVAN_PARALLEL_PLAIN_THREADS)
    CoreLimit() = default;
#else
    CoreLimit() : control_(tbb::global_control::max_allowed_parallelism, static_cast<std::size_t>(availableCores())) {}

private:
    tbb::global_control control_;
#endif
};

} // namespace parallel
