#pragma once

// A tiny seeded noise source. The generator must write the same bytes on
// every run, so all noise comes from here, never from an unseeded source.

#include <cstdint>

namespace lullora
{
namespace soundgen
{
class Xorshift32
{
public:
    // A zero state would stay zero for ever, so it is replaced by a fixed one.
    explicit Xorshift32 (std::uint32_t seed) noexcept : state (seed != 0 ? seed : 0x6D2B79F5u) {}

    std::uint32_t nextInt() noexcept
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }

    // Uniform in [-1, 1).
    double nextBipolar() noexcept { return static_cast<double> (nextInt()) * (2.0 / 4294967296.0) - 1.0; }

private:
    std::uint32_t state;
};
} // namespace soundgen
} // namespace lullora
