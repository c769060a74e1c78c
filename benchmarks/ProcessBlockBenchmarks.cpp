// The whole block processing as a host calls it: voices, room, reverb and
// output stage, at several block sizes and numbers of busy voices. The mean
// cost is the CPU time of the whole process; each block's own CPU time is kept for the
// typical and the worst block against its time slot.

#include "BenchmarkPlan.h"
#include "BlockTimes.h"
#include "HostedProcessor.h"

#include <benchmark/benchmark.h>

#include <iterator>

namespace lullora
{
using namespace BenchmarkPlan;

namespace
{
static_assert (chainBusyVoices[std::size (chainBusyVoices) - 1] == LulloAudioProcessor::numVoices,
               "the busiest case keeps every voice of the plug-in sounding");

void processBlocks (benchmark::State& state, int blockSize, int busyVoices)
{
    HostedProcessor hosted (chainRate, blockSize, busyVoices);
    if (! hosted.prepareRoom (chainWarmUpSeconds))
    {
        state.SkipWithError ("the room's response was never installed");
        return;
    }

    BlockTimes times ((std::size_t) state.max_iterations);
    for (auto _ : state)
    {
        hosted.strikeFinishedNotes();
        times.time ([&hosted] { hosted.processBlock(); });
        benchmark::DoNotOptimize (hosted.output().getReadPointer (0));
    }

    const double slotNanoseconds = blockSize / chainRate * 1.0e9;
    state.counters["block"] = blockSize;
    state.counters["voices"] = busyVoices;
    state.counters["busy_at_end"] = hosted.busyVoices();
    state.counters["median_slot_pct"] = 100.0 * times.percentile (0.5) / slotNanoseconds;
    state.counters["p999_slot_pct"] = 100.0 * times.percentile (0.999) / slotNanoseconds;
    state.counters["worst_slot_pct"] = 100.0 * times.worst() / slotNanoseconds;
}
} // namespace

void BenchmarkPlan::registerProcessBlockBenchmarks()
{
    for (int blockSize : chainBlockSizes)
        for (int busyVoices : chainBusyVoices)
            planned (benchmark::RegisterBenchmark (processBlockName (blockSize, busyVoices).c_str(), processBlocks,
                                                   blockSize, busyVoices),
                     iterationsFor (chainAudioSeconds, chainRate, blockSize))
                // The room's tail runs on a worker thread: its work counts too.
                ->MeasureProcessCPUTime();
}
} // namespace lullora
