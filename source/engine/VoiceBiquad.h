#pragma once

// One second-order section in transposed direct form II, with the two designs a
// voice uses: the Butterworth tone low-pass and the resonator's band-pass.

#include <algorithm>
#include <cmath>

namespace lullora
{
struct VoiceBiquad
{
    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    float s1 = 0.0f, s2 = 0.0f;

    float process (float x) noexcept
    {
        const float y = b0 * x + s1;
        s1 = b1 * x - a1 * y + s2;
        s2 = b2 * x - a2 * y;
        return y;
    }

    void clearState() noexcept { s1 = s2 = 0.0f; }

    // Of the rate, just under half: the highest low-pass cutoff.
    static constexpr float highestCutoffPerRate = 0.49f;

    // A cutoff past the rate's highest frequency (the brightest tone below
    // about 41 kHz) would turn the low-pass unstable: it stays just under it.
    void setButterworthLowPass (float cutoff, float rate) noexcept
    {
        cutoff = std::min (cutoff, highestCutoffPerRate * rate);
        const float k = std::tan (3.14159265358979f * cutoff / rate);
        const float k2 = k * k;
        const float norm = 1.0f / (1.0f + 1.41421356237f * k + k2);
        b0 = k2 * norm;
        b1 = 2.0f * b0;
        b2 = b0;
        a1 = 2.0f * (k2 - 1.0f) * norm;
        a2 = (1.0f - 1.41421356237f * k + k2) * norm;
    }

    void setBandPass (float centre, float q, float rate) noexcept
    {
        const float k = std::tan (3.14159265358979f * centre / rate);
        const float k2 = k * k;
        const float norm = 1.0f / (1.0f + k / q + k2);
        b0 = k / q * norm;
        b1 = 0.0f;
        b2 = -b0;
        a1 = 2.0f * (k2 - 1.0f) * norm;
        a2 = (1.0f - k / q + k2) * norm;
    }
};
} // namespace lullora
