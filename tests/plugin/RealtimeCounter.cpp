/*
 * Replaces the C allocation calls, operator new and the pthread and semaphore locking calls in
 * this executable. Each replacement bumps thread-local counters and then forwards to the C
 * library's own function. Counting happens only while a Scope on the same thread has set the
 * counting flag. The Scope constructor resets the counters, stop() clears the flag, and the
 * readers look at the calling thread's tables, so results must be read on the thread that counted
 * them. In sanitizer builds the replacements are compiled out, so counts stay zero and available()
 * returns false.
 */
#include "RealtimeCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// In sanitizer builds none of the replacement functions below are compiled.
#define LULLORA_COUNT_REALTIME_CALLS 0
#else
#define LULLORA_COUNT_REALTIME_CALLS 1
#endif

#if LULLORA_COUNT_REALTIME_CALLS
#include <dlfcn.h>
#include <pthread.h>
#include <semaphore.h>
#include <unistd.h>
#endif

namespace
{
// Plain thread-local values only: they live in the thread's static TLS block,
// so touching them from inside malloc or a lock call never allocates or locks.
thread_local bool counting = false;
// Heap calls made while counting. They are reset only when a new Scope is constructed.
thread_local int allocationCount = 0;
thread_local int lockCount = 0;
// Entries used in lockTable, at most maximumDistinctLocks (32).
thread_local int lockTableSize = 0;
thread_local lullora::RealtimeCounter::LockUse lockTable[lullora::RealtimeCounter::Scope::maximumDistinctLocks];

// Called at the start of every replaced allocation function.
inline void noteAllocation() noexcept
{
    if (counting)
        ++allocationCount;
}

// Finds the object's entry by a linear search and adds to it, or appends a new entry. Once the 32
// entries are used, a new object still adds to lockCount but gets no entry.
inline void noteLock (const void* address) noexcept
{
    if (! counting)
        return;
    ++lockCount;
    for (int i = 0; i < lockTableSize; ++i)
    {
        if (lockTable[i].address == address)
        {
            ++lockTable[i].count;
            return;
        }
    }
    if (lockTableSize < lullora::RealtimeCounter::Scope::maximumDistinctLocks)
        lockTable[lockTableSize++] = { address, 1 };
}
} // namespace

#if LULLORA_COUNT_REALTIME_CALLS
extern "C"
{
// The C library's internal allocation entry points. Calling them forwards the request without
// re-entering the malloc replacement below.
void* __libc_malloc (std::size_t);
void* __libc_calloc (std::size_t, std::size_t);
void* __libc_realloc (void*, std::size_t);

void* malloc (std::size_t size)
{
    noteAllocation();
    return __libc_malloc (size);
}

void* calloc (std::size_t count, std::size_t size)
{
    noteAllocation();
    return __libc_calloc (count, size);
}

void* realloc (void* pointer, std::size_t size)
{
    noteAllocation();
    return __libc_realloc (pointer, size);
}
}

