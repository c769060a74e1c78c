#pragma once

// What a voice does to its enveloped recording before it reaches the output:
// the Character resonance mixed in (when the note has any), then the tone
// low-pass, four samples at a time.

#include "engine/CombResonator.h"
#include "engine/FourSampleBiquad.h"
#include "engine/VoiceBiquad.h"

namespace lullora
{
class CharacterFilter
{
public:
    void prepare (float rate) { comb.prepare (rate); }

    // A new note: the tone filter's cutoff, the resonance frequency and how
    // much of the resonance is heard (0 leaves the resonator out). The tone
    // filter's state carries over from the previous note.
    void startNote (float toneCutoff, float rate, float resonanceFrequency, float resonanceMix) noexcept;

    // Filters n samples of x and adds the result to left, and to right unless
    // it is null.
    void render (const float* x, float* left, float* right, int n) noexcept;

    const CombResonator& resonator() const noexcept { return comb; }

private:
    template <bool resonating>
    void renderRun (const float* x, float* left, float* right, int n) noexcept;

    CombResonator comb;
    VoiceBiquad tone;
    FourSampleBiquad toneBlock;
    Float4 toneState;
    float dryGain = 1.0f;
    float wetGain = 0.0f;
};
} // namespace lullora
