// Cost of one busy voice per output sample: the plug-in's LulloVoice with the
// modulation wheel at full (so the vibrato runs) next to the framework's plain
// SamplerVoice playing the same recording at the same rate. All 66 voices
// sound at once, as in the busiest case the plug-in allows.

#include "BenchmarkPlan.h"
#include "BusyVoices.h"
#include "engine/LulloAudioProcessor.h"
#include "engine/LulloSound.h"
#include "engine/SampleInfos.h"
#include "resources/EmbeddedResources.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace lullora
{
using namespace BenchmarkPlan;

namespace
{
// Both the plug-in voices and the framework's voices run this many at once, so their
// per-voice-sample figures compare directly.
constexpr int voiceCount = LulloAudioProcessor::numVoices;

// Renders one block from every busy voice per iteration into a buffer made once before the loop,
// so neither allocation nor the one call to spreadOverRecording is timed.
void renderBusyVoices (benchmark::State& state, BusyVoices& voices)
{
    juce::AudioBuffer<float> buffer (2, voiceBlockSize);
    voices.spreadOverRecording (voiceBlockSize);

    for (auto _ : state)
    {
        // Flushes denormal floats for the block, so tiny decaying values cannot slow some
        // iterations and skew the timing.
        juce::ScopedNoDenormals noDenormals;
        voices.renderBlock (buffer);
        // DoNotOptimize and ClobberMemory keep the compiler from treating the rendered samples as
        // unused and dropping the rendering.
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        benchmark::ClobberMemory();
    }

    state.counters["voices"] = voiceCount;
    // Each iteration counts voiceCount times the block size in voice-samples; the rate flag
    // divides their total by the elapsed time, and kInvert turns that into seconds per
    // voice-sample. For example, 66 voices at 256 samples is 16896 voice-samples, so 1 ms per
    // block gives about 59 ns each.
    state.counters["per_voice_sample"] = benchmark::Counter ((double) voiceCount * voiceBlockSize,
                                                             benchmark::Counter::kIsIterationInvariantRate
                                                                 | benchmark::Counter::kInvert);
}

// Builds a whole plug-in processor, so the voices render with the processor's own setup and with
// the chosen character.
void lulloVoices (benchmark::State& state, int character)
{
    auto processor = std::make_unique<LulloAudioProcessor>();
    processor->prepareToPlay (voiceRate, voiceBlockSize);
    auto& characterParameter = processor->parameter (PluginParameter::character);
    // The parameter takes a normalised value, so the choice index is mapped into 0..1 first.
    characterParameter.setValueNotifyingHost (characterParameter.convertTo0to1 ((float) character));
    processor->handOverToVoices();
    processor->synthesiser.modWheel = 1.0;

    // Takes the first LulloSound that covers the benchmark note; the loop stops as soon as one is
    // found.
    LulloSound* sound = nullptr;
    for (int i = 0; i < processor->synthesiser.getNumSounds() && sound == nullptr; ++i)
        if (auto* candidate = dynamic_cast<LulloSound*> (processor->synthesiser.getSound (i).get()))
            if (candidate->appliesToNote (voiceNote))
                sound = candidate;
    // Without a matching sound there is nothing to play, so the run is reported as an error
    // instead of timing silence.
    if (sound == nullptr)
    {
        state.SkipWithError ("no recording serves the benchmark note");
        return;
    }

    VoiceStarter starter;
    std::vector<juce::SynthesiserVoice*> voices;
    for (int i = 0; i < processor->synthesiser.getNumVoices(); ++i)
        voices.push_back (processor->synthesiser.getVoice (i));

    // The recording's length in samples at the benchmark rate. For example, 441000 source samples
    // at 44100 Hz is 10 s, which is 480000 samples at 48000 Hz.
    BusyVoices busy (starter, voices, sound, sound->getLength() / sound->getSourceSampleRate() * voiceRate);
    renderBusyVoices (state, busy);
}

// Plays the same embedded recording through the framework's SamplerSound and SamplerVoice, as the
// baseline for the plug-in's voices.
void samplerVoices (benchmark::State& state)
{
    const SampleInfo* info = nullptr;
    // Every row is checked, so when several rows cover the note, the last one wins.
    for (const auto& row : sampleInfos)
        if (row.lowestNote <= voiceNote && voiceNote <= row.highestNote)
            info = &row;
    const auto resource = getNamedResource (info != nullptr ? info->resourceName : "");
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader;
    if (resource.exists())
        reader.reset (wav.createReaderFor (new juce::MemoryInputStream (resource.data, resource.size, false), true));
    if (reader == nullptr || reader->sampleRate <= 0.0)
    {
        state.SkipWithError ("the benchmark recording is not compiled in");
        return;
    }

    // Made as the sample bank makes its sounds: no attack, released over the
    // whole recording, which a note never reaches here.
    const double seconds = (double) reader->lengthInSamples / reader->sampleRate;
    juce::BigInteger notes;
    // The note range is inclusive: for example, rows 40..47 set 8 bits starting at bit 40.
    notes.setRange (info->lowestNote, info->highestNote - info->lowestNote + 1, true);
    VoiceStarter starter;
    auto* sound = new juce::SamplerSound (info->resourceName, *reader, notes, info->rootNote, 0.0, seconds, seconds);
    starter.addSound (sound);
    std::vector<juce::SynthesiserVoice*> voices;
    for (int i = 0; i < voiceCount; ++i)
        voices.push_back (starter.addVoice (new juce::SamplerVoice()));
    starter.setCurrentPlaybackSampleRate (voiceRate);

    BusyVoices busy (starter, voices, sound, seconds * voiceRate);
    renderBusyVoices (state, busy);
}
} // namespace

// All three benchmarks get the same iteration count, worked out from the same audio duration, rate
// and block size, so each one renders the same length of sound.
void BenchmarkPlan::registerVoiceBenchmarks()
{
    const auto iterations = iterationsFor (voiceAudioSeconds, voiceRate, voiceBlockSize);
    planned (benchmark::RegisterBenchmark (lulloVoiceName ("Modern").c_str(), lulloVoices, (int) CharacterChoice::modern),
             iterations);
    planned (benchmark::RegisterBenchmark (lulloVoiceName ("Antique").c_str(), lulloVoices, (int) CharacterChoice::antique),
             iterations);
    planned (benchmark::RegisterBenchmark (samplerVoiceName().c_str(), samplerVoices), iterations);
}
} // namespace lullora
