#pragma once

#include "parallel/Parallel.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <thread>

namespace design {
namespace moc {

// Bands of characteristics traced on several threads at once, where the
// first characteristic of each band crosses those of the last one of the
// band before, point by point: each band follows the band before it as its
// points come out. Threads take the bands in order, so a band that waits
// waits for one that another thread is tracing, and the wait ends. A band
// reports every point of its last characteristic, and at its end that no
// more will come (closed).
class BandPipeline {
public:
    explicit BandPipeline(int bands) : bands_(bands), progress(new Progress[bands]) {}

    int bandCount() const { return bands_; }

    // Calls trace(b) for every band b in order, on up to `threads` threads;
    // trace must not throw.
    template <typename Trace>
    void run(int threads, Trace&& trace)
    {
        std::atomic<int> next{0};
        parallel::forEach(0, static_cast<std::size_t>(std::min(threads, bands_)), [&](std::size_t) {
            for (int b = next++; b < bands_; b = next++)
                trace(b);
        });
    }

    // The last characteristic of band b has count points (and no more will
    // come when closed).
    void publish(int b, int count, bool closed)
    {
        progress[b].state.store(2 * count + (closed ? 1 : 0), std::memory_order_release);
    }
    // True once point i of the last characteristic of band b is there;
    // false when that characteristic has closed below i.
    bool reached(int b, int i) const
    {
        return await(b, [i](int state) { return state / 2 > i || state % 2 == 1; }) / 2 > i;
    }
    // The points of the last characteristic of band b there now, without
    // waiting; closed tells whether no more will come.
    int published(int b, bool& closed) const
    {
        const int state = progress[b].state.load(std::memory_order_acquire);
        closed = state % 2 == 1;
        return state / 2;
    }
    void awaitClosed(int b) const
    {
        await(b, [](int state) { return state % 2 == 1; });
    }

private:
    // Twice the count of points of the band's last characteristic, plus one
    // once it is closed.
    struct alignas(64) Progress {
        std::atomic<int> state{0};
    };

    // Waits until the state of band b is ready and returns it.
    template <typename Ready>
    int await(int b, Ready ready) const
    {
        for (int spins = 0;; ++spins) {
            const int state = progress[b].state.load(std::memory_order_acquire);
            if (ready(state))
                return state;
            // The band is being traced on another thread: give the core away
            // when that thread does not run.
            if (spins >= 64)
                std::this_thread::yield();
        }
    }

    int bands_;
    std::unique_ptr<Progress[]> progress;
};

} // namespace moc
} // namespace design
