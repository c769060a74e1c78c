#include "TappedDelayLine.h"

#include <algorithm>
#include <cstddef>

void TappedDelayLine::resize (int slots)
{
    slots = std::max (slots, 0);
    if (slots != length)
    {
        AlignedVector<float> fresh (2 * static_cast<std::size_t> (slots), 0.0f);
        history.swap (fresh);
        length = slots;
        for (Tap& tap : taps)
            updateDelay (tap, tap.delay);
    }
    clear();
}

void TappedDelayLine::clear() noexcept
{
    std::fill (history.begin(), history.end(), 0.0f);
    writeIndex = 0;
}

void TappedDelayLine::setTapCount (int vectors) noexcept
{
    tapCount = std::clamp (vectors, 0, maxTapVectors);
}

void TappedDelayLine::setTap (int k, Float4 delaySamples, Float4 gain) noexcept
{
    if (! isTapIndex (k))
        return;
    taps[k].gain = gain;
    updateDelay (taps[k], delaySamples);
}

void TappedDelayLine::setTapDelay (int k, Float4 delaySamples) noexcept
{
    if (isTapIndex (k))
        updateDelay (taps[k], delaySamples);
}

void TappedDelayLine::setTapGain (int k, Float4 gain) noexcept
{
    if (! isTapIndex (k))
        return;
    taps[k].gain = gain;
    updateWeights (taps[k]);
}

void TappedDelayLine::updateDelay (Tap& tap, Float4 delaySamples) const noexcept
{
    // max returns its second operand for a NaN lane, so a NaN delay reads as 0.
    Float4 limited = max (delaySamples, Float4 (0.0f));
    if (length > 0)
        limited = min (limited, Float4 (static_cast<float> (length - 1)));
    tap.delay = limited;

    const Float4 whole = truncate (limited);
    tap.frac = limited - whole;
    const Int4 wholeLanes = toInt4 (whole);
    for (int lane = 0; lane < lanes; ++lane)
        tap.whole[lane] = wholeLanes.lanes[lane];
    updateWeights (tap);
}

void TappedDelayLine::updateWeights (Tap& tap) noexcept
{
    const __m128 older = (tap.gain * tap.frac).v;
    const __m128 newer = (tap.gain * (Float4 (1.0f) - tap.frac)).v;
    // {older0, newer0, older1, newer1} and {older2, newer2, older3, newer3}
    tap.pairWeights[0] = _mm_unpacklo_ps (older, newer);
    tap.pairWeights[1] = _mm_unpackhi_ps (older, newer);
}
