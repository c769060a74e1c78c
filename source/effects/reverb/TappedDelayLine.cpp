#include "TappedDelayLine.h"

#include <algorithm>

void TappedDelayLine::resize (int slots)
{
    VectorDelayLine::resize (slots);
    for (Tap& tap : taps)
        updateTap (tap, tap.delay);
}

void TappedDelayLine::setTapCount (int vectors) noexcept
{
    tapCount = std::clamp (vectors, 0, maxTapVectors);
}

void TappedDelayLine::setTap (int k, Float4 delaySamples, Float4 gain) noexcept
{
    setTapDelay (k, delaySamples);
    setTapGain (k, gain);
}

void TappedDelayLine::setTapDelay (int k, Float4 delaySamples) noexcept
{
    if (isTapIndex (k))
        updateTap (taps[k], delaySamples);
}

void TappedDelayLine::updateTap (Tap& tap, Float4 delaySamples) const noexcept
{
    // max returns its second operand for a NaN lane, so a NaN delay reads as 0.
    Float4 limited = max (delaySamples, Float4 (0.0f));
    if (length > 0)
        limited = min (limited, Float4 (static_cast<float> (length - 1)));
    tap.delay = limited;

    const Index4 whole = _mm_cvttps_epi32 (limited.v);
    tap.flatOffset = slotsToFlat (whole);
    tap.frac = limited - Float4 (_mm_cvtepi32_ps (whole));
    tap.oneMinusFrac = Float4 (1.0f) - tap.frac;
}
