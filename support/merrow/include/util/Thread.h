#pragma once

#include <cstdint>
#include <memory>
#include <atomic>
#include <thread>

namespace util {

class Runnable {
public:
    virtual ~Runnable() = default;
    virtual void run() = 0;
};

// A thread that runs the object's run(). start() begins it; restart() waits
// for a previous run to end and starts again; the destructor waits for the
// run to end. run() implementations call cleanup() as their last step.
class Thread : public Runnable {
public:
    Thread(bool detached = false, std::uint64_t stackSize = 0);
    ~Thread() override;
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    void start();
    void restart();
    void join();
    bool isRunning() const;

protected:
    // Marks the run as finished; called by run() as its last step.
    virtual void cleanup();
    // The body of the started thread: calls run().
    virtual void _run();

private:
    std::thread thread_;
    bool detached_;
    std::atomic<bool> running_{false};
};

} // namespace util
