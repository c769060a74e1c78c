/*
 * Blends seeded hash values at neighbouring integer cells with a smoothstep, giving noise that
 * runs continuously along x.
 */
#include "Noise.h"

#include <cmath>

namespace lullora::artwork
{
float smoothNoise1D (float x, uint32_t row, uint32_t seed)
{
    const float cell = std::floor (x);
    const float t = x - cell;
    // The offset keeps negative cells, such as -3, apart from positive ones once the index is
    // unsigned.
    const auto i = static_cast<uint32_t> (static_cast<int32_t> (cell) + 1000000);
    const float a = unitNoise (i, row, seed);
    const float b = unitNoise (i + 1, row, seed);
    const float s = t * t * (3.0f - 2.0f * t);
    return a + (b - a) * s;
}
} // namespace lullora::artwork
