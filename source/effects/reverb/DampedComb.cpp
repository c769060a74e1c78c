#include "DampedComb.h"

#include "VectorMath.h"

#include <algorithm>
#include <cmath>

namespace lullora::reverb
{
void DampedComb::resize (int slots)
{
    VectorDelayLine::resize (slots);
    lowpass = Float4();
    refreshLoopCoefficients();
    // A new length may have shortened the delays.
    setDecay (decayTime);
}

void DampedComb::clear() noexcept
{
    VectorDelayLine::clear();
    lowpass = Float4();
    refreshLoopCoefficients();
}

void DampedComb::setDelay (Float4 delaySamples) noexcept
{
    VectorDelayLine::setDelay (delaySamples);
    refreshLoopCoefficients();
    setDecay (decayTime);
}

void DampedComb::setDecay (float seconds) noexcept
{
    decayTime = seconds;
    if (rate > 0.0f)
        feedback = feedbackGains (delay, rate, seconds);
}

void DampedComb::setDampingCoefficients (DampingCoefficients coefficients) noexcept
{
    c1 = Float4 (coefficients.c1);
    c2 = Float4 (coefficients.c2);
    refreshLoopCoefficients();
}

Float4 DampedComb::feedbackGains (Float4 delaySamples, float sampleRate, float decaySeconds) noexcept
{
    // One pass through a loop of delay / rate seconds loses that share of
    // 60 dB per decay time: g = 10^(-3 (delay / rate) / T).
    const float decay = std::max (decaySeconds, shortestDecaySeconds);
    return vectorPow10 (Float4 (-3.0f) * (delaySamples / Float4 (sampleRate)) / Float4 (decay));
}

DampingCoefficients DampedComb::dampingCoefficients (float hz, float sampleRate) noexcept
{
    // The corner is placed against the whole-number rate.
    const float wholeRate = std::trunc (sampleRate);
    if (! (wholeRate > 0.0f))
        return {};

    // With w = 2 pi fc / rate and b = 2 - cos w, the pole is at -m where
    // m = sqrt(b^2 - 1) - b. Written with b - 1 = 2 sin^2(w / 2) so that low
    // corners, where b is within a few millionths of 1, keep their precision.
    const float halfOmega = 3.14159265358979f * hz / wholeRate;
    const float s = vectorSin (Float4 (halfOmega)).lane0();
    const float bMinusOne = 2.0f * s * s;
    const float c2 = std::sqrt (bMinusOne * (bMinusOne + 2.0f)) - bMinusOne;
    return { c2 - 1.0f, c2 };
}
} // namespace lullora::reverb
