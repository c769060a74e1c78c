/*
 * Replaces malloc, calloc, realloc and the global new and delete. Each allocation on a thread then
 * bumps a thread-local count while that thread has a Scope open. The replacements forward to
 * glibc's __libc_ entry points, and the whole set is compiled out under address or thread
 * sanitizers.
 */
#include "AllocationCounter.h"

#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
 #define LULLORA_COUNT_ALLOCATIONS 0
#else
 #define LULLORA_COUNT_ALLOCATIONS 1
#endif

namespace
{
// Thread-local, so allocations on other threads never touch this thread's count.
thread_local bool counting = false;
thread_local int counted = 0;

inline void note() noexcept
{
    if (counting)
        ++counted;
}
} // namespace

#if LULLORA_COUNT_ALLOCATIONS
extern "C"
{
void* __libc_malloc (std::size_t);
void* __libc_calloc (std::size_t, std::size_t);
void* __libc_realloc (void*, std::size_t);

void* malloc (std::size_t size)
{
    note();
    return __libc_malloc (size);
}

void* calloc (std::size_t count, std::size_t size)
{
    note();
    return __libc_calloc (count, size);
}

void* realloc (void* pointer, std::size_t size)
{
    note();
    return __libc_realloc (pointer, size);
}
}

void* operator new (std::size_t size)
{
    note();
    // A zero-byte request asks for one byte, so new returns a distinct pointer even for size zero
    // and throws only when allocation fails.
    if (void* p = __libc_malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* operator new[] (std::size_t size)
{
    return operator new (size);
}

void operator delete (void* pointer) noexcept { std::free (pointer); }
void operator delete[] (void* pointer) noexcept { std::free (pointer); }
void operator delete (void* pointer, std::size_t) noexcept { std::free (pointer); }
void operator delete[] (void* pointer, std::size_t) noexcept { std::free (pointer); }
#endif

namespace AllocationCounter
{
bool available() { return LULLORA_COUNT_ALLOCATIONS != 0; }

Scope::Scope()
{
    // Opening a scope resets the count. All scopes on one thread share this one counter, so
    // closing any of them stops counting.
    counted = 0;
    counting = true;
}

Scope::~Scope() { counting = false; }

int Scope::allocations() const { return counted; }
} // namespace AllocationCounter
