#pragma once

// The reverb's pre-delay: one line for both channels ({L, L, R, R} lanes) read
// by two taps. A delay change moves to the other tap and crossfades linearly,
// so a new pre-delay never clicks.

#include "VectorDelayLine.h"

namespace lullora::reverb
{
class PreDelayLine : protected VectorDelayLine
{
public:
    static constexpr int fadeLength = 4096;

    using VectorDelayLine::getLength;
    using VectorDelayLine::getWriteIndex;

    // Allocates when the size changes (prepare only). Clears the history and
    // limits both taps' delays to the new length.
    void resize (int slots);
    void clear() noexcept;

    // For prepare: both taps take the delay at once, the active one at full
    // gain, and any running fade is dropped.
    void setDelayWithoutFade (float delaySamples) noexcept;

    // Fades from the current delay to the new one over fadeLength samples.
    // Refused (returns false) while the previous fade still runs.
    bool startDelayChange (float delaySamples) noexcept;

    bool isFading() const noexcept { return fadeCountdown > 0; }

    // The delay the line is at or fading to, in samples.
    float getDelay() const noexcept { return taps[activeTap].delay; }

    Float4 process (Float4 input) noexcept
    {
        if (fadeCountdown > 0)
        {
            --fadeCountdown;
            const Float4 old = Float4 (static_cast<float> (fadeCountdown)) * fadeStep;
            taps[1 - activeTap].gain = old;
            taps[activeTap].gain = Float4 (1.0f) - old;
        }

        // The input is stored before the taps read, so a tap shorter than one
        // sample takes this sample, not the oldest one in the buffer.
        write (input);

        if (fadeCountdown > 0)
            output = read (taps[0]) * taps[0].gain + read (taps[1]) * taps[1].gain;
        else if (zeroDelay)
            output = input * (taps[0].gain + taps[1].gain);
        else
            // Once no fade runs the inactive tap's gain is 0.
            output = read (taps[activeTap]) * taps[activeTap].gain;

        advanceWrite();
        return output;
    }

    Float4 getOutput() const noexcept { return output; }

    // process() for a line that is not fading, with its state held in locals
    // for a run of samples; hand it back with keep() after the run.
    struct Runner
    {
        float* slotZero;
        int length;
        int writeIndex;
        int whole;
        bool zeroDelay;
        Float4 frac, oneMinusFrac, gain, zeroDelayGain, output;

        Float4 process (Float4 input) noexcept
        {
            input.store (slotZero + writeIndex * lanes);
            if (zeroDelay)
                output = input * zeroDelayGain;
            else
            {
                int newer = writeIndex - whole;
                if (newer < 0)
                    newer += length;
                const int older = newer == 0 ? length - 1 : newer - 1;
                output = (oneMinusFrac * Float4::load (slotZero + newer * lanes)
                          + frac * Float4::load (slotZero + older * lanes))
                         * gain;
            }
            if (++writeIndex == length)
            {
                copyToGuard (slotZero, length);
                writeIndex = 0;
            }
            return output;
        }
    };

    Runner runner() noexcept
    {
        const Tap& active = taps[activeTap];
        return { slots(),
                 length,
                 writeIndex,
                 active.whole,
                 zeroDelay,
                 active.frac,
                 active.oneMinusFrac,
                 active.gain,
                 taps[0].gain + taps[1].gain,
                 output };
    }

    void keep (const Runner& r) noexcept
    {
        writeIndex = r.writeIndex;
        output = r.output;
    }

private:
    struct Tap
    {
        float delay = 0.0f;
        int whole = 0;
        Float4 frac;
        Float4 oneMinusFrac { 1.0f };
        Float4 gain;
    };

    Float4 read (const Tap& tap) const noexcept
    {
        int newer = writeIndex - tap.whole;
        if (newer < 0)
            newer += length;
        const int older = newer == 0 ? length - 1 : newer - 1;
        return tap.oneMinusFrac * slot (newer) + tap.frac * slot (older);
    }

    void setTapDelay (Tap& tap, float delaySamples) const noexcept;

    Tap taps[2] { Tap { 0.0f, 0, Float4(), Float4 (1.0f), Float4 (1.0f) }, Tap {} };
    int activeTap = 0;
    int fadeCountdown = 0;
    Float4 fadeStep { 1.0f / static_cast<float> (fadeLength) };
    bool zeroDelay = true;
    Float4 output;
};
} // namespace lullora::reverb
