/*
 * Runs the reverb network and keeps its parts in step with the settings. prepare() sizes every
 * line for the rate, loads the current type and pushes the settings in. Each chunk of input starts
 * with startBlock(), which applies a type change, a pending pre-delay change and the equalisers'
 * type and bypass. Stereo chunks take the settled path when no ramp moves and no equaliser setting
 * is pending, otherwise the per-sample gliding path. Mono always runs per sample on the left-side
 * parts.
 */
#include "ReverbEngine.h"

#include "common/Assert.h"

#include "Inlining.h"
#include "ReverbSettledBlock.h"
#include "VectorMath.h"
#include "WideVectors.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

namespace lullora::reverb
{
namespace
{
// The settled block in the form every processor of the build runs.
struct BaselineForm
{
};

// Line lengths, in seconds of the engine rate.
constexpr double preDelaySeconds = 0.31;
constexpr double earlyReflectionSeconds = 0.08;
constexpr double diffuserSeconds = 0.1;
constexpr double combSeconds = 0.196;
constexpr double modulatedCombSeconds = 0.5;

// Settings before the preset arrives.
namespace initial
{
constexpr float preDelayMs = 0.01f;
constexpr float decaySeconds = 1.3f;
constexpr float dampingHz = 0.8f;
constexpr float diffusion = 1.0f;
constexpr float spread = 0.7f;
constexpr float modRateHz = 0.2f;
constexpr float modDepth = 0.25f;
constexpr float erLrMix = 0.5f;
constexpr int reverbType = 0;
constexpr int eqType = ReverbEqualiser::lowPass;
constexpr float eqFreqHz = 1000.0f;
constexpr float eqQ = 0.1f;
constexpr float eqGainDb = 1.0f;
} // namespace initial

// What a fresh ReverbEqualiser holds, so the first hand-over sees what differs.
namespace equaliserStart
{
constexpr int type = ReverbEqualiser::peak;
constexpr float freqHz = 1000.0f;
constexpr float q = 0.1f;
constexpr float gainDb = 0.0f;
} // namespace equaliserStart

LinearRamp makeRamp (float value) noexcept
{
    LinearRamp r;
    r.current = r.target = value;
    r.steps = ReverbEngine::rampSteps;
    return r;
}

// The value a ramp stands at: where it is while gliding, else its target.
float valueOf (const LinearRamp& r) noexcept { return r.isRamping() ? r.current : r.target; }

// Rounded up, so the line is never shorter than the time asks. Example: 0.5 s at 48000 Hz gives
// 24000 slots.
int slotsFor (double seconds, float rate) noexcept
{
    return static_cast<int> (std::ceil (seconds * static_cast<double> (rate)));
}

Float4 toFloat4 (const ReverbTypeTable::Lanes& l) noexcept { return Float4 (l[0], l[1], l[2], l[3]); }

// {a, a, b, b} from two broadcast vectors.
Float4 pairLanes (Float4 a, Float4 b) noexcept { return simde_mm_shuffle_ps (a.v, b.v, SIMDE_MM_SHUFFLE (0, 0, 0, 0)); }
} // namespace

ReverbEngine::ReverbEngine()
    : frame (static_cast<size_t> (frameCapacity)),
      preDelayMs (makeRamp (initial::preDelayMs)),
      decay (makeRamp (initial::decaySeconds)),
      damping (makeRamp (initial::dampingHz)),
      diffusion (makeRamp (initial::diffusion)),
      spread (makeRamp (initial::spread)),
      modRate (makeRamp (initial::modRateHz)),
      modDepth (makeRamp (initial::modDepth)),
      erLrMix (makeRamp (initial::erLrMix)),
      reverbType (initial::reverbType),
      preEqSettings (initialEqSettings()),
      postEqSettings (initialEqSettings())
{
}

// The wanted settings start from initial and the seen ones from a fresh equaliser. Type (lowPass
// against peak) and gain (1 dB against 0 dB) differ, so the first hand-overs send those two.
// Frequency and Q already match and are not sent.
ReverbEngine::EqSettings ReverbEngine::initialEqSettings() noexcept
{
    return { false,
             initial::eqType,
             initial::eqFreqHz,
             initial::eqQ,
             initial::eqGainDb,
             equaliserStart::type,
             equaliserStart::freqHz,
             equaliserStart::q,
             equaliserStart::gainDb };
}

// Clamped into 0..numReverbTypes-1. The network only switches at the next chunk start, when
// startBlock() finds it differs from lastType.
void ReverbEngine::setReverbType (int type) noexcept { reverbType = std::clamp (type, 0, numReverbTypes - 1); }

void ReverbEngine::prepare (float sampleRate)
{
    rate = sampleRate;

    // Tables are rescaled before any line is sized, because the comb line lengths below come from
    // the scaled delays.
    for (int t = 0; t < numReverbTypes; ++t)
        typeTables[static_cast<size_t> (t)] = reverbTypeDefinition (t).scaledTo (rate);

    preDelay.resize (slotsFor (preDelaySeconds, rate));
    // The delay is converted to samples: 10 ms at 48000 Hz is 480.
    preDelay.setDelayWithoutFade (preDelayMs.target / 1000.0f * rate);

    // A settled run stores its samples before its reflections read them, so
    // the lines hold a run more than the longest tap: otherwise the longest
    // taps would cut the runs to a few samples.
    erLeft.resize (slotsFor (earlyReflectionSeconds, rate) + settledRun);
    erRight.resize (slotsFor (earlyReflectionSeconds, rate) + settledRun);
    diffuser1.resize (slotsFor (diffuserSeconds, rate));

    // Each stage must hold the longest delay any type gives it.
    for (int k = 0; k < ReverbTypeTable::maxCombStages; ++k)
    {
        float longestLeft = 0.0f, longestRight = 0.0f;
        for (const auto& t : typeTables)
        {
            // A type with fewer stages has no say in this stage's length. Within a table, the
            // right channel's stage k sits combStages entries after the left one.
            if (k >= t.combStages)
                continue;
            const auto& left = t.combDelay[static_cast<size_t> (k)];
            const auto& right = t.combDelay[static_cast<size_t> (t.combStages + k)];
            longestLeft = std::max (longestLeft, *std::max_element (left.begin(), left.end()));
            longestRight = std::max (longestRight, *std::max_element (right.begin(), right.end()));
        }
        const int shortest = slotsFor (combSeconds, rate);
        auto& l = combsLeft[static_cast<size_t> (k)];
        auto& r = combsRight[static_cast<size_t> (k)];
        l.setRate (rate);
        r.setRate (rate);
        // Sized to floor + 1 slots so the longest fractional delay fits: 5000.7 gives 5001, unless
        // the combSeconds minimum is larger.
        l.resize (std::max (shortest, static_cast<int> (std::floor (longestLeft)) + 1));
        r.resize (std::max (shortest, static_cast<int> (std::floor (longestRight)) + 1));
    }
    for (ModulatedComb* m : { &modCombLeft, &modCombRight })
    {
        m->setRate (rate);
        m->resize (slotsFor (modulatedCombSeconds, rate));
    }

    // Depth at full setting first; refresh() below brings it to the setting.
    setModulationDepth (1.0f);
    setModulationRate (modRate.next());

    diffuser2.resize (slotsFor (diffuserSeconds, rate));
    diffuser2.configure (lateDiffuserSetting, rate);

    preEq.setRate (rate);
    postEq.setRate (rate);

    // lastType is synced first, so the next startBlock() does not select this type again and clear
    // the network just loaded.
    lastType = reverbType;
    selectType (reverbType);
    // Pushes decay, damping, modulation rate and depth, each ramp advanced by one step.
    refresh();
}

void ReverbEngine::selectType (int type) noexcept
{
    activeType = type;
    const ReverbTypeTable& t = typeTables[static_cast<size_t> (type)];

    erLeft.setTapCount (t.tapVectors);
    erRight.setTapCount (t.tapVectors);
    // Right taps take the table gains as they are. Left taps get only delays here; their gains
    // come from setLeftTapGains(), which depends on spread.
    for (int k = 0; k < t.tapVectors; ++k)
    {
        const Float4 d = toFloat4 (t.tapDelay[static_cast<size_t> (k)]);
        erLeft.setTapDelay (k, d);
        erRight.setTap (k, d, toFloat4 (t.tapGain[static_cast<size_t> (k)]));
    }
    // Uses the spread where its ramp stands, even mid-glide. Clearing the flag marks the left
    // gains as stereo ones.
    setLeftTapGains (valueOf (spread));
    leftTapsSetForMono = false;

    diffuser1.setDelay (toFloat4 (t.diffuserDelay));
    diffuser1.setCoefficients (toFloat4 (t.diffuserCoefficient));

    combStages = t.combStages;
    // Only the first combStages pairs are loaded here and run by the process paths.
    for (int k = 0; k < combStages; ++k)
    {
        combsLeft[static_cast<size_t> (k)].setDelay (toFloat4 (t.combDelay[static_cast<size_t> (k)]));
        combsRight[static_cast<size_t> (k)].setDelay (toFloat4 (t.combDelay[static_cast<size_t> (combStages + k)]));
    }
    lateGains = Float4 (t.lateGain) * DampedComb::laneSigns();
    for (ModulatedComb* m : { &modCombLeft, &modCombRight })
        m->setDelay (toFloat4 (t.modDelay));

    setCombDecay (valueOf (decay));

    // A type change is a hard cut: no old tail runs through the new network.
    erLeft.clear();
    erRight.clear();
    diffuser1.clear();
    diffuser2.clear();
    for (auto* combs : { &combsLeft, &combsRight })
        for (auto& c : *combs)
            c.clear();
    modCombLeft.clear();
    modCombRight.clear();

    // The pre-delay line is not cleared, so input it already holds still comes out. Both
    // equalisers drop their filter state and snap their ramps.
    for (ReverbEqualiser* eq : { &preEq, &postEq })
    {
        eq->clearState();
        eq->snapRamps();
    }
}

void ReverbEngine::refresh() noexcept
{
    preDelay.startDelayChange (preDelayMs.target / 1000.0f * rate);
    setCombDecay (decay.next());
    setCombDamping (damping.next());
    setModulationRate (modRate.next());
    setModulationDepth (modDepth.next());
}

void ReverbEngine::setLeftTapGains (float spreadAmount) noexcept
{
    // The left channel leans each tap by its spread tilt; at spread 0 every tap
    // sits 1 dB above the right channel's.
    const ReverbTypeTable& t = typeTables[static_cast<size_t> (activeType)];
    const Float4 s (spreadAmount);
    const Float4 unspread (1.0f - spreadAmount);
    for (int k = 0; k < t.tapVectors; ++k)
    {
        // Example: spread 0.5 with a tilt of -3 gives 0.5 - 1.5 = -1 dB, a factor of about 0.891.
        // Spread 0 gives +1 dB, about 1.122, on every tap.
        const Float4 dB = unspread + s * toFloat4 (t.tapSpread[static_cast<size_t> (k)]);
        erLeft.setTapGain (k, toFloat4 (t.tapGain[static_cast<size_t> (k)]) * vectorPow10 (dB / Float4 (20.0f)));
    }
}

// Every stage up to maxCombStages gets the decay, including stages the active type does not run.
void ReverbEngine::setCombDecay (float seconds) noexcept
{
    for (auto* combs : { &combsLeft, &combsRight })
        for (auto& c : *combs)
            c.setDecay (seconds);
    modCombLeft.setDecay (seconds);
    modCombRight.setDecay (seconds);
}

void ReverbEngine::setCombDamping (float hz) noexcept
{
    const DampingCoefficients k = DampedComb::dampingCoefficients (hz, rate);
    for (auto* combs : { &combsLeft, &combsRight })
        for (auto& c : *combs)
            c.setDampingCoefficients (k);
    modCombLeft.setDampingCoefficients (k);
    modCombRight.setDampingCoefficients (k);
}

void ReverbEngine::setModulationRate (float hz) noexcept
{
    modCombLeft.setModRate (hz);
    modCombRight.setModRate (hz);
}

void ReverbEngine::setModulationDepth (float amount) noexcept
{
    modCombLeft.setModDepth (amount);
    modCombRight.setModDepth (amount);
}

// Used only at chunk starts. The type is sent only when it differs from the last type sent. Bypass
// is compared with the equaliser's own state rather than a seen copy.
void ReverbEngine::handOverTypeAndBypass (ReverbEqualiser& eq, EqSettings& s) noexcept
{
    if (s.type != s.seenType)
    {
        s.seenType = s.type;
        eq.setType (s.type);
    }
    if (s.bypass != eq.isBypassed())
        eq.setBypassed (s.bypass);
}

// Called per sample on the gliding paths. Each value is sent only when it differs from its seen
// copy, which is then updated, so an unchanged setting costs one compare. A NaN never equals its
// copy, so it is sent on every call.
void ReverbEngine::handOverGlides (ReverbEqualiser& eq, EqSettings& s) noexcept
{
    if (s.freq != s.seenFreq)
    {
        s.seenFreq = s.freq;
        eq.setFrequency (s.freq);
    }
    if (s.q != s.seenQ)
    {
        s.seenQ = s.q;
        eq.setQ (s.q);
    }
    if (s.gainDb != s.seenGainDb)
    {
        s.seenGainDb = s.gainDb;
        eq.setGainDecibels (s.gainDb);
    }
}

void ReverbEngine::startBlock() noexcept
{
    if (reverbType != lastType)
    {
        lastType = reverbType;
        selectType (reverbType);
    }

    // A pre-delay change runs as a crossfade between two taps; the next one
    // waits until the running fade is over.
    if (preDelayMs.isRamping() && ! preDelay.isFading())
    {
        // The ramp is snapped, not glided: the delay jumps to the target through the tap
        // crossfade. A target set during a fade waits for a chunk start after that fade ends.
        preDelayMs.snap();
        preDelay.startDelayChange (preDelayMs.target / 1000.0f * rate);
    }

    // Type and bypass change only here. Frequency, Q and gain go over per sample in
    // handOverGlides().
    handOverTypeAndBypass (preEq, preEqSettings);
    handOverTypeAndBypass (postEq, postEqSettings);

    // Every type's delays and the deepest modulation fit the lines prepare()
    // made.
    LULLORA_ASSERT (modCombLeft.modulationFits() && modCombRight.modulationFits());
}

// A late setting is recomputed only while its ramp moves, so combs whose settings stand still are
// not reconfigured per sample.
void ReverbEngine::advanceLateRamps() noexcept
{
    if (decay.isRamping())
        setCombDecay (decay.next());
    if (damping.isRamping())
        setCombDamping (damping.next());
    if (modRate.isRamping())
        setModulationRate (modRate.next());
    if (modDepth.isRamping())
        setModulationDepth (modDepth.next());
}

void ReverbEngine::process (float* const* channels, int numChannels, int numSamples) noexcept
{
    if (numChannels <= 0 || numSamples <= 0)
        return;

    // rate stays 0 until prepare(); the negated test also catches NaN.
    if (! (rate > 0.0f))
    {
        // Not prepared: no lines exist yet.
        for (int c = 0; c < numChannels; ++c)
            std::fill (channels[c], channels[c] + numSamples, 0.0f);
        return;
    }

    // Only the first two channels are processed, and any further channels keep their input.
    // Example: 300000 stereo samples run as chunks of 131072, 131072 and 37856, each with its own
    // startBlock().
    const int channelsUsed = std::min (numChannels, 2);
    const int chunk = frameCapacity / channelsUsed;
    for (int start = 0; start < numSamples; start += chunk)
    {
        float* part[2] = { channels[0] + start, channelsUsed > 1 ? channels[1] + start : nullptr };
        processChunk (part, channelsUsed, std::min (chunk, numSamples - start));
    }
}

void ReverbEngine::processChunk (float* const* channels, int numChannels, int numSamples) noexcept
{
    startBlock();

    if (numChannels == 1)
        processMono (channels[0], numSamples);
    else
        processStereo (channels[0], channels[1], numSamples);
}

void ReverbEngine::fillFrame (float* const* channels, int numChannels, int numSamples) noexcept
{
    // Stores one broadcast vector per sample and channel, interleaved. In stereo, frame[2i] is
    // left sample i and frame[2i+1] is right sample i. numChannels × numSamples must fit
    // frameCapacity, which process() ensures through its chunk size.
    for (int i = 0; i < numSamples; ++i)
        for (int c = 0; c < numChannels; ++c)
            frame[static_cast<size_t> (i * numChannels + c)] = Float4 (channels[c][i]);
}

void ReverbEngine::processStereo (float* left, float* right, int numSamples) noexcept
{
    // After a mono chunk the left taps still hold spread-0 gains, so the stereo gains are restored
    // before any stereo sample runs.
    if (leftTapsSetForMono)
    {
        setLeftTapGains (valueOf (spread));
        leftTapsSetForMono = false;
    }

    // The settled path reads each run's input before it writes that run's
    // output, so it needs no copy of the input.
    if (isSettled())
    {
#if REVERB_WIDE_VECTORS
        if (WideVectors::inUse())
        {
            processStereoSettledWide (left, right, numSamples);
            return;
        }
#endif
        processStereoSettled (left, right, numSamples);
    }
    else
    {
        float* const channels[] = { left, right };
        fillFrame (channels, 2, numSamples);
        processStereoGliding (frame.data(), left, right, numSamples);
    }
}

bool ReverbEngine::eqSettingsHandedOver (const EqSettings& s) noexcept
{
    // Type and bypass are left out, because startBlock() hands them over before any sample runs.
    return s.freq == s.seenFreq && s.q == s.seenQ && s.gainDb == s.seenGainDb;
}

// Nothing glides: every setting stands at its target and both equalisers keep
// their coefficients, so nothing needs looking at per sample.
bool ReverbEngine::isSettled() const noexcept
{
    for (const LinearRamp* r : { &spread, &erLrMix, &diffusion, &decay, &damping, &modRate, &modDepth })
        if (r->isRamping())
            return false;
    return eqSettingsHandedOver (preEqSettings) && eqSettingsHandedOver (postEqSettings) && ! preEq.needsUpdate()
           && ! postEq.needsUpdate();
}

void ReverbEngine::processStereoGliding (const Float4* in, float* left, float* right, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        // isRamping() is read before next(), so the step that lands on the target still updates
        // the left tap gains.
        const bool spreadMoving = spread.isRamping();
        const float s = spread.next();
        if (spreadMoving)
            setLeftTapGains (s);
        const float m = erLrMix.next();
        const float delta = diffusion.next();
        advanceLateRamps();
        handOverGlides (preEq, preEqSettings);
        handOverGlides (postEq, postEqSettings);

        // Lanes become {L, L, R, R}. After the pre-delay and pre-equaliser, lane 0 carries left
        // and lane 2 carries right.
        const Float4 input = pairLanes (in[2 * i], in[2 * i + 1]);
        const Float4 e = preEq.process (preDelay.process (input));
        const float eL = e.lane0();
        const float eR = lane2 (e);

        const float earlyL = erLeft.process (eL);
        const float earlyR = erRight.process (eR);

        const Float4 a = diffuser1.processStereo (earlyL, earlyR);
        // Diffusion blends diffused and undiffused signal: at 0.25, lateInL is 0.25 × diffused +
        // 0.75 × eL.
        const float lateInL = delta * a.lane0() + (1.0f - delta) * eL;
        const float lateInR = delta * lane2 (a) + (1.0f - delta) * eR;

        // Each channel's late input is broadcast to four lanes. Every comb adds its lanes into one
        // sum, which lateSums() weighs with lateGains.
        const Float4 xL (lateInL), xR (lateInR);
        Float4 sumL = modCombLeft.process (xL);
        Float4 sumR = modCombRight.process (xR);
        for (int k = 0; k < combStages; ++k)
        {
            sumL += combsLeft[static_cast<size_t> (k)].process (xL);
            sumR += combsRight[static_cast<size_t> (k)].process (xR);
        }

        const Float4 b = diffuser2.processStereo (lateSums (sumL, sumR));
        const Float4 y = postEq.process (duplicateEvenLanes (b));
        storePair (outputPair (y, earlyL, earlyR, s, m), left + i, right + i);
    }
}

