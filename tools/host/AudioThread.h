#pragma once

#include "BlockRunner.h"
#include "RandomMidi.h"

#include <atomic>
#include <thread>

namespace lullora::host
{
// A host's audio thread: plays blocks with random MIDI through a prepared
// runner at about twice real time, until stopped. The runner and its tally
// belong to this thread while it runs.
class AudioThread
{
public:
    AudioThread (BlockRunner& runner, juce::int64 seed);
    ~AudioThread();

    void start();
    void stop();

    int blocks() const noexcept { return blockCount.load(); }

private:
    void run();

    BlockRunner& runner;
    juce::Random random;
    RandomMidi midiSource { random };
    std::thread thread;
    std::atomic<bool> running { false };
    std::atomic<int> blockCount { 0 };
};
} // namespace lullora::host
