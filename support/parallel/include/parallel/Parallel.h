#pragma once

// Structured parallel work: every call joins all of its tasks before it
// returns. A task's failure is caught in the task, the other tasks run to
// their end, and the first failure is rethrown on the calling thread after
// the join.

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/task_group.h>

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
    ~TaskGroup() { group_.wait(); }

    template <typename F>
    void run(F task)
    {
        group_.run([this, task] { failures_.guard(task); });
    }
    // Joins every task; rethrows the first failure.
    void wait()
    {
        group_.wait();
        failures_.rethrow();
    }

private:
    tbb::task_group group_;
    FirstFailure failures_;
};

// Runs the callables side by side.
template <typename... F>
void invoke(F&&... tasks)
{
    TaskGroup group;
    (group.run(std::forward<F>(tasks)), ...);
    group.wait();
}

// Calls body(i) for every i in [begin, end), spread over the cores.
template <typename F>
void forEach(std::size_t begin, std::size_t end, F&& body)
{
    if (begin >= end) return;
    FirstFailure failures;
    tbb::parallel_for(tbb::blocked_range<std::size_t>(begin, end), [&](const tbb::blocked_range<std::size_t>& range) {
        for (std::size_t i = range.begin(); i != range.end(); ++i) failures.guard([&] { body(i); });
    });
    failures.rethrow();
}

} // namespace parallel