REVERB_INLINE_ALL_CALLS void ReverbEngine::processStereoSettled (float* left, float* right, int numSamples) noexcept
{
    settledBlock<BaselineForm> (left, right, numSamples);
}

void ReverbEngine::processMono (float* samples, int numSamples) noexcept
{
    // Mono has no width: the left taps sit where spread 0 puts them.
    setLeftTapGains (0.0f);
    // Set again on each mono chunk. The flag makes the next stereo chunk put the spread gains
    // back.
    leftTapsSetForMono = true;

    fillFrame (&samples, 1, numSamples);
    const Float4* in = frame.data();
    for (int i = 0; i < numSamples; ++i)
    {
        const float m = erLrMix.next();
        const float delta = diffusion.next();
        advanceLateRamps();
        handOverGlides (preEq, preEqSettings);
        handOverGlides (postEq, postEqSettings);

        // Mono uses only the left-side parts on a broadcast input and takes lane 0 of each vector
        // result.
        const float e = preEq.process (preDelay.process (in[i])).lane0();
        const float early = erLeft.process (e);
        const float a = diffuser1.processMono (early);
        const Float4 x (delta * a + (1.0f - delta) * e);

        Float4 sum = modCombLeft.process (x);
        for (int k = 0; k < combStages; ++k)
            sum += combsLeft[static_cast<size_t> (k)].process (x);

        const float b = diffuser2.processMono (lateSum (sum));
        const float y = postEq.process (Float4 (b)).lane0();
        // At m 0 the output is the early reflections alone, at 1 the late signal alone, and at 0.5
        // half of each.
        samples[i] = (1.0f - m) * early + m * y;
    }
}
} // namespace lullora::reverb
