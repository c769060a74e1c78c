#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

namespace lullora
{
// One recording of the bank, held forwards and reversed, with the root note
// and the range of MIDI notes it serves.
class LulloSound : public juce::SynthesiserSound
{
public:
    // Samples past the end of the recording that read as zeros, so that
    // interpolation may always read one sample ahead.
    static constexpr int guardSamples = 4;
    // The reversed copy fades in over this many samples.
    static constexpr int reversedFadeInSamples = 120;

    LulloSound (const juce::String& name, juce::AudioFormatReader& source, const juce::BigInteger& midiNotes,
                int midiNoteForNormalPitch, double attackTimeSecs, double releaseTimeSecs, double maxSampleLengthSeconds);

    bool appliesToNote (int midiNoteNumber) override;
    bool appliesToChannel (int midiChannel) override;

    const juce::String& getName() const noexcept { return name; }
    const juce::AudioBuffer<float>* getAudioData() const noexcept { return data.get(); }
    const juce::AudioBuffer<float>* getReversedData() const noexcept { return reversedData.get(); }
    double getSourceSampleRate() const noexcept { return sourceSampleRate; }
    int getRootNote() const noexcept { return rootNote; }
    int getLength() const noexcept { return length; }
    int getReversedLength() const noexcept { return reversedLength; }
    double getLengthInSeconds() const noexcept { return lengthInSeconds; }

    struct EnvelopeParameters
    {
        float attack = 0.1f, decay = 0.1f, sustain = 1.0f, release = 0.1f;
    };
    const EnvelopeParameters& getEnvelope() const noexcept { return envelope; }

private:
    juce::String name;
    std::unique_ptr<juce::AudioBuffer<float>> data;
    std::unique_ptr<juce::AudioBuffer<float>> reversedData;
    double sourceSampleRate = 0.0;
    juce::BigInteger notes;
    int length = 0;
    int rootNote = 0;
    int reversedLength = 0;
    double lengthInSeconds = 0.0;
    EnvelopeParameters envelope;

    JUCE_LEAK_DETECTOR (LulloSound)
};
} // namespace lullora
