#include "ModulatedComb.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace lullora::reverb
{
namespace
{
Float4 lanesOf (const float (&values)[VectorDelayLine::lanes]) noexcept
{
    return Float4 (values[0], values[1], values[2], values[3]);
}
} // namespace

ModulatedComb::ModulatedComb (StereoSide side)
    : lfo (sinePairs()),
      rateOffset (lanesOf (modulationOffsets[static_cast<int> (side)].rateHz)),
      depthOffset (lanesOf (modulationOffsets[static_cast<int> (side)].depthSamples))
{
}

const float* ModulatedComb::sinePairs()
{
    static const AlignedVector<float> table = [] {
        AlignedVector<float> t (2 * static_cast<std::size_t> (lfoTableSize));
        const double step = 2.0 * 3.14159265358979323846 / lfoTableSize;
        for (int i = 0; i < lfoTableSize; ++i)
        {
            const auto at = 2 * static_cast<std::size_t> (i);
            t[at] = static_cast<float> (0.5 + 0.5 * std::sin (step * i));
            t[at + 1] = static_cast<float> (0.5 + 0.5 * std::sin (step * ((i + 1) % lfoTableSize)));
        }
        return t;
    }();
    return table.data();
}

void ModulatedComb::setModRate (float hz) noexcept
{
    if (rate > 0.0f)
        lfoIncrement = (Float4 (hz) + rateOffset) * Float4 (static_cast<float> (lfoTableSize)) / Float4 (rate);
}

void ModulatedComb::setModDepth (float amount) noexcept
{
    depth = Float4 (modulationSpanSeconds * rate * amount) + depthOffset;
}

bool ModulatedComb::modulationFits() const noexcept
{
    const Float4 delays = getDelay();
    const auto end = static_cast<float> (getLength() - 1);
    for (int l = 0; l < lanes; ++l)
        if (! (std::floor (delays[l]) + depth[l] < end))
            return false;
    return true;
}

bool ModulatedComb::lfoStaysInside (Float4 phase, Float4 increment, Float4 depth, int samples) noexcept
{
    // Each step adds the increment with an error of at most half a unit in
    // the last place below the table size (2^-9); a hundredth more per step
    // keeps the estimate above the real sum.
    constexpr double stepError = 0.01;
    for (int l = 0; l < lanes; ++l)
    {
        const double p = phase[l];
        const double step = increment[l];
        // A depth above -1/2 keeps every modulation above -1, so its whole
        // part at or above 0.
        if (! (p >= 0.0 && step > 0.0 && depth[l] > -0.5f))
            return false;
        if (! (p + samples * (step + stepError) < lfoTableSize))
            return false;
    }
    return true;
}

bool ModulatedComb::tapsStayInside (const Cursor& line, Float4 depth) noexcept
{
    // A whole modulation is at most the depth; one slot more covers rounding.
    double deepest = 0.0;
    for (int l = 0; l < lanes; ++l)
    {
        if (! (depth[l] < static_cast<float> (line.length)))
            return false;
        deepest = std::max (deepest, static_cast<double> (depth[l]));
    }
    const double firstRead = lanes * (std::ceil (deepest) + 2.0);
    for (int l = 0; l < lanes; ++l)
        if (line.readIndex[l] < firstRead)
            return false;
    return true;
}
} // namespace lullora::reverb
