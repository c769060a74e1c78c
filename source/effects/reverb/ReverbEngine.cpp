#include "ReverbEngine.h"

#include "Inlining.h"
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
// Line lengths, in seconds of the engine rate.
constexpr double preDelaySeconds = 0.31;
constexpr double earlyReflectionSeconds = 0.08;
constexpr double diffuserSeconds = 0.1;
constexpr double combSeconds = 0.196;
constexpr double modulatedCombSeconds = 0.5;

// Settled blocks run each stage over this many samples before the next stage
// (a whole block of the usual sizes, so the per-run setup is paid once).
constexpr int settledRun = 256;

// Output mix: the wet gain, and the centre weight of the early reflections
// and of the width control.
constexpr float wetGain = 1.1f;
constexpr float centreWeight = 0.707f;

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

// The output pair from the post-equalised late pair y (left in lane 0, right
// in lane 2) and the early reflections, both channels at once:
//   wet = 1.1 (m late + (1 - m) 0.707 early) per channel,
//   out = s wet + (1 - s) 0.707 (wetL + wetR),
// in lanes 0 and 2, each lane computed in the same order as one channel alone.
Float4 outputPair (Float4 y, float earlyLeft, float earlyRight, float s, float m) noexcept
{
    const Float4 early = _mm_movelh_ps (_mm_set_ss (earlyLeft), _mm_set_ss (earlyRight));
    const Float4 wet = Float4 (wetGain) * (Float4 (m) * y + Float4 ((1.0f - m) * centreWeight) * early);
    const Float4 both = wet + Float4 (_mm_movehl_ps (wet.v, wet.v));
    const Float4 centre = Float4 ((1.0f - s) * centreWeight) * Float4 (_mm_shuffle_ps (both.v, both.v, 0));
    return Float4 (s) * wet + centre;
}

void storePair (Float4 pair, float* left, float* right) noexcept
{
    _mm_store_ss (left, pair.v);
    _mm_store_ss (right, _mm_movehl_ps (pair.v, pair.v));
}

int slotsFor (double seconds, float rate) noexcept
{
    return static_cast<int> (std::ceil (seconds * static_cast<double> (rate)));
}

Float4 toFloat4 (const ReverbTypeTable::Lanes& l) noexcept { return Float4 (l[0], l[1], l[2], l[3]); }

// Runs step (i, at) for i = 0 .. n - 1 in stretches in which no runner's line
// wraps; at counts from the start of the stretch.
template <typename Step, typename... Runners>
void inStretches (int n, Step&& step, Runners&... runners) noexcept
{
    for (int done = 0; done < n;)
    {
        int stretch = n - done;
        ((stretch = std::min (stretch, runners.room())), ...);
        (runners.begin(), ...);
        for (int at = 0; at < stretch; ++at)
            step (done + at, at);
        (runners.end (stretch), ...);
        done += stretch;
    }
}

// inStretches() for steps that have a faster form: each stretch runs
// step (std::true_type(), i, at) where fast (stretch) holds, else
// step (std::false_type(), i, at).
template <typename Fast, typename Step, typename... Runners>
void inStretchesChoosing (int n, Fast&& fast, Step&& step, Runners&... runners) noexcept
{
    for (int done = 0; done < n;)
    {
        int stretch = n - done;
        ((stretch = std::min (stretch, runners.room())), ...);
        (runners.begin(), ...);
        if (fast (stretch))
            for (int at = 0; at < stretch; ++at)
                step (std::true_type(), done + at, at);
        else
            for (int at = 0; at < stretch; ++at)
                step (std::false_type(), done + at, at);
        (runners.end (stretch), ...);
        done += stretch;
    }
}

// Adds stages first + k of the combs, in that order, to each sample's sum:
// sums[i] += comb (x[i]) stage by stage.
template <std::size_t... k>
void runCombs (std::array<DampedComb, ReverbTypeTable::maxCombStages>& combs,
               const float* x,
               Float4* sums,
               int n,
               std::index_sequence<k...>,
               int first = 0) noexcept
{
    std::array<DampedComb::Runner, sizeof...(k)> runners { combs[static_cast<size_t> (first) + k].runner()... };
    inStretches (
        n,
        [&] (int i, int at) {
            const Float4 in (x[i]);
            Float4 sum = sums[i];
            ((sum = sum + runners[k].process (at, in)), ...);
            sums[i] = sum;
        },
        runners[k]...);
    (combs[static_cast<size_t> (first) + k].keep (runners[k]), ...);
}

