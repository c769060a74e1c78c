#pragma once

// Counts what the calling thread does that an audio thread must not: heap
// allocations (replaced malloc, calloc, realloc and operator new) and lock
// acquisitions and waits (replaced pthread mutex, read-write lock, spin lock,
// condition-variable and semaphore calls), each lock by the address of the
// object it was taken on. Other threads are never counted. Not available in
// sanitizer builds, whose runtimes own the allocator and the locking calls.

namespace lullora
{
namespace RealtimeCounter
{
bool available();

// One lock or wait object and how often the counted thread took or waited on it.
struct LockUse
{
    const void* address = nullptr;
    int count = 0;
};

// Counting runs from construction until stop() or destruction; the results
// stay readable after stop(). Only one scope per thread at a time.
class Scope
{
public:
    static constexpr int maximumDistinctLocks = 32;

    Scope();
    ~Scope();
    Scope (const Scope&) = delete;
    Scope& operator= (const Scope&) = delete;

    void stop() noexcept;

    int allocations() const noexcept;
    // Every lock acquisition (successful or not) and every wait.
    int locks() const noexcept;
    int locksOn (const void* address) const noexcept;

    // The distinct objects, in order of first use; uses beyond the table's
    // size are in locks() but in no entry.
    int distinctLocks() const noexcept;
    LockUse lockUse (int index) const noexcept;

private:
    bool running = true;
};
} // namespace RealtimeCounter
} // namespace lullora
