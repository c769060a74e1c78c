#pragma once

// One channel's early reflections: a line read by up to five vectors of four
// taps, each tap with its own delay and gain, summed to one value per sample.
//
// Every tap of a channel reads the same mono history, so the line keeps one
// float per sample instead of four equal lanes, and writes each sample twice,
// one length apart: a tap and its one-sample-older neighbour then always sit
// side by side in memory, and two taps' pairs load as one vector. The first
// few samples are held a third time past the second copy, so a run of eight
// consecutive samples can be loaded from anywhere in the first two copies.

#include "AlignedAllocator.h"
#include "Float4.h"
#include "WideVectors.h"

#include <cstddef>

namespace lullora::reverb
{
class TappedDelayLine
{
public:
    static constexpr int lanes = 4;
    static constexpr int maxTapVectors = 5;

    // Sets the number of samples held and clears the history. Allocates only
    // when the size changes, so call it from prepare, never while processing.
    // Every tap's delay is limited to the new length - 1; the taps stay set.
    void resize (int slots);

    // Zeroes the history; length and taps stay.
    void clear() noexcept;

    int getLength() const noexcept { return length; }
    int getWriteIndex() const noexcept { return writeIndex; }

    // Number of tap vectors summed, 0 to maxTapVectors.
    void setTapCount (int vectors) noexcept;
    int getTapCount() const noexcept { return tapCount; }

    // Tap vector k (0 to maxTapVectors - 1); delays in samples, negative ones
    // taken as 0, long ones limited to length - 1. Calls with another k change
    // nothing.
    void setTap (int k, Float4 delaySamples, Float4 gain) noexcept;
    void setTapDelay (int k, Float4 delaySamples) noexcept;
    void setTapGain (int k, Float4 gain) noexcept;

    Float4 getTapDelay (int k) const noexcept { return isTapIndex (k) ? taps[k].delay : Float4(); }
    Float4 getTapGain (int k) const noexcept { return isTapIndex (k) ? taps[k].gain : Float4(); }

    // Stores x and returns sum over taps of gain x ((1 - f) x[n - D] + f x[n - D - 1]),
    // D and f the whole part and fraction of the tap's delay.
    float process (float x) noexcept
    {
        float* const newest = history.data() + writeIndex;
        // The input is stored before the taps read, so a tap shorter than one
        // sample takes this sample, not the oldest one held.
        store (x);

        // newest[length - D - 1] and newest[length - D] are x[n - D - 1] and x[n - D].
        const float* const window = newest + length - 1;
        Float4 sum;
        for (int k = 0; k < tapCount; ++k)
        {
            const Tap& tap = taps[k];
            sum += Float4 (loadPairs (window - tap.whole[0], window - tap.whole[1])) * tap.pairWeights[0];
            sum += Float4 (loadPairs (window - tap.whole[2], window - tap.whole[3])) * tap.pairWeights[1];
        }

        if (++writeIndex == length)
            writeIndex = 0;
        return sum.sum();
    }

    // The same as process() on each of n samples in turn, with the same
    // rounding, but four output samples at a time: the taps do not move within
    // a block, so each tap weight multiplies a run of four samples at once.
    // input and output must not overlap.
    void processBlock (const float* input, float* output, int n) noexcept;

private:
    struct Tap
    {
        Float4 delay;
        Float4 gain;
        Float4 frac;
        // Lanes {older, newer} of two taps: {g f, g (1 - f)} for taps 0, 1, then 2, 3.
        Float4 pairWeights[2];
        int whole[lanes] = {};
    };

    // {a[0], a[1], b[0], b[1]}
    static simde__m128 loadPairs (const float* a, const float* b) noexcept
    {
        const simde__m128 low = simde_mm_loadl_pi (simde_mm_setzero_ps(), reinterpret_cast<const simde__m64*> (a));
        return simde_mm_loadh_pi (low, reinterpret_cast<const simde__m64*> (b));
    }

    // The block form's terms: each tap lane's older and newer read, in the
    // order process() adds them; term t goes to partial sum t % 4.
    struct Term
    {
        Float4 weight;
        int back;              // samples behind the newest sample
        std::ptrdiff_t offset; // -back, as an address offset
    };

    void store (float x) noexcept
    {
        float* const newest = history.data() + writeIndex;
        newest[0] = x;
        newest[length] = x;
        if (writeIndex < extraCopies)
            newest[2 * length] = x;
    }

    // Samples held a third time; eight consecutive samples from any start in
    // the first two copies then lie within the history.
    static constexpr int extraCopies = 2 * lanes - 1;

    // store() for n samples from the write position on, moving it on.
    void storeRun (const float* input, int n) noexcept;

    int collectTerms (Term* terms) const noexcept;
    // The block form's view of the history for a group whose newest sample
    // is at newest (0 to 2 length - 1), and its output of up to four samples.
    const float* windowAt (int newest) const noexcept;
    static void storeGroup (Float4 sum, float* output, int remaining) noexcept;
    // The run's pairs of groups from the start, each pair as one eight-lane
    // vector; returns the first group it left. Only where WideVectors::inUse()
    // (TappedDelayLineWide.cpp).
    int sumGroupPairsWide (const Term* terms, int termCount, int first, int run, float* output) const noexcept;
    void processBlockSamples (const float* input, float* output, int n) noexcept;

    static bool isTapIndex (int k) noexcept { return k >= 0 && k < maxTapVectors; }
    void updateDelay (Tap& tap, Float4 delaySamples) const noexcept;
    static void updateWeights (Tap& tap) noexcept;

    // Twice the length and extraCopies: sample i is held at i and at
    // i + length, and for i < extraCopies also at i + 2 length.
    AlignedVector<float> history;
    int length = 0;
    int writeIndex = 0;
    Tap taps[maxTapVectors];
    int tapCount = 0;
};
} // namespace lullora::reverb