// {a, a, b, b} from two broadcast vectors.
Float4 pairLanes (Float4 a, Float4 b) noexcept { return _mm_shuffle_ps (a.v, b.v, _MM_SHUFFLE (0, 0, 0, 0)); }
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

void ReverbEngine::setReverbType (int type) noexcept
{
    reverbType = std::clamp (type, 0, numReverbTypes - 1);
}

void ReverbEngine::prepare (float sampleRate)
{
    rate = sampleRate;

    for (int t = 0; t < numReverbTypes; ++t)
        typeTables[static_cast<size_t> (t)] = reverbTypeDefinition (t).scaledTo (rate);

    preDelay.resize (slotsFor (preDelaySeconds, rate));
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

    lastType = reverbType;
    selectType (reverbType);
    refresh();
}

void ReverbEngine::selectType (int type) noexcept
{
    activeType = type;
    const ReverbTypeTable& t = typeTables[static_cast<size_t> (type)];

    erLeft.setTapCount (t.tapVectors);
    erRight.setTapCount (t.tapVectors);
    for (int k = 0; k < t.tapVectors; ++k)
    {
        const Float4 d = toFloat4 (t.tapDelay[static_cast<size_t> (k)]);
        erLeft.setTapDelay (k, d);
        erRight.setTap (k, d, toFloat4 (t.tapGain[static_cast<size_t> (k)]));
    }
    setLeftTapGains (valueOf (spread));
    leftTapsSetForMono = false;

    diffuser1.setDelay (toFloat4 (t.diffuserDelay));
    diffuser1.setCoefficients (toFloat4 (t.diffuserCoefficient));

    combStages = t.combStages;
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
        const Float4 dB = unspread + s * toFloat4 (t.tapSpread[static_cast<size_t> (k)]);
        erLeft.setTapGain (k, toFloat4 (t.tapGain[static_cast<size_t> (k)]) * vectorPow10 (dB / Float4 (20.0f)));
    }
}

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
        preDelayMs.snap();
        preDelay.startDelayChange (preDelayMs.target / 1000.0f * rate);
    }

    handOverTypeAndBypass (preEq, preEqSettings);
    handOverTypeAndBypass (postEq, postEqSettings);
}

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

    if (! (rate > 0.0f))
    {
        // Not prepared: no lines exist yet.
        for (int c = 0; c < numChannels; ++c)
            std::fill (channels[c], channels[c] + numSamples, 0.0f);
        return;
    }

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
    for (int i = 0; i < numSamples; ++i)
        for (int c = 0; c < numChannels; ++c)
            frame[static_cast<size_t> (i * numChannels + c)] = Float4 (channels[c][i]);
}

