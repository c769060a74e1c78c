#include "engine/LulloVoice.h"

#include "effects/reverb/VectorMath.h"
#include "engine/LulloSound.h"
#include "engine/LulloSynth.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float eternalCutoff = 20000.0f;
constexpr float dullestCutoffDrop = 16200.0f; // Antique: 20000 - 16200 = 3800 Hz
constexpr double resonanceRatio = 1.342;      // resonance above the note's own frequency
constexpr float resonanceMixPerAmount = 0.5f;
constexpr float twoPi = 6.28318530717958647692f;
} // namespace

LulloVoice::LulloVoice (int index, LulloSynth& synthesiser)
    : voiceIndex (index), synth (synthesiser)
{
}

void LulloVoice::prepareForRate (double rate)
{
    voiceRate = (float) rate;
    comb.prepare ((float) rate);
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
    const float height = midiNote < 32 ? 0.0f : midiNote > 95 ? 1.0f
                                                              : std::clamp ((midiNote - 31) / 65.0f, 0.0f, 1.0f);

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
    tone.setButterworthLowPass (note.toneCutoff, voiceRate);

    vibratoPhase = 0.0f;
    fadeInIndex = 0;

    comb.tune ((float) (440.0 * std::pow (2.0, (midiNote - 69) / 12.0) * resonanceRatio));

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
    const float mix = note.eternal ? 0.0f : note.characterAmount * resonanceMixPerAmount;

    if (note.position > end)
    {
        stopNote (0.0f, false);
        return;
    }

    float* left = outputBuffer.getWritePointer (0, startSample);
    float* right = outputBuffer.getNumChannels() > 1 ? outputBuffer.getWritePointer (1, startSample) : nullptr;
    const float* source = data->getReadPointer (0);

    const bool playing = depth > 0.0f ? renderSamples<true> (source, end, left, right, numSamples, depth, mix)
                                      : renderSamples<false> (source, end, left, right, numSamples, depth, mix);
    if (! playing)
        stopNote (0.0f, false);
}

template <bool withVibrato>
bool LulloVoice::renderSamples (const float* source, int end, float* left, float* right, int numSamples,
                                float depth, float mix)
{
    // The vibrato's pitch steps are worked out for a short run of samples at a
    // time, four lanes at once; the sample loop then only reads them. The
    // voice's running state lives in locals for the block.
    constexpr int run = 32;
    const float* fadeIn = synth.vibratoFadeIn.table();
    const int fadeLength = synth.vibratoFadeIn.length();
    const float dryGain = 1.0f - mix;
    const float wetGain = comb.outputGain() * mix;
    const Float4 vibratoScale (0.5f * depth * vibratoDepth);
    const Float4 detune (note.characterDetune);
    const Float4 semitonesToExponent (0.0577622650466621f); // ln 2 / 12
    const double steadyIncrement = std::exp2 (note.characterDetune / 12.0f) * sourceIncrement;
    const float gain = note.gain;

    double position = note.position;
    VoiceEnvelope envelope = env;
    VoiceBiquad toneFilter = tone;
    auto resonance = comb.cursor();
    float phase = vibratoPhase;
    int fadeIndex = fadeInIndex;
    bool playing = true;

    alignas (16) float phases[run];
    alignas (16) float fades[run];
    alignas (16) float pitchSteps[run];

    for (int done = 0; done < numSamples && playing; done += run)
    {
        const int n = std::min (run, numSamples - done);
        for (int k = 0; k < n; ++k)
        {
            phases[k] = phase;
            phase += vibratoIncrement;
            while (phase >= twoPi)
                phase -= twoPi;
            fades[k] = fadeLength > 0 ? fadeIn[fadeIndex] : 0.0f;
            if (fadeIndex < fadeLength - 1)
                ++fadeIndex;
        }

        if constexpr (withVibrato)
        {
            for (int k = n; k < ((n + 3) & ~3); ++k)
                phases[k] = fades[k] = 0.0f;
            for (int k = 0; k < n; k += 4)
            {
                const Float4 v = vectorCos (Float4::load (phases + k));
                const Float4 semitones = (v + Float4 (1.0f)) * Float4::load (fades + k) * vibratoScale + detune;
                vectorExp (semitones * semitonesToExponent).store (pitchSteps + k);
            }
        }

        float* out = left + done;
        float* outRight = right != nullptr ? right + done : nullptr;
        for (int k = 0; k < n; ++k)
        {
            const int i = (int) position;
            const auto t = (float) (position - i);
            const float s = (1.0f - t) * source[i] + t * source[i + 1];

            const float x = s * envelope.nextSample() * gain;
            const float r = resonance.process (x);
            const float y = toneFilter.process (x * dryGain + r * wetGain);
            out[k] += y;
            if (outRight != nullptr)
                outRight[k] += y;

            if constexpr (withVibrato)
                position += pitchSteps[k] * sourceIncrement;
            else
                position += steadyIncrement;

            if (position > end)
            {
                playing = false;
                break;
            }
        }
    }

    note.position = position;
    env = envelope;
    tone = toneFilter;
    comb.store (resonance);
    vibratoPhase = phase;
    fadeInIndex = fadeIndex;
    return playing;
}
