#pragma once

#include "engine/CharacterFilter.h"
#include "engine/VibratoMath.h"
#include "engine/VoiceEnvelope.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace lullora
{
class LulloSynth;
class LulloSound;

// Plays one note of the bank: the recording transposed with linear
// interpolation, under the Damping envelope, through the Character resonator
// and tone filter, with the modulation wheel's upward vibrato. Renders mono and
// adds the same samples to the first two channels.
class LulloVoice : public juce::SynthesiserVoice
{
public:
    static constexpr float vibratoDepth = 0.5f; // semitones at full modulation
    static constexpr float undampedThreshold = 0.00001f;

    LulloVoice (int voiceIndex, LulloSynth& synthesiser);

    void prepareForRate (double rate);

    bool canPlaySound (juce::SynthesiserSound* sound) override;
    void startNote (int midiNoteNumber, float velocity, juce::SynthesiserSound* sound,
                    int currentPitchWheelPosition) override;
    void stopNote (float velocity, bool allowTailOff) override;
    void pitchWheelMoved (int newPitchWheelValue) override;
    void controllerMoved (int controllerNumber, int newControllerValue) override;
    void renderNextBlock (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples) override;
    using juce::SynthesiserVoice::renderNextBlock;

    // Written by the block processing before every block; a note takes the
    // values current when it starts.
    float characterAmount = 0.0f;
    float characterDetune = 0.0f;
    bool eternalMode = false;
    float damping = 0.0f;

    // What the sounding note started with, for inspection.
    struct NoteSettings
    {
        float characterAmount = 0.0f;
        float characterDetune = 0.0f;
        bool eternal = false;
        float damping = 0.0f;
        double pitchRatio = 1.0;
        double position = 0.0;
        float gain = 0.0f;
        float toneCutoff = 20000.0f;
    };
    const NoteSettings& noteSettings() const noexcept { return note; }
    const VoiceEnvelope& envelope() const noexcept { return env; }
    const CombResonator& resonator() const noexcept { return character.resonator(); }
    int index() const noexcept { return voiceIndex; }

private:
    template <bool withVibrato>
    bool renderSamples (const float* source, int end, float* left, float* right, int numSamples, float depth);
    void vibratoSteps (float* steps, int n, float depth, const VibratoMath::Rotation& turn) noexcept;
    void advanceVibrato (int samples) noexcept;

    const int voiceIndex;
    LulloSynth& synth;
    const LulloSound* sound = nullptr;

    NoteSettings note;
    VoiceEnvelope env;
    CharacterFilter character;
    float voiceRate = 44100.0f;
    double sourceIncrement = 1.0; // pitchRatio x source rate / voice rate

    float vibratoPhase = 0.0f;
    float vibratoIncrement = 0.0f;
    int fadeInIndex = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LulloVoice)
};
} // namespace lullora
