#pragma once

// A std::vector allocator that places its storage on a fixed alignment, so the
// delay lines can load and store whole four-lane slots with aligned SSE moves.

#include <cstddef>
#include <new>
#include <vector>

namespace lullora::reverb
{
template <typename T, std::size_t Alignment = 16>
struct AlignedAllocator
{
    using value_type = T;

    template <typename U>
    struct rebind
    {
        using other = AlignedAllocator<U, Alignment>;
    };

    AlignedAllocator() noexcept = default;

    template <typename U>
    AlignedAllocator (const AlignedAllocator<U, Alignment>&) noexcept
    {
    }

    T* allocate (std::size_t count)
    {
        return static_cast<T*> (::operator new (count * sizeof (T), std::align_val_t (Alignment)));
    }

    void deallocate (T* pointer, std::size_t) noexcept { ::operator delete (pointer, std::align_val_t (Alignment)); }

    template <typename U>
    bool operator== (const AlignedAllocator<U, Alignment>&) const noexcept
    {
        return true;
    }

    template <typename U>
    bool operator!= (const AlignedAllocator<U, Alignment>&) const noexcept
    {
        return false;
    }
};

template <typename T>
using AlignedVector = std::vector<T, AlignedAllocator<T>>;
} // namespace lullora::reverb
