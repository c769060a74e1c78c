/*
 * Sets up the two taps of the crossfading pre-delay. Resizing and clearing also zero the last
 * output. A fadeless set puts both taps on one delay. A change flips the active tap and arms a
 * countdown that process() spends.
 */
#include "PreDelayLine.h"

#include <algorithm>

namespace lullora::reverb
{
void PreDelayLine::resize (int slots)
{
    VectorDelayLine::resize (slots);
    for (Tap& tap : taps)
        setTapDelay (tap, tap.delay);
    output = Float4();
}

void PreDelayLine::clear() noexcept
{
    VectorDelayLine::clear();
    output = Float4();
}

void PreDelayLine::setDelayWithoutFade (float delaySamples) noexcept
{
    for (Tap& tap : taps)
        setTapDelay (tap, delaySamples);
    taps[activeTap].gain = Float4 (1.0f);
    taps[1 - activeTap].gain = Float4 (0.0f);
    fadeCountdown = 0;
    zeroDelay = taps[activeTap].delay == 0.0f;
}

bool PreDelayLine::startDelayChange (float delaySamples) noexcept
{
    if (fadeCountdown > 0)
        return false;

    activeTap = 1 - activeTap;
    // The newly active tap starts silent, and process() raises its gain as the old tap's gain
    // falls.
    setTapDelay (taps[activeTap], delaySamples);
    taps[activeTap].gain = Float4 (0.0f);
    fadeCountdown = fadeLength;
    zeroDelay = taps[activeTap].delay == 0.0f;
    return true;
}

void PreDelayLine::setTapDelay (Tap& tap, float delaySamples) const noexcept
{
    // Written so that a NaN delay also ends up as 0.
    float limited = delaySamples > 0.0f ? delaySamples : 0.0f;
    if (length > 0)
        limited = std::min (limited, static_cast<float> (length - 1));
    tap.delay = limited;
    // Example: 10.25 gives whole 10 and frac 0.25, so read() takes 0.75 of the newer slot plus
    // 0.25 of the slot before it.
    tap.whole = static_cast<int> (limited);
    const float fraction = limited - static_cast<float> (tap.whole);
    tap.frac = Float4 (fraction);
    tap.oneMinusFrac = Float4 (1.0f - fraction);
}
} // namespace lullora::reverb
