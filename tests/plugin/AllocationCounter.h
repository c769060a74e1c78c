#pragma once

// Counts heap allocations made by the calling thread while a scope is open,
// through replaced malloc, calloc, realloc and operator new. (Not available in
// sanitizer builds, whose runtime owns the allocator.)

namespace AllocationCounter
{
bool available();

class Scope
{
public:
    Scope();
    ~Scope();
    int allocations() const;
};
} // namespace AllocationCounter
