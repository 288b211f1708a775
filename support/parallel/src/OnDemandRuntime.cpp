// oneTBB's run-time entry points, for programs that should not load the
// library at every start when most of their runs do no parallel work (the
// console programs: loading, relocating and initialising libtbb and its C++
// run time took a tenth of a whole run). Each entry point the headers call
// loads libtbb on first use and then passes the call on, so the work still
// runs on oneTBB's scheduler. A program links this library instead of
// libtbb; every other program links libtbb as usual.
//
// The entry points are those our parallel layer reaches through the oneTBB
// headers: a new one that a change of the layer (or of oneTBB) calls shows
// up as an undefined reference when the console programs are linked, and is
// added here in the same way.
#include <oneapi/tbb/detail/_task.h>
#include <oneapi/tbb/task_arena.h>
#include <oneapi/tbb/task_group.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The loaded library; a program without it cannot run parallel work, which
// it reports before it stops (a missing entry point is no state to unwind
// from: the headers call these from destructors and noexcept functions).
void* library()
{
    static void* const handle = [] {
        void* h = ::dlopen(ZORVAN_TBB_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!h) {
            std::fprintf(stderr, "Failed to load the parallel run time %s: %s\n", ZORVAN_TBB_LIBRARY, ::dlerror());
            std::abort();
        }
        return h;
    }();
    return handle;
}

template <class F> F entry(const char* name)
{
    void* f = ::dlsym(library(), name);
    if (!f) {
        std::fprintf(stderr, "Failed to find %s in the parallel run time %s\n", name, ZORVAN_TBB_LIBRARY);
        std::abort();
    }
    return reinterpret_cast<F>(f);
}

} // namespace

// Each entry point looks up its target once (a function-local static is
// made once, also when threads race to it). The names are the Itanium C++
// ABI names of the declarations they stand for.
#define ZORVAN_FORWARD(mangled, result, name, params, args)                                                        \
    result name params                                                                                              \
    {                                                                                                               \
        static const auto target = entry<result(*) params>(mangled);                                                \
        return target args;                                                                                         \
    }

namespace tbb::detail::r1 {

ZORVAN_FORWARD("_ZN3tbb6detail2r18allocateERPNS0_2d117small_object_poolEm", void*, allocate,
               (d1::small_object_pool * &pool, std::size_t size), (pool, size))
ZORVAN_FORWARD("_ZN3tbb6detail2r18allocateERPNS0_2d117small_object_poolEmRKNS2_14execution_dataE", void*, allocate,
               (d1::small_object_pool * &pool, std::size_t size, const d1::execution_data& ed), (pool, size, ed))
ZORVAN_FORWARD("_ZN3tbb6detail2r110deallocateERNS0_2d117small_object_poolEPvmRKNS2_14execution_dataE", void,
               deallocate, (d1::small_object_pool & pool, void* p, std::size_t size, const d1::execution_data& ed),
               (pool, p, size, ed))
ZORVAN_FORWARD("_ZN3tbb6detail2r110initializeERNS0_2d118task_group_contextE", void, initialize,
               (d1::task_group_context & ctx), (ctx))
ZORVAN_FORWARD("_ZN3tbb6detail2r17destroyERNS0_2d118task_group_contextE", void, destroy,
               (d1::task_group_context & ctx), (ctx))
ZORVAN_FORWARD("_ZN3tbb6detail2r15resetERNS0_2d118task_group_contextE", void, reset, (d1::task_group_context & ctx),
               (ctx))
ZORVAN_FORWARD("_ZN3tbb6detail2r122cancel_group_executionERNS0_2d118task_group_contextE", bool,
               cancel_group_execution, (d1::task_group_context & ctx), (ctx))
ZORVAN_FORWARD("_ZN3tbb6detail2r128is_group_execution_cancelledERNS0_2d118task_group_contextE", bool,
               is_group_execution_cancelled, (d1::task_group_context & ctx), (ctx))
ZORVAN_FORWARD("_ZN3tbb6detail2r15spawnERNS0_2d14taskERNS2_18task_group_contextE", void, spawn,
               (d1::task & t, d1::task_group_context& ctx), (t, ctx))
ZORVAN_FORWARD("_ZN3tbb6detail2r116execute_and_waitERNS0_2d14taskERNS2_18task_group_contextERNS2_12wait_contextES6_",
               void, execute_and_wait,
               (d1::task & t, d1::task_group_context& t_ctx, d1::wait_context& wait_ctx,
                d1::task_group_context& w_ctx),
               (t, t_ctx, wait_ctx, w_ctx))
ZORVAN_FORWARD("_ZN3tbb6detail2r14waitERNS0_2d112wait_contextERNS2_18task_group_contextE", void, wait,
               (d1::wait_context & wait_ctx, d1::task_group_context& ctx), (wait_ctx, ctx))
ZORVAN_FORWARD("_ZN3tbb6detail2r114notify_waitersEm", void, notify_waiters, (std::uintptr_t wait_ctx_addr),
               (wait_ctx_addr))
ZORVAN_FORWARD("_ZN3tbb6detail2r114execution_slotEPKNS0_2d114execution_dataE", d1::slot_id, execution_slot,
               (const d1::execution_data* ed), (ed))
ZORVAN_FORWARD("_ZN3tbb6detail2r115max_concurrencyEPKNS0_2d115task_arena_baseE", int, max_concurrency,
               (const d1::task_arena_base* ta), (ta))

ZORVAN_FORWARD("_ZN3tbb6detail2r120isolate_within_arenaERNS0_2d113delegate_baseEl", void, isolate_within_arena,
               (d1::delegate_base & d, std::intptr_t isolation), (d, isolation))

void throw_exception(d0::exception_id id)
{
    static const auto target = entry<void (*)(d0::exception_id)>("_ZN3tbb6detail2r115throw_exceptionENS0_2d012exception_idE");
    target(id);
    std::abort(); // declared not to return
}

} // namespace tbb::detail::r1
