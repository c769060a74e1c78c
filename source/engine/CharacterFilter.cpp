/*
 * Mixes a voice's comb resonance into its signal and low-passes the mix four samples at a time,
 * adding the result into the output buffers. startNote redesigns both filters and sets the gains.
 * render then picks a loop with or without the resonator, depending on whether the wet gain is
 * zero. renderRun works on local copies of the comb's cursor and the tone state, and writes them
 * back at the end.
 */
#include "engine/CharacterFilter.h"

namespace lullora
{
void CharacterFilter::startNote (float toneCutoff, float rate, float resonanceFrequency, float resonanceMix) noexcept
{
    // The running state is copied into tone before the redesign and read back after it, so the new
    // note continues from the old filter's memory.
    toneBlock.copyStateTo (toneState, tone);
    tone.setButterworthLowPass (toneCutoff, rate);
    toneBlock.design (tone);
    toneState = toneBlock.stateOf (tone);

    comb.tune (resonanceFrequency);
    dryGain = 1.0f - resonanceMix;
    // A mix of 0 gives a wetGain of 0, which makes render skip the resonator.
    wetGain = comb.outputGain() * resonanceMix;
}

void CharacterFilter::render (const float* x, float* left, float* right, int n) noexcept
{
    if (wetGain != 0.0f)
        renderRun<true> (x, left, right, n);
    else
        renderRun<false> (x, left, right, n);
}

template <bool resonating>
void CharacterFilter::renderRun (const float* x, float* left, float* right, int n) noexcept
{
    // Without resonance the mix is the dry signal itself, and the resonator,
    // unheard for the whole note, is left alone.
    auto resonance = comb.cursor();
    Float4 state = toneState;
    const Float4 dry (dryGain), wet (wetGain);

    if constexpr (resonating)
        resonance.prefetchAhead();

    const auto toneAndOut = [&] (Float4 mixed, int k) {
        const Float4 y = toneBlock.process (mixed, state);
        (Float4::loadUnaligned (left + k) + y).storeUnaligned (left + k);
        if (right != nullptr)
            (Float4::loadUnaligned (right + k) + y).storeUnaligned (right + k);
    };

    int k = 0;
    if constexpr (resonating)
    {
        // Most of the time the comb's read and write run straight through
        // its line for the whole run.
        const int groups = resonance.straightGroups (n / 4);
        auto straight = resonance.straight();
        for (int g = 0; g < groups; ++g, k += 4)
        {
            const Float4 x4 = Float4::loadUnaligned (x + k);
            const Float4 b = resonance.bandPass->process (x4, resonance.bandPassState);
            toneAndOut (x4 * dry + straight.feed4 (b) * wet, k);
        }
        // Must come before the loop below, because process4 reads the cursor's writeIndex, which
        // the straight run did not advance.
        resonance.finishStraight (straight, groups);
    }

    // Handles the groups the straight run could not take, such as those meeting the line's end.
    for (; k + 4 <= n; k += 4)
    {
        Float4 mixed = Float4::loadUnaligned (x + k);
        if constexpr (resonating)
            mixed = mixed * dry + resonance.process4 (mixed) * wet;
        toneAndOut (mixed, k);
    }

    // The 1 to 3 leftover samples are zero-padded into four lanes, and count tells each
    // processPart how many lanes are real.
    if (const int count = n - k; count > 0)
    {
        alignas (16) float lanes[4] {};
        for (int j = 0; j < count; ++j)
            lanes[j] = x[k + j];
        Float4 mixed = Float4::load (lanes);
        if constexpr (resonating)
            mixed = mixed * dry + resonance.processPart (mixed, count) * wet;
        toneBlock.processPart (mixed, count, state).store (lanes);
        for (int j = 0; j < count; ++j)
        {
            left[k + j] += lanes[j];
            if (right != nullptr)
                right[k + j] += lanes[j];
        }
    }

    // The state goes back only here, and the comb's only when it ran.
    toneState = state;
    if constexpr (resonating)
        comb.store (resonance);
}
} // namespace lullora
