#pragma once

// One second-order section on four lanes, the reverb's pre- and post-EQ.
// The stereo engine runs {L, L, R, R} through it, the mono engine {x, x, x, x}.
//
// Frequency, Q and gain glide over 256 samples, and the coefficients are
// recomputed only while one of them glides or after the type, the bypass
// state, the rate or a snap changed them; otherwise a sample costs the three
// multiply-adds of the transposed direct form II.
//
// Bypassing does not cut: the section turns at once into a peaking filter at
// the current gain, which then glides to unity gain (an identity filter), so
// switching never clicks.

#include "Float4.h"
#include "VectorRamp.h"

namespace lullora::reverb
{
class ReverbEqualiser
{
public:
    // The values of "Pre EQ Type" and "Post EQ Type".
    enum Type
    {
        highPass = 0,
        lowShelf = 1,
        peak = 2,
        highShelf = 3,
        lowPass = 4
    };

    static constexpr int numTypes = 5;
    static constexpr int rampSteps = 256;

    struct Coefficients
    {
        Float4 b0, b1, b2, a1, a2; // a0 normalised to 1
    };

    ReverbEqualiser() noexcept;

    void setRate (float sampleRate) noexcept;

    // Ramped over 256 samples; an unchanged value leaves a running glide alone.
    void setFrequency (float hz) noexcept { freq.setTarget (hz); }
    void setQ (float qFactor) noexcept { q.setTarget (qFactor); }
    void setGainDecibels (float dB) noexcept;

    // Takes effect at the next sample; the filter state carries over.
    void setType (int newType) noexcept;
    void setBypassed (bool shouldBypass) noexcept;

    void clearState() noexcept;
    void snapRamps() noexcept;

    Float4 process (Float4 x) noexcept
    {
        if (needsUpdate())
            updateCoefficients();
        return filter (x);
    }

    // One sample through the section: returns y and moves the state on. s1
    // adds the terms that do not wait on y first, so the next sample waits on
    // one product and two sums.
    static Float4 step (const Coefficients& c, Float4& s1, Float4& s2, Float4 x) noexcept
    {
        const Float4 y = c.b0 * x + s1;
        s1 = (c.b1 * x + s2) - c.a1 * y;
        s2 = c.b2 * x - c.a2 * y;
        return y;
    }

    // process() for a section known to be settled (needsUpdate() false, no
    // setter called since): the filter alone.
    Float4 filter (Float4 x) noexcept { return step (c, s1, s2, x); }

    // filter() with the section's state held in locals for a run of samples,
    // so that its feedback stays in registers; for a settled section only.
    // Hand the state back with keep() after the run.
    struct Runner
    {
        Coefficients c;
        Float4 s1, s2;

        Float4 filter (Float4 x) noexcept { return step (c, s1, s2, x); }
    };

    Runner runner() const noexcept { return { c, s1, s2 }; }

    void keep (const Runner& r) noexcept
    {
        s1 = r.s1;
        s2 = r.s2;
    }

    bool needsUpdate() const noexcept
    {
        return type != lastType || freq.isRamping() || q.isRamping() || gain.isRamping() || bypassGain.isRamping();
    }

    int getType() const noexcept { return type; }
    bool isBypassed() const noexcept { return bypassed; }
    const Coefficients& getCoefficients() const noexcept { return c; }

    // The section's design for one type at the given settings (gain linear).
    static Coefficients design (int type, Float4 frequency, Float4 qFactor, Float4 linearGain, Float4 sampleRate) noexcept;

private:
    void updateCoefficients() noexcept;

    // Forces a recomputation at the next sample.
    void invalidate() noexcept { lastType = -1; }

    Coefficients c;
    Float4 s1, s2;
    Float4 rate { 44100.0f };
    VectorRamp freq { 1000.0f, rampSteps };
    VectorRamp q { 0.1f, rampSteps };
    VectorRamp gain { 1.0f, rampSteps };
    VectorRamp bypassGain { 1.0f, rampSteps };
    int type = peak;
    int lastType = lowPass; // differs from type, so the first sample designs the section
    bool bypassed = false;
};
} // namespace lullora::reverb
