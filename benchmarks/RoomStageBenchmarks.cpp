// The room stage on its own at the rates and block sizes musicians record
// with, next to the framework's convolution as the room used it before (one
// uniform partition as long as the host block over the whole response). The
// convolution runs whatever Room Mix is, so a Room Mix of 0 would not take it
// out of the chain. Fed noise at the level of a few voices, refilled every
// block since the stage works in place.
//
// The mean is the CPU time of the whole process, the worker threads
// included; the heaviest block is the audio thread's own CPU time, the
// largest of the per-position medians over the tail's partition cycle.

#include "BenchmarkPlan.h"
#include "BlockTimes.h"
#include "CycleMedians.h"
#include "NoiseSignal.h"
#include "effects/RoomStage.h"
#include "engine/SampleInfos.h"
#include "resources/EmbeddedResources.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace lullora
{
using namespace BenchmarkPlan;

namespace
{
// The room as it was: the framework's convolution default-constructed with
// the whole response, then the gain and the dry/wet mix.
struct ReferenceRoom
{
    ReferenceRoom (const juce::dsp::ProcessSpec& spec, int room)
    {
        const auto response = getNamedResource (roomInfos[(size_t) room].resourceName);
        convolution.loadImpulseResponse (response.data, response.size, juce::dsp::Convolution::Stereo::yes,
                                         juce::dsp::Convolution::Trim::no, 0, juce::dsp::Convolution::Normalise::yes);
        convolution.prepare (spec); // installs the response just loaded
        mixer.setMixingRule (juce::dsp::DryWetMixingRule::balanced);
        mixer.prepare (spec);
        gain.prepare (spec);
        gain.setGainLinear (RoomStage::maximumGain * chainRoomMix);
    }

    void process (juce::dsp::AudioBlock<float> block) noexcept
    {
        mixer.pushDrySamples (block);
        juce::dsp::ProcessContextReplacing<float> context (block);
        convolution.process (context);
        gain.process (context);
        mixer.mixWetSamples (block);
    }

    juce::dsp::Convolution convolution;
    juce::dsp::DryWetMixer<float> mixer;
    juce::dsp::Gain<float> gain;
};

// The stage as the processor prepares and runs it, in realtime mode.
struct PreparedStage
{
    PreparedStage (const juce::dsp::ProcessSpec& spec, int room)
    {
        stage->prepare (spec);
        stage->roomDryWet.prepare (spec);
        stage->roomGain.prepare (spec);
        stage->setRampDuration();
        stage->selectRoom (room);
        stage->setMix (chainRoomMix);
        stage->roomGain.reset();
    }

    void process (juce::dsp::AudioBlock<float> block) noexcept { stage->process (block); }

    std::unique_ptr<RoomStage> stage = std::make_unique<RoomStage>();
};

template <typename Room>
void timeRoom (benchmark::State& state, Room& room, const RoomCase& c, int cycleBlocks)
{
    juce::AudioBuffer<float> buffer (2, c.block);
    NoiseSignal noise (2, c.block, std::max (1, (int) (c.rate / c.block)));
    const auto processOneBlock = [&] {
        noise.copyNextBlock (buffer.getArrayOfWritePointers(), 2);
        juce::ScopedNoDenormals noDenormals;
        room.process (juce::dsp::AudioBlock<float> (buffer));
    };
    for (long long b = 0; b < iterationsFor (roomWarmUpSeconds, c.rate, c.block); ++b)
        processOneBlock();

    BlockTimes times ((std::size_t) state.max_iterations);
    for (auto _ : state)
    {
        times.time (processOneBlock);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    const double slot = c.block / c.rate * 1.0e9;
    state.counters["rate"] = c.rate;
    state.counters["block"] = c.block;
    state.counters["heaviest_slot_pct"] = 100.0 * heaviestOfCycle (times.all(), (std::size_t) cycleBlocks) / slot;
}

void newRoom (benchmark::State& state, RoomCase c, int room)
{
    const juce::dsp::ProcessSpec spec { c.rate, (juce::uint32) c.block, 2 };
    PreparedStage prepared (spec, room);
    const auto& tail = prepared.stage->roomTails[(size_t) room];
    const int cycle = tail.hasTail() ? std::max (1, tail.partitionSize() / c.block) : 1;
    timeRoom (state, prepared, c, cycle);
    state.counters["partition"] = tail.partitionSize();
    // The benchmark plays far faster than real time, so the worker often
    // finishes a partition after the audio thread has passed it; in a host
    // that keeps time this shows a worker that cannot keep up.
    state.counters["late_partitions"] = tail.latePartitions();
}

void referenceRoom (benchmark::State& state, RoomCase c, int room)
{
    const juce::dsp::ProcessSpec spec { c.rate, (juce::uint32) c.block, 2 };
    auto reference = std::make_unique<ReferenceRoom> (spec, room);
    timeRoom (state, *reference, c, 1);
}
} // namespace

void BenchmarkPlan::registerRoomStageBenchmarks()
{
    for (const auto& c : roomCases)
        for (int room = 0; room < RoomStage::numRooms; ++room)
        {
            planned (benchmark::RegisterBenchmark (roomStageName (c, room, false).c_str(), newRoom, c, room),
                     iterationsFor (roomAudioSeconds, c.rate, c.block))
                ->MeasureProcessCPUTime();
            planned (benchmark::RegisterBenchmark (roomStageName (c, room, true).c_str(), referenceRoom, c, room),
                     iterationsFor (roomReferenceSeconds, c.rate, c.block))
                ->MeasureProcessCPUTime();
        }
}
} // namespace lullora
