#pragma once

#include "engine/LulloAudioProcessor.h"

#include <memory>
#include <vector>

namespace lullora
{
// The plug-in run as a host runs it: stereo, prepared for one block size,
// the longer room mixed in, Space up and the modulation wheel at full, with a
// number of different notes kept sounding: a note whose recording has played
// through is struck again in the next block.
class HostedProcessor
{
public:
    HostedProcessor (double rate, int blockSize, int busyVoices);

    // Plays blocks until the convolution has installed the room's response,
    // then for warmUpSeconds more. False when the response never arrived.
    bool prepareRoom (double warmUpSeconds);

    // Adds a note-on for every kept note no voice is playing.
    void strikeFinishedNotes();

    void processBlock() { processor->processBlock (buffer, midi); }

    int busyVoices() const;
    const juce::AudioBuffer<float>& output() const noexcept { return buffer; }

private:
    std::unique_ptr<LulloAudioProcessor> processor = std::make_unique<LulloAudioProcessor>();
    std::vector<int> keptNotes;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    double rate;
};
} // namespace lullora
