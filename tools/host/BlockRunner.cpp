#include "BlockRunner.h"

namespace lullora::host
{
BlockRunner::BlockRunner (juce::AudioPluginInstance& hosted, juce::int64 seed) : instance (hosted), random (seed) {}

void BlockRunner::prepare (double newRate, int maximumBlockSize)
{
    sampleRate = newRate;
    maxBlock = maximumBlockSize;
    instance.prepareToPlay (newRate, maximumBlockSize);
    buffer.setSize (instance.getTotalNumOutputChannels(), maximumBlockSize);
}

void BlockRunner::release() { instance.releaseResources(); }

void BlockRunner::process (int numSamples)
{
    noMidi.clear();
    process (numSamples, noMidi);
}

void BlockRunner::process (int numSamples, juce::MidiBuffer& midi)
{
    jassert (numSamples >= 0 && numSamples <= maxBlock);
    juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), numSamples);
    soil (block);
    instance.processBlock (block, midi);
    auto* bypass = instance.getBypassParameter();
    tally.inspect (block, midi, bypass != nullptr && bypass->getValue() >= 0.5f);
    midi.clear();
}

void BlockRunner::soil (juce::AudioBuffer<float>& block)
{
    const int kind = random.nextInt (8);
    if (kind < 4)
        return; // the previous block's output stays

    // Finite garbage only: the framework's LV2 adapter asserts on NaN in the
    // buffers it is given, and a huge value left behind fails the bound anyway.
    for (int c = 0; c < block.getNumChannels(); ++c)
    {
        float* samples = block.getWritePointer (c);
        for (int i = 0; i < block.getNumSamples(); ++i)
            samples[i] = random.nextFloat() * 2.0f - 1.0f;
        if (kind == 7 && block.getNumSamples() > 0)
            samples[random.nextInt (block.getNumSamples())] = 1.0e30f;
    }
}
} // namespace lullora::host
