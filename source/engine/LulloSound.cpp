/*
 * Loads one recording into memory both forwards and reversed, capped in length and extended by
 * guardSamples. It also answers which notes and channels the sound serves. A reader with no rate
 * or no samples leaves the sound empty.
 */
#include "engine/LulloSound.h"

namespace lullora
{
LulloSound::LulloSound (const juce::String& soundName, juce::AudioFormatReader& source, const juce::BigInteger& midiNotes,
                        int midiNoteForNormalPitch, double attackTimeSecs, double releaseTimeSecs,
                        double maxSampleLengthSeconds)
    : name (soundName), sourceSampleRate (source.sampleRate), notes (midiNotes), rootNote (midiNoteForNormalPitch)
{
    // A zero rate or an empty file leaves both buffers null and every length at 0.
    if (sourceSampleRate <= 0.0 || source.lengthInSamples <= 0)
        return;

    // Capped at maxSampleLengthSeconds: 600000 samples at 48 kHz with a 10 s cap keep 480000.
    length = (int) juce::jmin ((double) source.lengthInSamples, sourceSampleRate * maxSampleLengthSeconds);
    reversedLength = length;
    lengthInSeconds = length / sourceSampleRate;

    // At most two channels are kept.
    const int channels = (int) juce::jmin (2u, source.numChannels);
    data = std::make_unique<juce::AudioBuffer<float>> (channels, length + guardSamples);
    source.read (data.get(), 0, length + guardSamples, 0, true, true);

    reversedData = std::make_unique<juce::AudioBuffer<float>> (channels, reversedLength + guardSamples);
    for (int c = 0; c < channels; ++c)
    {
        reversedData->copyFrom (c, 0, *data, c, 0, length + guardSamples);
        // The reverse covers the guard samples too, so the reversed copy is the same size as the
        // forward one.
        reversedData->reverse (c, 0, reversedLength + guardSamples);
        // The reversed note ends in the pluck; entering it at a non-zero sample
        // would click, so its first samples rise from silence.
        reversedData->applyGainRamp (c, 0, reversedFadeInSamples, 0.0f, 1.0f);
    }

    // Only attack and release come from the caller; decay and sustain keep their defaults.
    envelope.attack = (float) attackTimeSecs;
    envelope.release = (float) releaseTimeSecs;
}

// Negative note numbers are refused before the note set is indexed.
bool LulloSound::appliesToNote (int midiNoteNumber) { return midiNoteNumber >= 0 && notes[midiNoteNumber]; }

// Every MIDI channel is served.
bool LulloSound::appliesToChannel (int) { return true; }
} // namespace lullora
