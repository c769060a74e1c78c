/*
 * Holds one four-lane second-order section. Its setters move the frequency, Q and gain ramps or
 * change the type, bypass state and rate. Type, bypass, rate and snap changes call invalidate(),
 * which sets lastType to -1 so that needsUpdate() turns true. While it is true,
 * updateCoefficients() takes each ramp's next value and redesigns the section. design() builds
 * coefficients with a0 normalised to 1: Butterworth high- and low-pass through a prewarped
 * tangent, or a peak or shelf from the sine and cosine of the centre frequency. Only process()
 * keeps the coefficients current; filter() uses them as they stand.
 */
#include "ReverbEqualiser.h"

#include "VectorMath.h"

#include <algorithm>
#include <cmath>

namespace lullora::reverb
{
namespace
{
constexpr float twoPi = 6.28318530717958648f;
constexpr float pi = 3.14159265358979324f;
constexpr float sqrt2 = 1.41421356237309505f;

// dB to linear amplitude: e^(dB ln10 / 20).
constexpr float nepersPerDecibel = 0.115129255f;
} // namespace

ReverbEqualiser::ReverbEqualiser() noexcept
{
    c.b0 = Float4 (1.0f); // identity until the first sample designs the section
}

void ReverbEqualiser::setRate (float sampleRate) noexcept
{
    rate = Float4 (sampleRate);
    // The design depends on the rate, but no ramp moves when it changes, so without this the old
    // coefficients would stay.
    invalidate();
}

// 6 dB gives e^0.6908, about 1.995; -6 dB gives about 0.501.
void ReverbEqualiser::setGainDecibels (float dB) noexcept { gain.setTarget (std::exp (dB * nepersPerDecibel)); }

// An index out of range lands on the nearest end: 7 becomes lowPass, -1 becomes highPass.
void ReverbEqualiser::setType (int newType) noexcept { type = std::clamp (newType, 0, numTypes - 1); }

void ReverbEqualiser::setBypassed (bool shouldBypass) noexcept
{
    // Setting the same state again returns here, so a running bypass glide is not restarted.
    if (shouldBypass == bypassed)
        return;

    bypassed = shouldBypass;
    if (bypassed)
    {
        // Start from the gain the active design aims at and glide to a flat peak.
        bypassGain.current = gain.target;
        bypassGain.target = Float4 (1.0f);
        bypassGain.countdown = bypassGain.steps;
        // With a target gain of 2 over 256 steps, the step is (1 - 2) / 256 = -0.0039 per sample.
        // The ramp now moves, so updateCoefficients() designs a peak from it.
        bypassGain.step = (bypassGain.target - bypassGain.current) / Float4 (static_cast<float> (bypassGain.steps));
    }
    else
    {
        bypassGain.current = bypassGain.target = Float4 (1.0f);
        // The ramp is already at unity and no longer moves, so nothing would recompute the active
        // type's design without the invalidate().
        bypassGain.countdown = 0;
        invalidate(); // the type's own design returns at the next sample
    }
}

void ReverbEqualiser::clearState() noexcept
{
    // Only the filter memory is cleared; the coefficients and ramps keep their values.
    s1 = Float4();
    s2 = Float4();
}

void ReverbEqualiser::snapRamps() noexcept
{
    freq.snap();
    q.snap();
    gain.snap();
    bypassGain.snap();
    invalidate(); // the coefficients may still hold a value from mid-glide
}

void ReverbEqualiser::updateCoefficients() noexcept
{
    // Once every ramp has stopped, this makes needsUpdate() false.
    lastType = type;
    const Float4 f = freq.next();
    const Float4 qFactor = q.next();
    // A peak at linear gain 1 has a = 1, so b0 = b2/a2 terms match and the section passes the
    // signal unchanged.
    if (bypassed)
        c = design (peak, f, qFactor, bypassGain.next(), rate);
    else
        c = design (type, f, qFactor, gain.next(), rate);
}

ReverbEqualiser::Coefficients ReverbEqualiser::design (int type, Float4 frequency, Float4 qFactor, Float4 linearGain,
                                                       Float4 sampleRate) noexcept
{
    const Float4 one (1.0f);
    const Float4 two (2.0f);
    const Float4 root2 (sqrt2);
    Coefficients k;

    if (type == highPass || type == lowPass)
    {
        // Butterworth through the bilinear transform, prewarped at the corner.
        const Float4 t = vectorTan (Float4 (pi) * frequency / sampleRate);
        if (type == highPass)
        {
            const Float4 t2 = t * t;
            const Float4 n = one / (one + root2 * t + t2);
            k.b0 = n;
            k.b1 = Float4 (-2.0f) * n;
            k.b2 = n;
            k.a1 = two * (t2 - one) * n;
            k.a2 = (one - root2 * t + t2) * n;
        }
        else
        {
            // The low-pass is the same polynomial in 1 / t, so it needs a frequency above zero.
            const Float4 u = one / t;
            const Float4 u2 = u * u;
            const Float4 n = one / (u2 + root2 * u + one);
            k.b0 = n;
            k.b1 = two * n;
            k.b2 = n;
            k.a1 = (one - u2) * two * n;
            k.a2 = (one - root2 * u + u2) * n;
        }
        return k;
    }

    Float4 sinW, cosW;
    vectorSinCos (Float4 (twoPi) * frequency / sampleRate, sinW, cosW);
    const Float4 a = sqrt (linearGain);

    if (type == peak)
    {
        const Float4 alpha = sinW / (two * qFactor);
        const Float4 inv = one / (one + alpha / a);
        k.b0 = (one + alpha * a) * inv;
        k.b1 = Float4 (-2.0f) * cosW * inv;
        k.b2 = (one - alpha * a) * inv;
        // The peak's numerator and denominator share the -2 cos w term.
        k.a1 = k.b1;
        k.a2 = (one - alpha / a) * inv;
        return k;
    }

    // Shelves: the slope term 2 sqrt(A) alpha.
    const Float4 s = sqrt (a) * sinW / qFactor;
    const Float4 ap1 = a + one;
    const Float4 am1 = a - one;
    if (type == lowShelf)
    {
        const Float4 inv = one / (ap1 + am1 * cosW + s);
        k.b0 = a * (ap1 - am1 * cosW + s) * inv;
        k.b1 = two * a * (am1 - ap1 * cosW) * inv;
        k.b2 = a * (ap1 - am1 * cosW - s) * inv;
        k.a1 = Float4 (-2.0f) * (am1 + ap1 * cosW) * inv;
        k.a2 = (ap1 + am1 * cosW - s) * inv;
    }
    else
    {
        const Float4 inv = one / (ap1 - am1 * cosW + s);
        k.b0 = a * (ap1 + am1 * cosW + s) * inv;
        k.b1 = Float4 (-2.0f) * a * (am1 + ap1 * cosW) * inv;
        k.b2 = a * (ap1 + am1 * cosW - s) * inv;
        k.a1 = two * (am1 - ap1 * cosW) * inv;
        k.a2 = (ap1 - am1 * cosW - s) * inv;
    }
    return k;
}
} // namespace lullora::reverb
