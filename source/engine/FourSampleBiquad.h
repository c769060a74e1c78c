#pragma once

// A voice's second-order section run four samples at a time. The four outputs
// and the state after them are linear in the four inputs and the state before
// them, so they come from a handful of vector products instead of a chain of
// twelve serial steps. The products are worked out in double precision from
// the section's own coefficients.
//
// The state is carried in the section's modal coordinates, where four steps
// are a scaled rotation: rounding those products to single precision then
// moves the poles by no more than the rounding itself, even for the narrow
// low band-passes at high rates whose poles sit close together near 1 (in the
// section's own coordinates the same rounding would shift them hundreds of
// times further). The section's own state words are met only when a note
// hands its tone filter's state to the next one.

#include "effects/reverb/Float4.h"
#include "engine/VoiceBiquad.h"

namespace lullora
{
class FourSampleBiquad
{
public:
    FourSampleBiquad() noexcept { design (VoiceBiquad {}); }

    void design (const VoiceBiquad& section) noexcept;

    // The section's state words as this form carries them, and back.
    Float4 stateOf (const VoiceBiquad& section) const noexcept;
    void copyStateTo (Float4 state, VoiceBiquad& section) const noexcept;

    // The next four outputs.
    Float4 process (Float4 x, Float4& state) const noexcept { return run (x, state, advance[3]); }

    // The next count (1 to 3) outputs, in the first lanes; the other lanes
    // of x are ignored and those of the result are 0.
    Float4 processPart (Float4 x, int count, Float4& state) const noexcept
    {
        const Float4 keep = firstLanes (count);
        return simde_mm_and_ps (keep.v, run (simde_mm_and_ps (keep.v, x.v), state, advance[count - 1]).v);
    }

    // Lanes 0 .. count - 1 all ones, the others 0.
    static Float4 firstLanes (int count) noexcept
    {
        const simde__m128i index = simde_mm_setr_epi32 (0, 1, 2, 3);
        return simde_mm_castsi128_ps (simde_mm_cmplt_epi32 (index, simde_mm_set1_epi32 (count)));
    }

private:
    // What the state becomes after some number of samples.
    struct Advance
    {
        Float4 fromInput[4];
        Float4 fromW1, fromW2;
    };

    Float4 run (Float4 x, Float4& state, const Advance& next) const noexcept
    {
        const Float4 x0 = simde_mm_shuffle_ps (x.v, x.v, SIMDE_MM_SHUFFLE (0, 0, 0, 0));
        const Float4 x1 = simde_mm_shuffle_ps (x.v, x.v, SIMDE_MM_SHUFFLE (1, 1, 1, 1));
        const Float4 x2 = simde_mm_shuffle_ps (x.v, x.v, SIMDE_MM_SHUFFLE (2, 2, 2, 2));
        const Float4 x3 = simde_mm_shuffle_ps (x.v, x.v, SIMDE_MM_SHUFFLE (3, 3, 3, 3));
        const Float4 w1 = simde_mm_shuffle_ps (state.v, state.v, SIMDE_MM_SHUFFLE (0, 0, 0, 0));
        const Float4 w2 = simde_mm_shuffle_ps (state.v, state.v, SIMDE_MM_SHUFFLE (1, 1, 1, 1));

        // The input terms do not wait for the state, so only the last two
        // products and sums lie on the chain from one group to the next.
        const Float4 fromInput = (outputFromInput[0] * x0 + outputFromInput[1] * x1)
                                 + (outputFromInput[2] * x2 + outputFromInput[3] * x3);
        const Float4 nextFromInput = (next.fromInput[0] * x0 + next.fromInput[1] * x1)
                                     + (next.fromInput[2] * x2 + next.fromInput[3] * x3);
        state = nextFromInput + (next.fromW1 * w1 + next.fromW2 * w2);
        return fromInput + (outputFromW1 * w1 + outputFromW2 * w2);
    }

    // Outputs y0..y3 from each input and each modal state word.
    Float4 outputFromInput[4];
    Float4 outputFromW1, outputFromW2;
    // The modal state after 1, 2, 3 and 4 samples, in lanes 0 and 1.
    Advance advance[4];
    // Section state s = toSection w; w = toModal s.
    double toSection[2][2] {};
    double toModal[2][2] {};
};
} // namespace lullora
