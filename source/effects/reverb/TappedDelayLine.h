#pragma once

// One channel's early reflections: a line read by up to five vectors of four
// taps, each tap with its own delay and gain, summed to one value per sample.

#include "VectorDelayLine.h"

class TappedDelayLine : protected VectorDelayLine
{
public:
    static constexpr int maxTapVectors = 5;

    using VectorDelayLine::getLength;
    using VectorDelayLine::getWriteIndex;

    // Allocates when the size changes (prepare only). Clears the history and
    // limits every tap's delay to the new length; the taps stay set.
    void resize (int slots);
    using VectorDelayLine::clear;

    // Number of tap vectors summed, 0 to maxTapVectors.
    void setTapCount (int vectors) noexcept;
    int getTapCount() const noexcept { return tapCount; }

    // Tap vector k (0 to maxTapVectors - 1); delays in samples, limited to
    // 0 .. length - 1. Calls with another k change nothing.
    void setTap (int k, Float4 delaySamples, Float4 gain) noexcept;
    void setTapDelay (int k, Float4 delaySamples) noexcept;
    void setTapGain (int k, Float4 gain) noexcept
    {
        if (isTapIndex (k))
            taps[k].gain = gain;
    }

    Float4 getTapDelay (int k) const noexcept { return isTapIndex (k) ? taps[k].delay : Float4(); }
    Float4 getTapGain (int k) const noexcept { return isTapIndex (k) ? taps[k].gain : Float4(); }

    // Stores x and returns the gain-weighted sum of every tap.
    float process (float x) noexcept
    {
        // The input is stored before the taps read, so a tap shorter than one
        // sample takes this sample, not the oldest one in the buffer.
        write (Float4 (x));
        const Index4 now = flatWriteIndex();
        const Index4 oneSlot = _mm_set1_epi32 (lanes);

        Float4 sum;
        for (int k = 0; k < tapCount; ++k)
        {
            const Tap& tap = taps[k];
            const Index4 newer = wrapBelow (_mm_sub_epi32 (now, tap.flatOffset));
            const Index4 older = wrapBelow (_mm_sub_epi32 (newer, oneSlot));
            const Float4 value = tap.oneMinusFrac * gather (newer) + tap.frac * gather (older);
            sum += value * tap.gain;
        }

        advanceWrite();
        return sum.sum();
    }

private:
    struct Tap
    {
        Float4 delay;
        Index4 flatOffset = _mm_setzero_si128();
        Float4 frac;
        Float4 oneMinusFrac { 1.0f };
        Float4 gain;
    };

    static bool isTapIndex (int k) noexcept { return k >= 0 && k < maxTapVectors; }
    void updateTap (Tap& tap, Float4 delaySamples) const noexcept;

    Tap taps[maxTapVectors];
    int tapCount = 0;
};