void ReverbEngine::processStereo (float* left, float* right, int numSamples) noexcept
{
    if (leftTapsSetForMono)
    {
        setLeftTapGains (valueOf (spread));
        leftTapsSetForMono = false;
    }

    // The settled path reads each run's input before it writes that run's
    // output, so it needs no copy of the input.
    if (isSettled())
    {
        if (WideVectors::inUse())
            processStereoSettledWide (left, right, numSamples);
        else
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
        const bool spreadMoving = spread.isRamping();
        const float s = spread.next();
        if (spreadMoving)
            setLeftTapGains (s);
        const float m = erLrMix.next();
        const float delta = diffusion.next();
        advanceLateRamps();
        handOverGlides (preEq, preEqSettings);
        handOverGlides (postEq, postEqSettings);

        const Float4 input = pairLanes (in[2 * i], in[2 * i + 1]);
        const Float4 e = preEq.process (preDelay.process (input));
        const float eL = e.lane0();
        const float eR = lane2 (e);

        const float earlyL = erLeft.process (eL);
        const float earlyR = erRight.process (eR);

        const Float4 a = diffuser1.processStereo (earlyL, earlyR);
        const float lateInL = delta * a.lane0() + (1.0f - delta) * eL;
        const float lateInR = delta * lane2 (a) + (1.0f - delta) * eR;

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
    settledBlock (left, right, numSamples);
}

REVERB_INLINE_ALL_CALLS REVERB_WIDE_TARGET void ReverbEngine::processStereoSettledWide (float* left,
                                                                                       float* right,
                                                                                       int numSamples) noexcept
{
    settledBlock (left, right, numSamples);
}

inline void ReverbEngine::settledBlock (float* left, float* right, int numSamples) noexcept
{
    // The same sums as the gliding path, in the same order, with the settings
    // read once. Each stage runs over a whole run of samples before the next
    // one starts, so its state stays in registers; the combs and the early
    // reflections only feed forward into the next stage, which allows it.
    const float s = spread.target;
    const float m = erLrMix.target;
    const float delta = diffusion.target;
    const Float4 blendDiffused (delta), blendDirect (1.0f - delta);

    constexpr int run = settledRun;
    alignas (16) float eL[run], eR[run], earlyL[run], earlyR[run], xL[run], xR[run];
    Float4 sumL[run], sumR[run];

    auto preFilter = preEq.runner();
    auto postFilter = postEq.runner();
    // A pre-delay fade runs on per sample; one that is not fading stays so
    // for the block.
    const bool preDelayFading = preDelay.isFading();
    auto preDelayLine = preDelay.runner();

    // The pre-delay and pre-EQ of a run: the input stage. The whole block
    // is compiled twice, for a fading and a steady pre-delay.
    const auto runBlock = [&] (auto fading) {
        const auto inputStep = [&] (const float* inLeft, const float* inRight, int i) {
            const Float4 input = _mm_shuffle_ps (_mm_set_ss (inLeft[i]), _mm_set_ss (inRight[i]), _MM_SHUFFLE (0, 0, 0, 0));
            Float4 delayed;
            if constexpr (decltype (fading)::value)
                delayed = preDelay.process (input);
            else
                delayed = preDelayLine.process (input);
            const Float4 e = preFilter.filter (delayed);
            eL[i] = e.lane0();
            eR[i] = lane2 (e);
        };

        // The input and output stages each wait on one filter's feedback per
        // sample. So the next run's input stage goes through the same loop as
        // this run's output stage, and the two waits overlap; only the first
        // run's input stage runs on its own.
        for (int i = 0, n = std::min (run, numSamples); i < n; ++i)
            inputStep (left, right, i);

        for (int start = 0; start < numSamples; start += run)
        {
            const int n = std::min (run, numSamples - start);
            const int nextStart = start + run;
            const int nextN = std::max (0, std::min (run, numSamples - nextStart));

            erLeft.processBlock (eL, earlyL, n);
            erRight.processBlock (eR, earlyR, n);

            {
                auto diffuser = diffuser1.runner();
                auto modLeft = modCombLeft.runner();
                auto modRight = modCombRight.runner();
                // While the right comb's LFOs mirror the left's, one LFO
                // computation serves both.
                // While they mirror, the LFOs' modulation for the whole run
                // comes first: it does not depend on the signal, and the
                // sample loop then no longer waits on the table look-ups.
                using Runner = ModulatedComb::Runner;
                Runner::TapOffsets offsets[run];
                const auto runMod = [&] (auto mirroring) {
                    constexpr bool mirrored = decltype (mirroring)::value;
                    if constexpr (mirrored)
                    {
                        if (modLeft.lfoInside (n))
                            for (int i = 0; i < n; ++i)
                                offsets[i] = Runner::TapOffsets (Runner::Modulation (modLeft.template nextModulation<true>()), i);
                        else
                            for (int i = 0; i < n; ++i)
                                offsets[i] = Runner::TapOffsets (Runner::Modulation (modLeft.template nextModulation<false>()), i);
                    }
                    inStretchesChoosing (
                        n,
                        [&] (int stretch) {
                            if constexpr (mirrored)
                                return modLeft.tapsInside() && modRight.tapsInside();
                            else
                                return modLeft.staysInside (stretch) && modRight.staysInside (stretch);
                        },
                        [&] (auto inside, int i, int at) {
                            constexpr bool fast = decltype (inside)::value;
                            const Float4 a = diffuser.processStereo (at, earlyL[i], earlyR[i]);
                            // Both channels' late inputs at once, in lanes 0 and 2.
                            const Float4 direct = _mm_movelh_ps (_mm_set_ss (eL[i]), _mm_set_ss (eR[i]));
                            const Float4 x = blendDiffused * a + blendDirect * direct;
                            _mm_store_ss (xL + i, x.v);
                            _mm_store_ss (xR + i, _mm_movehl_ps (x.v, x.v));
                            const Float4 inL = _mm_shuffle_ps (x.v, x.v, _MM_SHUFFLE (0, 0, 0, 0));
                            const Float4 inR = _mm_shuffle_ps (x.v, x.v, _MM_SHUFFLE (2, 2, 2, 2));
                            if constexpr (mirrored && fast)
                            {
                                sumL[i] = modLeft.template processAtOffsets<false> (i, at, inL, offsets[i]);
                                sumR[i] = modRight.template processAtOffsets<true> (i, at, inR, offsets[i]);
                            }
                            else if constexpr (mirrored)
                            {
                                const Runner::Modulation modulation = offsets[i].modulation (i);
                                sumL[i] = modLeft.template processSplit<false> (at, inL, modulation);
                                sumR[i] = modRight.template processSplit<false> (at, inR, modulation.mirrored());
                            }
                            else
                            {
                                sumL[i] = modLeft.template process<fast> (at, inL);
                                sumR[i] = modRight.template process<fast> (at, inR);
                            }
                        },
                        diffuser,
                        modLeft,
                        modRight);
                };
                if (modRight.mirrors (modLeft))
                {
                    runMod (std::true_type());
                    modRight.keepMirroring (modLeft);
                }
                else
                    runMod (std::false_type());
                diffuser1.keep (diffuser);
                modCombLeft.keep (modLeft);
                modCombRight.keep (modRight);
            }

            // Each channel's combs all share one loop: the channel's input
            // and sum are loaded once per sample, and the combs' feedback
            // paths overlap. The sum is still built stage by stage.
            switch (combStages)
            {
                case 5:
                    runCombs (combsLeft, xL, sumL, n, std::make_index_sequence<5>());
                    runCombs (combsRight, xR, sumR, n, std::make_index_sequence<5>());
                    break;
                case 4:
                    runCombs (combsLeft, xL, sumL, n, std::make_index_sequence<4>());
                    runCombs (combsRight, xR, sumR, n, std::make_index_sequence<4>());
                    break;
                default:
                    for (int k = 0; k < combStages; ++k)
                    {
                        runCombs (combsLeft, xL, sumL, n, std::index_sequence<0>(), k);
                        runCombs (combsRight, xR, sumR, n, std::index_sequence<0>(), k);
                    }
                    break;
            }

            auto diffuser = diffuser2.runner();
            inStretches (
                n,
                [&] (int i, int at) {
                    const Float4 b = diffuser.processStereo (at, lateSums (sumL[i], sumR[i]));
                    const Float4 y = postFilter.filter (duplicateEvenLanes (b));
                    storePair (outputPair (y, earlyL[i], earlyR[i], s, m), left + start + i, right + start + i);
                    if (i < nextN)
                        inputStep (left + nextStart, right + nextStart, i);
                },
                diffuser);
            diffuser2.keep (diffuser);
        }
    };
    if (preDelayFading)
        runBlock (std::true_type());
    else
    {
        runBlock (std::false_type());
        preDelay.keep (preDelayLine);
    }

    preEq.keep (preFilter);
    postEq.keep (postFilter);
}

void ReverbEngine::processMono (float* samples, int numSamples) noexcept
{
    // Mono has no width: the left taps sit where spread 0 puts them.
    setLeftTapGains (0.0f);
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

        const float e = preEq.process (preDelay.process (in[i])).lane0();
        const float early = erLeft.process (e);
        const float a = diffuser1.processMono (early);
        const Float4 x (delta * a + (1.0f - delta) * e);

        Float4 sum = modCombLeft.process (x);
        for (int k = 0; k < combStages; ++k)
            sum += combsLeft[static_cast<size_t> (k)].process (x);

        const float b = diffuser2.processMono (lateSum (sum));
        const float y = postEq.process (Float4 (b)).lane0();
        samples[i] = (1.0f - m) * early + m * y;
    }
}
} // namespace lullora::reverb
