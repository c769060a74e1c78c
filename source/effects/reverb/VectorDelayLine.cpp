#include "VectorDelayLine.h"

#include <algorithm>
#include <cstddef>

namespace lullora::reverb
{
void VectorDelayLine::resize (int slots)
{
    slots = std::max (slots, 0);
    if (slots != length)
    {
        AlignedVector<float> fresh ((static_cast<std::size_t> (slots) + 1) * lanes, 0.0f);
        buffer.swap (fresh);
        length = slots;
        flatLength = simde_mm_set1_epi32 (slots * lanes);
        if (slots > 0)
            delay = min (delay, Float4 (static_cast<float> (slots - 1)));
    }
    clear();
}

void VectorDelayLine::clear() noexcept
{
    std::fill (buffer.begin(), buffer.end(), 0.0f);
    writeIndex = 0;
    setDelay (delay);
}

void VectorDelayLine::setDelay (Float4 delaySamples) noexcept
{
    // max returns its second operand for a NaN lane, so a NaN delay reads as 0.
    Float4 limited = max (delaySamples, Float4 (0.0f));
    // A delay whose whole part lies in the buffer is read as it is, fraction
    // included: the slot the write is about to replace still holds the older
    // neighbour, so floor (d) + 1 slots hold a delay d. Longer ones become
    // length - 1.
    if (length > 0)
        limited = select (lessThan (limited, Float4 (static_cast<float> (length))), limited,
                          Float4 (static_cast<float> (length - 1)));
    delay = limited;
    updateReadState();
}

void VectorDelayLine::updateReadState() noexcept
{
    const Float4 whole = floor (delay);
    frac = delay - whole;
    oneMinusFrac = Float4 (1.0f) - frac;

    const Index4 wholeSlots = simde_mm_cvttps_epi32 (whole.v);
    readIndex = wrap (simde_mm_sub_epi32 (flatWriteIndex(), slotsToFlat (wholeSlots)));

    // The interpolation needs the value one slot older than the first read.
    prevRead = length > 0 ? gather (wrap (simde_mm_sub_epi32 (readIndex, simde_mm_set1_epi32 (lanes)))) : Float4();
}
} // namespace lullora::reverb
