#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace reaction {

// Objects that ended on this thread, for the next made on it to take
// instead of allocating their own storage: an analysis makes several of a
// kind one after another, and a batch runs many analyses on each of its
// threads. Whoever takes one sets every value it reads again. The shelf is
// plain thread-local data without a destructor, so that it may be reached
// from any destructor; the release at thread exit empties it and closes it,
// after which an object handed back is freed. Each T has a shelf of its own,
// holding K at the most.
template <class T, std::size_t K>
class ThreadShelf {
public:
    // One kept object, or none.
    static std::unique_ptr<T> take()
    {
        if (count == 0) return nullptr;
        return std::unique_ptr<T>(kept[--count]);
    }

    static void keep(std::unique_ptr<T> object)
    {
        if (!object || closed || count == K) return;
        release.used = true; // made, and its release registered, before the first is kept
        kept[count++] = object.release();
    }

private:
    struct Release {
        bool used = false;
        ~Release()
        {
            closed = true;
            while (count > 0) delete kept[--count];
        }
    };

    static thread_local T* kept[K];
    static thread_local std::size_t count;
    static thread_local bool closed;
    static thread_local Release release;
};

template <class T, std::size_t K>
thread_local T* ThreadShelf<T, K>::kept[K] = {};
template <class T, std::size_t K>
thread_local std::size_t ThreadShelf<T, K>::count = 0;
template <class T, std::size_t K>
thread_local bool ThreadShelf<T, K>::closed = false;
template <class T, std::size_t K>
thread_local typename ThreadShelf<T, K>::Release ThreadShelf<T, K>::release;

// As ThreadShelf, for values moved in and out whole (storage such as a
// vector, whose block is what the next one takes over), kept in place on
// the shelf so that keeping one allocates nothing either.
template <class T, std::size_t K>
class ValueShelf {
public:
    // A kept value moved into `into`, whose own storage is given up; false,
    // and `into` unchanged, where none is kept.
    static bool take(T& into)
    {
        if (count == 0) return false;
        T* kept = slot(--count);
        into = std::move(*kept);
        kept->~T();
        return true;
    }

    static void keep(T&& value)
    {
        if (closed || count == K) return;
        release.used = true; // made, and its release registered, before the first is kept
        ::new (static_cast<void*>(slots[count].bytes)) T(std::move(value));
        ++count;
    }

private:
    struct Slot {
        alignas(T) unsigned char bytes[sizeof(T)];
    };
    static T* slot(std::size_t k) { return std::launder(reinterpret_cast<T*>(slots[k].bytes)); }

    struct Release {
        bool used = false;
        ~Release()
        {
            closed = true;
            while (count > 0) slot(--count)->~T();
        }
    };

    static thread_local Slot slots[K];
    static thread_local std::size_t count;
    static thread_local bool closed;
    static thread_local Release release;
};

template <class T, std::size_t K>
thread_local typename ValueShelf<T, K>::Slot ValueShelf<T, K>::slots[K];
template <class T, std::size_t K>
thread_local std::size_t ValueShelf<T, K>::count = 0;
template <class T, std::size_t K>
thread_local bool ValueShelf<T, K>::closed = false;
template <class T, std::size_t K>
thread_local typename ValueShelf<T, K>::Release ValueShelf<T, K>::release;

} // namespace reaction
