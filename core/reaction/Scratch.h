#pragma once

#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace reaction {

// An allocator whose vectors grow without filling the new room: for scratch
// in which every value is written before it is read.
template <class T>
struct Unfilled : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = Unfilled<U>;
    };
    Unfilled() = default;
    template <class U>
    Unfilled(const Unfilled<U>&) noexcept
    {
    }
    template <class U>
    void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};
template <class T>
using Scratch = std::vector<T, Unfilled<T>>;

} // namespace reaction
