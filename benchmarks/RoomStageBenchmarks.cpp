// The room stage on its own, for its share of the block processing: the
// convolution runs whatever Room Mix is, so a Room Mix of 0 would not take it
// out of the chain. Fed noise at the level of a few voices, refilled every
// block since the stage works in place.

#include "BenchmarkPlan.h"
#include "NoiseSignal.h"
#include "effects/RoomStage.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

using namespace BenchmarkPlan;

namespace
{
void roomStageAlone (benchmark::State& state, int blockSize, int room)
{
    // Prepared as the processor prepares it.
    auto stage = std::make_unique<RoomStage>();
    const juce::dsp::ProcessSpec spec { chainRate, (juce::uint32) blockSize, 2 };
    stage->prepare (spec);
    stage->roomDryWet.prepare (spec);
    stage->roomGain.prepare (spec);
    stage->setRampDuration();
    stage->selectRoom (room);
    stage->setMix (chainRoomMix);

    juce::AudioBuffer<float> buffer (2, blockSize);
    NoiseSignal noise (2, blockSize, (int) (chainRate / blockSize));
    const auto processOneBlock = [&] {
        noise.copyNextBlock (buffer.getArrayOfWritePointers(), 2);
        juce::ScopedNoDenormals noDenormals;
        stage->process (juce::dsp::AudioBlock<float> (buffer));
    };

    bool installed = false;
    for (int attempt = 0; attempt < 400 && ! installed; ++attempt)
    {
        processOneBlock();
        installed = stage->roomConvolutions[(size_t) room].getCurrentIRSize() > 1;
        if (! installed)
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
    }
    if (! installed)
    {
        state.SkipWithError ("the room's response was never installed");
        return;
    }
    for (long long b = 0; b < iterationsFor (chainWarmUpSeconds, chainRate, blockSize); ++b)
        processOneBlock();

    for (auto _ : state)
    {
        processOneBlock();
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    state.counters["block"] = blockSize;
    state.counters["room"] = room;
    state.counters["response_samples"] = stage->roomConvolutions[(size_t) room].getCurrentIRSize();
}
} // namespace

void BenchmarkPlan::registerRoomStageBenchmarks()
{
    for (int room = 0; room < RoomStage::numRooms; ++room)
        planned (benchmark::RegisterBenchmark (roomStageName (roomShareBlockSize, room).c_str(), roomStageAlone,
                                               roomShareBlockSize, room),
                 iterationsFor (chainAudioSeconds, chainRate, roomShareBlockSize));
}
