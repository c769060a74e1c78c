#include "engine/LulloVoice.h"

#include "engine/LulloSound.h"
#include "engine/LulloSynth.h"
#include "engine/VibratoMath.h"

#include <algorithm>
#include <cmath>

namespace lullora
{
namespace
{
constexpr float eternalCutoff = 20000.0f;
constexpr float dullestCutoffDrop = 16200.0f; // Antique: 20000 - 16200 = 3800 Hz
constexpr double resonanceRatio = 1.342;      // resonance above the note's own frequency
constexpr float resonanceMixPerAmount = 0.5f;
constexpr float twoPi = VibratoMath::twoPi;
} // namespace

LulloVoice::LulloVoice (int index, LulloSynth& synthesiser) : voiceIndex (index), synth (synthesiser) {}

void LulloVoice::prepareForRate (double rate)
{
    voiceRate = (float) rate;
    character.prepare ((float) rate);
    synth.vibratoFadeIn.prepare (rate);
}

bool LulloVoice::canPlaySound (juce::SynthesiserSound* candidate)
{
    return dynamic_cast<LulloSound*> (candidate) != nullptr;
}

void LulloVoice::startNote (int midiNote, float velocity, juce::SynthesiserSound* synthSound, int)
{
    const auto* played = dynamic_cast<const LulloSound*> (synthSound);
    if (played == nullptr)
        return;
    sound = played;

    note.pitchRatio = std::pow (2.0, (midiNote - played->getRootNote()) / 12.0);
    const float height = midiNote < 32 ? 0.0f : midiNote > 95 ? 1.0f : std::clamp ((midiNote - 31) / 65.0f, 0.0f, 1.0f);

    note.characterAmount = characterAmount;
    note.characterDetune = characterDetune;
    note.eternal = eternalMode;
    note.damping = damping;
    note.gain = velocity;

    const auto& soundEnvelope = played->getEnvelope();
    VoiceEnvelope::Parameters shape { soundEnvelope.attack, soundEnvelope.decay, soundEnvelope.sustain,
                                      soundEnvelope.release };
    const float d = note.damping;
    env.ringOut = d < undampedThreshold;

    // Damping shortens the note: it decays to silence over at most the
    // recording's length, down to 0.1 s at full damping.
    if (! env.ringOut)
    {
        const double length = played->getLength() / played->getSourceSampleRate();
        const auto x = (float) ((1.0 - d) * length);
        shape.decay = (float) ((x - 0.1) * x / length + 0.1);
        shape.sustain = 0.0f;
        shape.release = 0.0f;
    }

    if (note.eternal)
    {
        // Enter the reversed recording so that about E seconds of it remain:
        // long swells for low notes, short ones for high notes and hard hits.
        const double q = note.pitchRatio * played->getSourceSampleRate() / voiceRate;
        const float e0 = 4.0f * (1.0f - height) + 0.7f;
        float e = (e0 - 0.8f * e0) * (1.0f - velocity) + 0.8f * e0;
        if (! env.ringOut)
        {
            const float y = (1.0f - d) * e;
            e = (y - 0.1f) * y / e + 0.1f;
        }
        const int start = std::max (0, (int) (played->getReversedLength() / q) - (int) (e * voiceRate));
        note.position = q * start;
        shape.attack = std::min (e, (1.0f - velocity) * 0.25f + 0.25f);
        shape.release = 0.01f;
        note.gain = (std::pow (1.0f - height, 1.5f) * 0.25f + 1.0f) * velocity;
    }
    else
    {
        note.position = 0.0;
    }

    env.setSampleRate (voiceRate);
    env.setParameters (shape);

    note.toneCutoff = note.eternal ? eternalCutoff : eternalCutoff - dullestCutoffDrop * std::sqrt (note.characterAmount);
    const float mix = note.eternal ? 0.0f : note.characterAmount * resonanceMixPerAmount;
    character.startNote (note.toneCutoff, voiceRate,
                         (float) (440.0 * std::pow (2.0, (midiNote - 69) / 12.0) * resonanceRatio), mix);

    vibratoPhase = 0.0f;
    fadeInIndex = 0;

    sourceIncrement = note.pitchRatio * played->getSourceSampleRate() / voiceRate;
    env.noteOn();
}

void LulloVoice::stopNote (float, bool allowTailOff)
{
    if (! allowTailOff)
    {
        clearCurrentNote();
        env.reset();
        sound = nullptr;
        return;
    }
    // A plucked tooth rings on: a note-off only matters to an undamped note,
    // and even then its release holds full level until the recording ends.
    if (env.isActive() && env.ringOut)
        env.noteOff();
}

void LulloVoice::pitchWheelMoved (int) {}
void LulloVoice::controllerMoved (int, int) {}

void LulloVoice::renderNextBlock (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples)
{
    if (sound == nullptr)
        return;

    const auto* data = note.eternal ? sound->getReversedData() : sound->getAudioData();
    const int end = note.eternal ? sound->getReversedLength() : sound->getLength();

    const auto rate = (float) (synth.modWheel * 3.3 + 1.5);
    const auto depth = (float) std::min (1.0, 4.0 * synth.modWheel);
    vibratoIncrement = rate * twoPi / voiceRate;

    if (note.position > end)
    {
        stopNote (0.0f, false);
        return;
    }

    float* left = outputBuffer.getWritePointer (0, startSample);
    float* right = outputBuffer.getNumChannels() > 1 ? outputBuffer.getWritePointer (1, startSample) : nullptr;
    const float* source = data->getReadPointer (0);

    const bool playing = depth > 0.0f ? renderSamples<true> (source, end, left, right, numSamples, depth)
                                      : renderSamples<false> (source, end, left, right, numSamples, depth);
    if (! playing)
        stopNote (0.0f, false);
}

namespace
{
// The recording read at four positions (two pairs of doubles) with linear
// interpolation, as four single reads would give it.
Float4 readFour (const float* source, simde__m128d firstTwo, simde__m128d lastTwo) noexcept
{
    const simde__m128i wholeFirst = simde_mm_cvttpd_epi32 (firstTwo);
    const simde__m128i wholeLast = simde_mm_cvttpd_epi32 (lastTwo);
    const Float4 t = simde_mm_movelh_ps (simde_mm_cvtpd_ps (simde_mm_sub_pd (firstTwo, simde_mm_cvtepi32_pd (wholeFirst))),
                                         simde_mm_cvtpd_ps (simde_mm_sub_pd (lastTwo, simde_mm_cvtepi32_pd (wholeLast))));
    alignas (16) int at[4];
    simde_mm_store_si128 (reinterpret_cast<simde__m128i*> (at), simde_mm_unpacklo_epi64 (wholeFirst, wholeLast));
    const Float4 here (source[at[0]], source[at[1]], source[at[2]], source[at[3]]);
    const Float4 next (source[at[0] + 1], source[at[1] + 1], source[at[2] + 1], source[at[3] + 1]);
    return (Float4 (1.0f) - t) * here + t * next;
}
} // namespace

// The vibrato's pitch steps for the next n samples, as e^(semitones ln2 / 12)
// without the note's detune (which the caller folds into the increment): the
// oscillator's phase and the fade-in index advance by n.
void LulloVoice::vibratoSteps (float* steps, int n, float depth, const VibratoMath::Rotation& turn) noexcept
{
    const float* fadeIn = synth.vibratoFadeIn.table();
    const int last = synth.vibratoFadeIn.length() - 1;
    const Float4 exponentScale (0.5f * depth * vibratoDepth * 0.0577622650466621f); // ln 2 / 12
    VibratoMath::VibratoLanes oscillator (vibratoPhase, vibratoIncrement);
    int fadeIndex = fadeInIndex;

    for (int k = 0; k < n; k += 4)
    {
        Float4 fades;
        if (fadeIndex + 3 <= last)
            fades = Float4::loadUnaligned (fadeIn + fadeIndex);
        else if (fadeIndex >= last && last >= 0)
            fades = Float4 (fadeIn[last]);
        else if (last >= 0)
            fades = Float4 (fadeIn[std::min (fadeIndex, last)], fadeIn[std::min (fadeIndex + 1, last)],
                            fadeIn[std::min (fadeIndex + 2, last)], fadeIn[std::min (fadeIndex + 3, last)]);
        fadeIndex += 4;

        const Float4 u = (oscillator.cosine + Float4 (1.0f)) * fades * exponentScale;
        VibratoMath::smallExponential (u).storeUnaligned (steps + k);
        oscillator.advance (turn);
    }

    advanceVibrato (n);
}

void LulloVoice::advanceVibrato (int samples) noexcept
{
    vibratoPhase += (float) samples * vibratoIncrement;
    if (vibratoPhase >= twoPi)
        vibratoPhase = VibratoMath::wrap (vibratoPhase);
    const int fadeLength = synth.vibratoFadeIn.length();
    if (fadeLength > 0)
        fadeInIndex = std::min (fadeInIndex + samples, fadeLength - 1);
}

template <bool withVibrato>
bool LulloVoice::renderSamples (const float* source, int end, float* left, float* right, int numSamples, float depth)
{
    // A run of samples at a time: the vibrato's pitch steps first, four lanes
    // at once, and the envelope's levels; then the recording is read, four
    // positions at a time until the group that reaches its end; then the
    // character filter takes the whole run four samples at a time. The
    // voice's running state lives in locals for the block.
    constexpr int run = 64;
    const double detuneRatio = std::exp2 (note.characterDetune / 12.0f);
    const double increment = detuneRatio * sourceIncrement;
    const float gain = note.gain;

    const VibratoMath::Rotation turn (vibratoIncrement);

    double position = note.position;
    VoiceEnvelope envelope = env;
    bool playing = true;

    alignas (16) float pitchSteps[run];
    alignas (16) float levels[run];
    alignas (16) float enveloped[run];

    for (int done = 0; done < numSamples && playing; done += run)
    {
        int n = std::min (run, numSamples - done);
        if constexpr (withVibrato)
            vibratoSteps (pitchSteps, n, depth, turn);
        else
            advanceVibrato (n);
        envelope.fill (levels, n);

        const auto read = [source, gain] (double at, float level) {
            const int i = (int) at;
            const auto t = (float) (at - i);
            return ((1.0f - t) * source[i] + t * source[i + 1]) * level * gain;
        };
        const auto stepAfter = [&pitchSteps, increment] (int k) {
            if constexpr (withVibrato)
                return pitchSteps[k] * increment;
            else
                return increment;
        };

        // Four samples at a time while the recording lasts: their positions
        // come from partial sums of the steps, so one addition per group, not
        // four, lies on the chain from one group to the next.
        int k = 0;
        for (; k + 4 <= n; k += 4)
        {
            const double step0 = stepAfter (k), toSecond = step0 + stepAfter (k + 1);
            const double toThird = toSecond + stepAfter (k + 2), toNext = toThird + stepAfter (k + 3);
            if (position + toNext > end)
                break;
            const Float4 samples = readFour (source, simde_mm_setr_pd (position, position + step0),
                                             simde_mm_setr_pd (position + toSecond, position + toThird));
            (samples * Float4::load (levels + k) * Float4 (gain)).store (enveloped + k);
            position += toNext;
        }

        // The rest one at a time, stopping where the recording ends.
        for (; k < n; ++k)
        {
            enveloped[k] = read (position, levels[k]);
            position += stepAfter (k);
            if (position > end)
            {
                playing = false;
                n = k + 1;
            }
        }

        character.render (enveloped, left + done, right != nullptr ? right + done : nullptr, n);
    }

    note.position = position;
    env = envelope;
    return playing;
}
} // namespace lullora
