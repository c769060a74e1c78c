#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace lullora::host
{
// What every block the instrument hands back must satisfy: every sample
// finite, none denormal, none beyond outputBound; and no MIDI, since the
// instrument produces none (unless bypassed). A tally inspects the blocks of one case and keeps
// the first fault it saw.
class OutputTally
{
public:
    // The largest sample magnitude a healthy instrument can produce, from its
    // gain staging (the derivation is beside the definition).
    static const float outputBound;

    // A bypassed plug-in may pass its MIDI through, as the framework's bypass does.
    void inspect (const juce::AudioBuffer<float>& block, const juce::MidiBuffer& midiOut, bool bypassed);

    bool clean() const noexcept { return fault.isEmpty(); }
    const juce::String& firstFault() const noexcept { return fault; }
    // The largest magnitude since the case began, and in the whole run.
    float peak() const noexcept { return casePeak; }
    float overallPeak() const noexcept { return largest; }
    int blocks() const noexcept { return blockCount; }

    // The largest magnitude any tally of this process has seen.
    static float largestEver() noexcept;

    // Takes over what another tally saw (the tally of a second audio thread).
    void merge (const OutputTally& other);
    // Starts a new case; the overall peak is kept.
    void restart();

private:
    juce::String fault;
    float casePeak = 0.0f;
    float largest = 0.0f;
    int blockCount = 0;
};
} // namespace lullora::host
