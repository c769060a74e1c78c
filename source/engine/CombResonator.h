#pragma once

// The character resonance of a voice: a band-pass at 1.342 times the note's
// frequency feeding a comb tuned to two periods of that frequency.

#include "engine/VoiceBiquad.h"

#include <memory>

class CombResonator
{
public:
    static constexpr int lineLength = 64000;
    static constexpr float bandPassQ = 2.5f;
    static constexpr float feedbackGain = 0.6878f;
    static constexpr float outputGainFactor = 1.432f;

    CombResonator();

    // New working rate: redesigns at the current frequency and clears.
    void prepare (float rate);
    // Tunes to a new frequency and clears the history.
    void tune (float frequency);

    float process (float x) noexcept
    {
        auto c = cursor();
        const float r = c.process (x);
        store (c);
        return r;
    }

    // The resonator's running state, copied out for the length of a block so
    // that the per-sample loop keeps it in registers.
    struct Cursor
    {
        float* line;
        VoiceBiquad bandPass;
        int writeIndex;
        int delayWhole;
        float delayFraction;
        float previousRead;
        float feedback;

        float process (float x) noexcept
        {
            const float b = bandPass.process (x);
            int readIndex = writeIndex - delayWhole;
            if (readIndex < 0)
                readIndex += lineLength;
            const float cur = line[(size_t) readIndex];
            const float r = delayFraction * previousRead + (1.0f - delayFraction) * cur;
            previousRead = cur;
            line[(size_t) writeIndex] = feedback * r + b;
            if (++writeIndex == lineLength)
                writeIndex = 0;
            return r;
        }
    };

    Cursor cursor() noexcept
    {
        return { line.get(), bandPass, writeIndex, delayWhole, delayFraction, previousRead, feedback };
    }

    void store (const Cursor& c) noexcept
    {
        bandPass = c.bandPass;
        writeIndex = c.writeIndex;
        previousRead = c.previousRead;
    }

    float outputGain() const noexcept { return outGain; }
    float resonanceFrequency() const noexcept { return frequency; }
    float combDelay() const noexcept { return delay; }

private:
    void design();
    void clear (int fromIndex);

    std::unique_ptr<float[]> line;
    VoiceBiquad bandPass;
    float rate = 44100.0f;
    float frequency = 440.0f;
    float delay = 0.0f;
    int delayWhole = 0;
    float delayFraction = 0.0f;
    float previousRead = 0.0f;
    float feedback = feedbackGain;
    float outGain = outputGainFactor;
    int writeIndex = 0;
};
