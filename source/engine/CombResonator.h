#pragma once

// The character resonance of a voice: a band-pass at 1.342 times the note's
// frequency feeding a comb tuned to two periods of that frequency.

#include "engine/FourSampleBiquad.h"
#include "engine/VoiceBiquad.h"

#include <algorithm>
#include <memory>

namespace lullora
{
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

    // The resonator's running state, copied out for the length of a run so
    // that the loops keep it in registers.
    struct Cursor
    {
        float* line;
        const FourSampleBiquad* bandPass;
        Float4 bandPassState;
        int writeIndex;
        int delayWhole;
        float delayFraction;
        float previousRead;
        float feedback;

        // The next four samples: band-pass, then comb.
        Float4 process4 (Float4 x) noexcept { return feed4 (bandPass->process (x, bandPassState)); }

        // The next count (1 to 3) samples, in the first lanes.
        Float4 processPart (Float4 x, int count) noexcept
        {
            return feedEach (bandPass->processPart (x, count, bandPassState), count);
        }

        // feed() on the first count lanes in turn.
        Float4 feedEach (Float4 b, int count) noexcept
        {
            alignas (16) float lanes[4];
            b.store (lanes);
            for (int k = 0; k < count; ++k)
                lanes[k] = feed (lanes[k]);
            return Float4::load (lanes);
        }

        // The comb alone, fed with one band-passed sample.
        float feed (float b) noexcept
        {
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

        // The comb where neither its read nor its write position meets the
        // line's end, four samples at a time: the same as feed4 there.
        struct Straight
        {
            const float* read;
            float* write;
            Float4 fraction, rest, feedback;

            Float4 feed4 (Float4 b) noexcept
            {
                const Float4 before = Float4::loadUnaligned (read - 1);
                const Float4 cur = Float4::loadUnaligned (read);
                const Float4 r = fraction * before + rest * cur;
                (feedback * r + b).storeUnaligned (write);
                read += 4;
                write += 4;
                return r;
            }
        };

        // How many of the next groups of four may run straight, at most limit.
        int straightGroups (int limit) const noexcept
        {
            // A delay of four or more keeps a group's writes clear of its
            // reads; the slot before each read is the one the previous sample
            // read, so it must not lie across the line's end either.
            const int readIndex = readIndexNow();
            const int furthest = std::max (writeIndex, readIndex);
            if (delayWhole < 4 || readIndex < 1 || furthest > lineLength - 4)
                return 0;
            return std::min (limit, (lineLength - 4 - furthest) / 4 + 1);
        }

        Straight straight() const noexcept
        {
            return { line + readIndexNow(), line + writeIndex, Float4 (delayFraction), Float4 (1.0f - delayFraction),
                     Float4 (feedback) };
        }

        // Takes up where a straight run of the given number of groups left off.
        void finishStraight (const Straight& s, int groups) noexcept
        {
            if (groups == 0)
                return;
            previousRead = s.read[-1];
            writeIndex += 4 * groups;
            if (writeIndex == lineLength)
                writeIndex = 0;
        }

        int readIndexNow() const noexcept
        {
            const int readIndex = writeIndex - delayWhole;
            return readIndex < 0 ? readIndex + lineLength : readIndex;
        }

        // Asks for the line's slots a run or two ahead of the write position:
        // they were last touched a whole line's length ago, so they are
        // rarely still in the cache.
        void prefetchAhead() const noexcept
        {
            constexpr int slotsPerCacheLine = 16;
            for (int ahead = 64; ahead < 192; ahead += slotsPerCacheLine)
            {
                int slot = writeIndex + ahead;
                if (slot >= lineLength)
                    slot -= lineLength;
                simde_mm_prefetch (reinterpret_cast<const char*> (line + slot), SIMDE_MM_HINT_T0);
            }
        }

        // The comb fed with four band-passed samples; the same as four feed() calls.
        Float4 feed4 (Float4 b) noexcept;
    };

    Cursor cursor() noexcept
    {
        return { line.get(), &bandPassBlock, bandPassState, writeIndex, delayWhole, delayFraction, previousRead, feedback };
    }

    void store (const Cursor& c) noexcept
    {
        bandPassState = c.bandPassState;
        writeIndex = c.writeIndex;
        previousRead = c.previousRead;
    }

    const VoiceBiquad& bandPassSection() const noexcept { return bandPass; }
    float outputGain() const noexcept { return outGain; }
    float resonanceFrequency() const noexcept { return frequency; }
    float combDelay() const noexcept { return delay; }

private:
    void design();
    void clear (int fromIndex);

    std::unique_ptr<float[]> line;
    VoiceBiquad bandPass;
    FourSampleBiquad bandPassBlock;
    Float4 bandPassState;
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

inline Float4 CombResonator::Cursor::feed4 (Float4 b) noexcept
{
    if (straightGroups (1) == 1)
    {
        auto run = straight();
        const Float4 r = run.feed4 (b);
        finishStraight (run, 1);
        return r;
    }

    return feedEach (b, 4);
}
} // namespace lullora
