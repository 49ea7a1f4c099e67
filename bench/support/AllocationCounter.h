/*
 * Replaces the program's C allocation functions and its operator new and delete with versions that
 * add to a per-thread total and then forward to glibc. Allocating calls pass through Count, most
 * of them by way of Take or TakeAligned, and every release goes straight to glibc uncounted. A
 * caller reads Allocations() before and after the work, on the same thread, and subtracts.
 */
#pragma once
// Counts heap allocations of the calling thread (include in one file): every
// form of operator new (arrays, nothrow, aligned) and the C allocator (malloc,
// calloc, realloc, aligned forms), each counted once, at the bottom.

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

extern "C" {
// glibc's own entry points, declared by hand. Calling malloc or free by their usual names from the
// replacements would lead back into them.
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);
}

namespace benchsupport {
// Per thread: start-up workers cutting planets in the background and the GL
// driver's own threads are not the frame being measured.
inline thread_local long t_allocations = 0;
// Runs inside the allocation, before the memory is obtained. An observer that allocates re-enters
// Count and so needs its own guard against recursion.
inline thread_local void (*t_observer)() = nullptr; // a call-site sampler, see AllocationSites.h
// A running total that is never reset; only the difference between two readings means anything.
inline long Allocations() { return t_allocations; }
inline void Count()
{
    ++t_allocations;
    if (t_observer) t_observer();
}
// A size of 0 becomes 1, because operator new must return a non-null pointer even for an empty
// request. Null on failure is passed on, and each caller handles it in its own way.
inline void* Take(std::size_t size)
{
    Count();
    return __libc_malloc(size ? size : 1);
}
// Takes the size first, while the glibc call takes the alignment first.
inline void* TakeAligned(std::size_t size, std::size_t alignment)
{
    Count();
    return __libc_memalign(alignment, size ? size : 1);
}
} // namespace benchsupport

extern "C" {
void* malloc(std::size_t size) { return benchsupport::Take(size); }
// Passes both factors on unmultiplied, leaving the overflow check on their product to glibc.
void* calloc(std::size_t n, std::size_t size)
{
    benchsupport::Count();
    return __libc_calloc(n, size);
}
// Counts each call, even one that resizes the block in place.
void* realloc(void* p, std::size_t size)
{
    benchsupport::Count();
    return __libc_realloc(p, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) { return benchsupport::TakeAligned(size, alignment); }
void* memalign(std::size_t alignment, std::size_t size) { return benchsupport::TakeAligned(size, alignment); }
int posix_memalign(void** out, std::size_t alignment, std::size_t size)
{
    void* p = benchsupport::TakeAligned(size, alignment);
    // This function reports failure by its return value and leaves *out untouched.
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
void free(void* p) { __libc_free(p); }
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// Calls Take rather than malloc, so one new adds one to the count. The throwing forms turn null
// into bad_alloc; the nothrow forms return it.
void* operator new(std::size_t size)
{
    if (void* p = benchsupport::Take(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    if (void* p = benchsupport::Take(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return benchsupport::Take(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return benchsupport::Take(size); }
// Chosen by the language for over-aligned types: a type with alignas(64) arrives here with a = 64.
void* operator new(std::size_t size, std::align_val_t a)
{
    if (void* p = benchsupport::TakeAligned(size, static_cast<std::size_t>(a))) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t a)
{
    if (void* p = benchsupport::TakeAligned(size, static_cast<std::size_t>(a))) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return benchsupport::TakeAligned(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return benchsupport::TakeAligned(size, static_cast<std::size_t>(a));
}
// All forms can end in the same call because glibc's free also accepts memalign blocks; the size
// and alignment arguments are not needed.
void operator delete(void* p) noexcept { __libc_free(p); }
void operator delete[](void* p) noexcept { __libc_free(p); }
void operator delete(void* p, std::size_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::size_t) noexcept { __libc_free(p); }
void operator delete(void* p, std::align_val_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { __libc_free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { __libc_free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { __libc_free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { __libc_free(p); }
#pragma GCC diagnostic pop
