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
// holding K at the most. The shelf's books are one thread-local block, so
// that taking or keeping looks the thread's storage up once.
template <class T, std::size_t K>
class ThreadShelf {
public:
    // One kept object, or none.
    static std::unique_ptr<T> take()
    {
        Books& b = books;
        if (b.count == 0) return nullptr;
        return std::unique_ptr<T>(b.kept[--b.count]);
    }

    static void keep(std::unique_ptr<T> object)
    {
        Books& b = books;
        if (!object || b.closed || b.count == K) return;
        if (!b.registered) {
            // The release is made, and registered to run at thread exit,
            // before the first object is kept.
            release.used = true;
            b.registered = true;
        }
        b.kept[b.count++] = object.release();
    }

private:
    struct Books {
        T* kept[K];
        std::size_t count;
        bool closed;
        bool registered;
    };
    struct Release {
        bool used = false;
        ~Release()
        {
            Books& b = books;
            b.closed = true;
            while (b.count > 0) delete b.kept[--b.count];
        }
    };

    static thread_local Books books;
    static thread_local Release release;
};

template <class T, std::size_t K>
thread_local typename ThreadShelf<T, K>::Books ThreadShelf<T, K>::books = {};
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
        Books& b = books;
        if (b.count == 0) return false;
        T* kept = slot(b, --b.count);
        into = std::move(*kept);
        kept->~T();
        return true;
    }

    static void keep(T&& value)
    {
        Books& b = books;
        if (b.closed || b.count == K) return;
        if (!b.registered) {
            // The release is made, and registered to run at thread exit,
            // before the first value is kept.
            release.used = true;
            b.registered = true;
        }
        ::new (static_cast<void*>(b.slots[b.count].bytes)) T(std::move(value));
        ++b.count;
    }

private:
    struct Slot {
        alignas(T) unsigned char bytes[sizeof(T)];
    };
    struct Books {
        Slot slots[K];
        std::size_t count;
        bool closed;
        bool registered;
    };
    static T* slot(Books& b, std::size_t k) { return std::launder(reinterpret_cast<T*>(b.slots[k].bytes)); }

    struct Release {
        bool used = false;
        ~Release()
        {
            Books& b = books;
            b.closed = true;
            while (b.count > 0) slot(b, --b.count)->~T();
        }
    };

    static thread_local Books books;
    static thread_local Release release;
};

template <class T, std::size_t K>
thread_local typename ValueShelf<T, K>::Books ValueShelf<T, K>::books = {};
template <class T, std::size_t K>
thread_local typename ValueShelf<T, K>::Release ValueShelf<T, K>::release;

} // namespace reaction
