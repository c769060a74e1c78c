// The plug-in's reverb with its embedded preset next to the framework's
// comb-and-allpass reverb, both stereo on the same noise, per stereo sample.

#include "BenchmarkPlan.h"
#include "NoiseSignal.h"
#include "effects/reverb/ReverbEngine.h"
#include "effects/reverb/WideVectors.h"
#include "engine/ReverbPreset.h"
#include "engine/ReverbPresetHandOver.h"
#include "resources/EmbeddedResources.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <benchmark/benchmark.h>

#include <memory>

namespace lullora
{
using namespace BenchmarkPlan;

namespace
{
struct StereoBlock
{
    std::vector<float> left = std::vector<float> ((std::size_t) reverbBlockSize);
    std::vector<float> right = std::vector<float> ((std::size_t) reverbBlockSize);
    float* channels[2] { left.data(), right.data() };
};

// Runs process on fresh noise every block: a warm-up that lets the settings
// glide in and the tail build up, then the timed blocks.
template <typename Process>
void runStereo (benchmark::State& state, Process&& process)
{
    StereoBlock block;
    NoiseSignal noise (2, reverbBlockSize, (int) (reverbRate / reverbBlockSize));
    const auto processOneBlock = [&] {
        noise.copyNextBlock (block.channels, 2);
        juce::ScopedNoDenormals noDenormals;
        process (block.channels, reverbBlockSize);
    };

    for (long long b = 0; b < iterationsFor (reverbWarmUpSeconds, reverbRate, reverbBlockSize); ++b)
        processOneBlock();

    for (auto _ : state)
    {
        processOneBlock();
        benchmark::DoNotOptimize (block.left.data());
        benchmark::DoNotOptimize (block.right.data());
        benchmark::ClobberMemory();
    }

    state.counters["per_stereo_sample"] = benchmark::Counter (reverbBlockSize, benchmark::Counter::kIsIterationInvariantRate
                                                                                   | benchmark::Counter::kInvert);
}

void reverbEngine (benchmark::State& state)
{
    // Set up as the processor sets it up: the preset first, then the rate.
    auto engine = std::make_unique<reverb::ReverbEngine>();
    const auto preset = defaultReverbPreset();
    applyReverbPreset (decodeReverbPreset (preset.data, preset.size), *engine);
    engine->prepare ((float) reverbRate);

    runStereo (state, [&engine] (float* const* channels, int n) { engine->process (channels, 2, n); });
}

// The SSE2 form every x86-64 processor runs, timed where the processor would
// otherwise run the AVX2 one.
void sse2ReverbEngine (benchmark::State& state)
{
    struct AvxTurnedOff
    {
        AvxTurnedOff() { reverb::WideVectors::allow (false); }
        ~AvxTurnedOff() { reverb::WideVectors::allow (true); }
    } turnedOff;
    reverbEngine (state);
}

void frameworkReverb (benchmark::State& state)
{
    // The framework's default settings: a medium room, half damping, full width.
    juce::Reverb reverb;
    reverb.setSampleRate (reverbRate);
    runStereo (state, [&reverb] (float* const* channels, int n) { reverb.processStereo (channels[0], channels[1], n); });
}
} // namespace

void BenchmarkPlan::registerReverbBenchmarks()
{
    const auto iterations = iterationsFor (reverbAudioSeconds, reverbRate, reverbBlockSize);
    planned (benchmark::RegisterBenchmark (reverbEngineName().c_str(), reverbEngine), iterations);
    if (reverb::WideVectors::supported())
        planned (benchmark::RegisterBenchmark (sse2ReverbEngineName().c_str(), sse2ReverbEngine), iterations);
    planned (benchmark::RegisterBenchmark (frameworkReverbName().c_str(), frameworkReverb), iterations);
}
} // namespace lullora
