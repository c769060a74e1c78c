#pragma once

#include "OutputChecks.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace lullora::host
{
// Plays the host's audio callback for one instance: prepares it as a host
// does when the rate or buffer size changes (never releasing first), hands it
// a dirty buffer of any length up to the prepared maximum, and inspects every
// block that comes back.
class BlockRunner
{
public:
    BlockRunner (juce::AudioPluginInstance& instance, juce::int64 seed);

    void prepare (double rate, int maximumBlockSize);
    void release();

    // One block of numSamples (0 to the prepared maximum) with the block's MIDI.
    void process (int numSamples, juce::MidiBuffer& midi);
    // One block without MIDI.
    void process (int numSamples);

    int maximumBlockSize() const noexcept { return maxBlock; }
    double rate() const noexcept { return sampleRate; }
    int channels() const noexcept { return buffer.getNumChannels(); }

    OutputTally tally;

private:
    // What a host leaves in a buffer: the last block, noise, now and then
    // garbage. The instrument has no input and must overwrite all of it.
    void soil (juce::AudioBuffer<float>& block);

    juce::AudioPluginInstance& instance;
    juce::Random random;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer noMidi;
    double sampleRate = 0.0;
    int maxBlock = 0;
};
} // namespace lullora::host
