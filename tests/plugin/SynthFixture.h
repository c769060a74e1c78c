#pragma once

// A prepared processor whose synthesiser is rendered on its own, without the
// room, reverb and output stages, in 512-sample blocks as a host would.

#include "engine/LulloAudioProcessor.h"
#include "engine/LulloVoice.h"

#include <utility>
#include <vector>

namespace lullora
{
struct SynthFixture
{
    explicit SynthFixture (double sampleRate = 44100.0) : rate (sampleRate) { processor.prepareToPlay (rate, blockSize); }

    void set (int parameterIndex, float normalised)
    {
        processor.parameter (parameterIndex).setValueNotifyingHost (normalised);
    }

    // Renders total samples; events are (sample position, message). Each block
    // gets only its own events, as from a host, with denormals flushed.
    juce::AudioBuffer<float> render (const std::vector<std::pair<int, juce::MidiMessage>>& events, int total,
                                     int channels = 1)
    {
        juce::ScopedNoDenormals noDenormals;
        processor.handOverToVoices();
        juce::AudioBuffer<float> out (channels, total);
        out.clear();
        for (int start = 0; start < total; start += blockSize)
        {
            const int n = std::min (blockSize, total - start);
            juce::MidiBuffer midi;
            for (const auto& [position, message] : events)
                if (position >= start && position < start + n)
                    midi.addEvent (message, position);
            processor.synthesiser.renderNextBlock (out, midi, start, n);
        }
        return out;
    }

    // Continues rendering silence-in (no events) and reports the voices' state.
    void renderMore (int samples)
    {
        juce::ScopedNoDenormals noDenormals;
        juce::AudioBuffer<float> scratch (1, blockSize);
        juce::MidiBuffer none;
        for (int done = 0; done < samples; done += blockSize)
        {
            scratch.clear();
            processor.synthesiser.renderNextBlock (scratch, none, 0, std::min (blockSize, samples - done));
        }
    }

    int activeVoices()
    {
        int count = 0;
        for (int i = 0; i < processor.synthesiser.getNumVoices(); ++i)
            count += processor.synthesiser.getVoice (i)->isVoiceActive() ? 1 : 0;
        return count;
    }

    LulloVoice* voicePlaying (int note)
    {
        for (int i = 0; i < processor.synthesiser.getNumVoices(); ++i)
            if (auto* v = dynamic_cast<LulloVoice*> (processor.synthesiser.getVoice (i)))
                if (v->getCurrentlyPlayingNote() == note)
                    return v;
        return nullptr;
    }

    static constexpr int blockSize = 512;
    double rate;
    LulloAudioProcessor processor;
};
} // namespace lullora
