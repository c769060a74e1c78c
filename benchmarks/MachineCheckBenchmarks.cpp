// A fixed computation timed block by block like the block processing: its
// spread shows how much of a worst block is the machine's own pauses (other
// programs, a virtual machine's host) rather than the plug-in's work.

#include "BenchmarkPlan.h"
#include "BlockTimes.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace lullora
{
using namespace BenchmarkPlan;

namespace
{
void fixedWork (benchmark::State& state)
{
    // One long chain of dependent multiply-adds over data that stays in the
    // first-level cache: the same work in every block.
    const std::vector<float> data ((std::size_t) machineCheckValues, 1.0f);
    float accumulator = 0.0f;
    BlockTimes times ((std::size_t) state.max_iterations);
    for (auto _ : state)
    {
        times.time ([&] {
            for (int pass = 0; pass < machineCheckPasses; ++pass)
                for (float x : data)
                    accumulator = accumulator * 0.999f + x;
            benchmark::DoNotOptimize (accumulator);
        });
    }

    state.counters["median_us"] = times.percentile (0.5) / 1000.0;
    state.counters["p999_us"] = times.percentile (0.999) / 1000.0;
    state.counters["worst_us"] = times.worst() / 1000.0;
}
} // namespace

void BenchmarkPlan::registerMachineCheckBenchmarks()
{
    planned (benchmark::RegisterBenchmark (machineCheckName().c_str(), fixedWork),
             iterationsFor (chainAudioSeconds, chainRate, roomShareBlockSize));
}
} // namespace lullora