void* operator new (std::size_t size)
{
    noteAllocation();
    // A zero-byte request allocates 1 byte, so new always returns a distinct pointer or throws.
    if (void* p = __libc_malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

// Array new goes through operator new, so each array allocation counts once.
void* operator new[] (std::size_t size) { return operator new (size); }

// Releases are not counted. They go straight to the C library's free, which matches the
// __libc_malloc allocations above.
void operator delete (void* pointer) noexcept { std::free (pointer); }
void operator delete[] (void* pointer) noexcept { std::free (pointer); }
void operator delete (void* pointer, std::size_t) noexcept { std::free (pointer); }
void operator delete[] (void* pointer, std::size_t) noexcept { std::free (pointer); }

// The C library's own entry points, looked up once, on first use, in the
// libraries after this executable (the lookup itself takes no lock through
// these replacements, so it is safe during static initialisation). Condition
// variables must be asked for by version: the unversioned lookup may give the
// compatibility implementation, which would misread the caller's objects.
namespace
{
// Returns the cached pointer from slot, or looks the function up and caches it. Two threads that
// both miss perform the same lookup and store the same value. The acquire and release ordering
// makes a published pointer visible in full.
template <typename Function>
Function realFunction (std::atomic<void*>& slot, const char* name, const char* version) noexcept
{
    void* function = slot.load (std::memory_order_acquire);
    if (function == nullptr)
    {
        function = version != nullptr ? dlvsym (RTLD_NEXT, name, version) : dlsym (RTLD_NEXT, name);
        if (function == nullptr)
        {
            // The message is reported with write on descriptor 2, which needs no heap, and the
            // process aborts, since no lock could be taken without the real function.
            static const char message[] = "RealtimeCounter: a locking function of the C library is missing\n";
            [[maybe_unused]] auto written = write (2, message, sizeof message - 1);
            std::abort();
        }
        slot.store (function, std::memory_order_release);
    }
    return reinterpret_cast<Function> (function);
}
} // namespace

// Declares `call`, the C library's own version of the function being replaced.
#define LULLORA_REAL(name, version)                    \
    static std::atomic<void*> real_##name { nullptr }; \
    const auto call = realFunction<decltype (&::name)> (real_##name, #name, version)

extern "C"
{
int pthread_mutex_lock (pthread_mutex_t* mutex) noexcept
{
    // The use is recorded before the real call, so a trylock that fails is still counted.
    noteLock (mutex);
    LULLORA_REAL (pthread_mutex_lock, nullptr);
    return call (mutex);
}

int pthread_mutex_trylock (pthread_mutex_t* mutex) noexcept
{
    noteLock (mutex);
    LULLORA_REAL (pthread_mutex_trylock, nullptr);
    return call (mutex);
}

int pthread_mutex_timedlock (pthread_mutex_t* mutex, const struct timespec* until) noexcept
{
    noteLock (mutex);
    LULLORA_REAL (pthread_mutex_timedlock, nullptr);
    return call (mutex, until);
}

int pthread_mutex_clocklock (pthread_mutex_t* mutex, clockid_t clock, const struct timespec* until) noexcept
{
    noteLock (mutex);
    LULLORA_REAL (pthread_mutex_clocklock, nullptr);
    return call (mutex, clock, until);
}

int pthread_rwlock_rdlock (pthread_rwlock_t* lock) noexcept
{
    noteLock (lock);
    LULLORA_REAL (pthread_rwlock_rdlock, nullptr);
    return call (lock);
}

int pthread_rwlock_wrlock (pthread_rwlock_t* lock) noexcept
{
    noteLock (lock);
    LULLORA_REAL (pthread_rwlock_wrlock, nullptr);
    return call (lock);
}

int pthread_rwlock_tryrdlock (pthread_rwlock_t* lock) noexcept
{
    noteLock (lock);
    LULLORA_REAL (pthread_rwlock_tryrdlock, nullptr);
    return call (lock);
}

int pthread_rwlock_trywrlock (pthread_rwlock_t* lock) noexcept
{
    noteLock (lock);
    LULLORA_REAL (pthread_rwlock_trywrlock, nullptr);
    return call (lock);
}

int pthread_rwlock_timedrdlock (pthread_rwlock_t* lock, const struct timespec* until) noexcept
{
    noteLock (lock);
    LULLORA_REAL (pthread_rwlock_timedrdlock, nullptr);
    return call (lock, until);
}

int pthread_rwlock_timedwrlock (pthread_rwlock_t* lock, const struct timespec* until) noexcept
{
    noteLock (lock);
    LULLORA_REAL (pthread_rwlock_timedwrlock, nullptr);
    return call (lock, until);
}

int pthread_spin_lock (pthread_spinlock_t* lock) noexcept
{
    noteLock ((const void*) lock);
    LULLORA_REAL (pthread_spin_lock, nullptr);
    return call (lock);
}

int pthread_cond_wait (pthread_cond_t* condition, pthread_mutex_t* mutex)
{
    // A wait is counted against the condition variable, not the mutex passed in.
    noteLock (condition);
    LULLORA_REAL (pthread_cond_wait, "GLIBC_2.3.2");
    return call (condition, mutex);
}

int pthread_cond_timedwait (pthread_cond_t* condition, pthread_mutex_t* mutex, const struct timespec* until)
{
    noteLock (condition);
    LULLORA_REAL (pthread_cond_timedwait, "GLIBC_2.3.2");
    return call (condition, mutex, until);
}

int pthread_cond_clockwait (pthread_cond_t* condition, pthread_mutex_t* mutex, clockid_t clock, const struct timespec* until)
{
    noteLock (condition);
    LULLORA_REAL (pthread_cond_clockwait, nullptr);
    return call (condition, mutex, clock, until);
}

int sem_wait (sem_t* semaphore)
{
    noteLock (semaphore);
    LULLORA_REAL (sem_wait, nullptr);
    return call (semaphore);
}

int sem_timedwait (sem_t* semaphore, const struct timespec* until)
{
    noteLock (semaphore);
    LULLORA_REAL (sem_timedwait, nullptr);
    return call (semaphore, until);
}

int sem_clockwait (sem_t* semaphore, clockid_t clock, const struct timespec* until)
{
    noteLock (semaphore);
    LULLORA_REAL (sem_clockwait, nullptr);
    return call (semaphore, clock, until);
}
}
#endif

namespace lullora::RealtimeCounter
{
// True only in builds where the replacements exist.
bool available() { return LULLORA_COUNT_REALTIME_CALLS != 0; }

// Counters are reset before counting starts, so the new scope sees nothing from an earlier one.
Scope::Scope()
{
    allocationCount = 0;
    lockCount = 0;
    lockTableSize = 0;
    counting = true;
}

Scope::~Scope() { stop(); }

// Only a scope that is still running clears the flag. A second stop() or the destructor after
// stop() changes nothing.
void Scope::stop() noexcept
{
    if (running)
        counting = false;
    running = false;
}

// The value stays readable after stop(), because nothing resets it until the next Scope on this
// thread.
int Scope::allocations() const noexcept { return allocationCount; }

int Scope::locks() const noexcept { return lockCount; }

int Scope::locksOn (const void* address) const noexcept
{
    for (int i = 0; i < lockTableSize; ++i)
        if (lockTable[i].address == address)
            return lockTable[i].count;
    return 0;
}

int Scope::distinctLocks() const noexcept { return lockTableSize; }

LockUse Scope::lockUse (int index) const noexcept
{
    // An index outside the used entries returns an empty LockUse with a null address and count 0.
    return index >= 0 && index < lockTableSize ? lockTable[index] : LockUse {};
}
} // namespace lullora::RealtimeCounter
