#pragma once

// The plug-in's algorithmic reverb. It takes the room stage's output in place
// and returns the wet signal only:
//   pre-delay -> pre-EQ -> early reflections -> diffuser 1
//   -> blend with the direct signal (diffusion) -> damped and modulated combs
//   -> diffuser 2 -> post-EQ -> early/late mix -> stereo width.
//
// Settings arrive through one setter per reverb setting. Continuous ones glide
// over 256 samples; the reverb type, the equaliser types and bypasses and the
// pre-delay change at block starts. A type change clears the whole tail.
//
// prepare() allocates every line for the rate; process() never allocates.

#include "AlignedAllocator.h"
#include "AllpassDiffuser.h"
#include "DampedComb.h"
#include "Float4.h"
#include "ModulatedComb.h"
#include "PreDelayLine.h"
#include "ReverbEqualiser.h"
#include "ReverbTypeTable.h"
#include "TappedDelayLine.h"
#include "WideVectors.h"

#include "../LinearRamp.h"

#include <array>

namespace lullora::reverb
{
class ReverbEngine
{
public:
    // Four-lane input vectors held for one block: bounds channels x samples.
    static constexpr int frameCapacity = 262144;
    static constexpr int rampSteps = 256;

    ReverbEngine();

    // The engine rate (the processor passes min(rate, 96000)). Clears all
    // history and re-derives everything from the settings.
    void prepare (float sampleRate);
    float getRate() const noexcept { return rate; }

    // In place: channels hold the input and receive the wet signal. One
    // channel runs the mono engine, two the stereo one.
    void process (float* const* channels, int numChannels, int numSamples) noexcept;

    void setPreDelay (float ms) noexcept { preDelayMs.setTarget (ms); }

    void setPreEqBypass (bool bypassed) noexcept { preEqSettings.bypass = bypassed; }
    void setPreEqType (int type) noexcept { preEqSettings.type = type; }
    void setPreEqFreq (float hz) noexcept { preEqSettings.freq = hz; }
    void setPreEqQ (float q) noexcept { preEqSettings.q = q; }
    void setPreEqGain (float dB) noexcept { preEqSettings.gainDb = dB; }

    void setPostEqBypass (bool bypassed) noexcept { postEqSettings.bypass = bypassed; }
    void setPostEqType (int type) noexcept { postEqSettings.type = type; }
    void setPostEqFreq (float hz) noexcept { postEqSettings.freq = hz; }
    void setPostEqQ (float q) noexcept { postEqSettings.q = q; }
    void setPostEqGain (float dB) noexcept { postEqSettings.gainDb = dB; }

    void setDecay (float seconds) noexcept { decay.setTarget (seconds); }
    void setDamping (float hz) noexcept { damping.setTarget (hz); }
    void setDiffusion (float amount) noexcept { diffusion.setTarget (amount); }
    void setSpread (float amount) noexcept { spread.setTarget (amount); }
    void setModRate (float hz) noexcept { modRate.setTarget (hz); }
    void setModDepth (float amount) noexcept { modDepth.setTarget (amount); }
    void setReverbType (int type) noexcept;
    void setErLrMix (float amount) noexcept { erLrMix.setTarget (amount); }

    int getActiveType() const noexcept { return activeType; }
    const PreDelayLine& getPreDelayLine() const noexcept { return preDelay; }
    const DampedComb& getComb (int channel, int stage) const noexcept
    {
        return channel == 0 ? combsLeft[static_cast<size_t> (stage)] : combsRight[static_cast<size_t> (stage)];
    }

private:
    // One equaliser's settings and what the equaliser was last handed.
    struct EqSettings
    {
        bool bypass;
        int type;
        float freq, q, gainDb;
        int seenType;
        float seenFreq, seenQ, seenGainDb;
    };

    static EqSettings initialEqSettings() noexcept;
    static void handOverTypeAndBypass (ReverbEqualiser& eq, EqSettings& s) noexcept;
    static void handOverGlides (ReverbEqualiser& eq, EqSettings& s) noexcept;

    void selectType (int type) noexcept;
    void refresh() noexcept;
    void startBlock() noexcept;
    void processChunk (float* const* channels, int numChannels, int numSamples) noexcept;
    void processStereo (float* left, float* right, int numSamples) noexcept;
    void processStereoGliding (const Float4* in, float* left, float* right, int numSamples) noexcept;
    // settledBlock() compiled twice: for every processor the build targets,
    // and in its own file for AVX2 processors (called only where
    // WideVectors::inUse()), where the same operations in the same order take
    // the three-operand instruction forms. The early reflections choose their
    // own eight-lane form the same way.
    void processStereoSettled (float* left, float* right, int numSamples) noexcept;
    void processStereoSettledWide (float* left, float* right, int numSamples) noexcept;
    // Form: a type of the compiling file's own (see ReverbSettledBlock.h).
    template <typename Form>
    void settledBlock (float* left, float* right, int numSamples) noexcept;
    void fillFrame (float* const* channels, int numChannels, int numSamples) noexcept;
    bool isSettled() const noexcept;
    static bool eqSettingsHandedOver (const EqSettings& s) noexcept;
    void processMono (float* samples, int numSamples) noexcept;
    void advanceLateRamps() noexcept;

    float lateSum (Float4 laneSums) const noexcept { return (laneSums * lateGains).sum(); }

    // lateSum() of both channels at once: left in lane 0, right in lane 2,
    // each added up in the same order as lateSum().
    Float4 lateSums (Float4 left, Float4 right) const noexcept
    {
        const simde__m128 l = (left * lateGains).v, r = (right * lateGains).v;
        const simde__m128 pairs =
            simde_mm_add_ps (simde_mm_shuffle_ps (l, r, SIMDE_MM_SHUFFLE (2, 0, 2, 0)),
                             simde_mm_shuffle_ps (l, r, SIMDE_MM_SHUFFLE (3, 1, 3, 1))); // l0+l1 l2+l3 r0+r1 r2+r3
        return simde_mm_add_ps (pairs, simde_mm_shuffle_ps (pairs, pairs, SIMDE_MM_SHUFFLE (2, 3, 0, 1)));
    }
    void setLeftTapGains (float spreadAmount) noexcept;
    void setCombDecay (float seconds) noexcept;
    void setCombDamping (float hz) noexcept;
    void setModulationRate (float hz) noexcept;
    void setModulationDepth (float amount) noexcept;

    float rate = 0.0f;

    PreDelayLine preDelay;
    TappedDelayLine erLeft, erRight;
    AllpassDiffuser diffuser1, diffuser2;
    std::array<DampedComb, ReverbTypeTable::maxCombStages> combsLeft, combsRight;
    ModulatedComb modCombLeft { StereoSide::left };
    ModulatedComb modCombRight { StereoSide::right };
    ReverbEqualiser preEq, postEq;

    std::array<ReverbTypeTable, numReverbTypes> typeTables;
    int activeType = 0;
    int lastType = 0;
    int combStages = 0;
    // The late gain G with the lanes' alternating signs: one channel's late
    // value is the sum of its combs' lanes weighed with these.
    Float4 lateGains;
    bool leftTapsSetForMono = false;

    AlignedVector<Float4> frame;

    // Settings.
    LinearRamp preDelayMs, decay, damping, diffusion, spread, modRate, modDepth, erLrMix;
    int reverbType = 0;
    EqSettings preEqSettings, postEqSettings;
};
} // namespace lullora::reverb
