// Runs every benchmark and ends with the summary against the speed goals.
// The framework's message manager lives for the whole run, as in a host.

#include "BenchmarkFlags.h"
#include "SummaryReporter.h"

#include <juce_events/juce_events.h>

#include <benchmark/benchmark.h>

int main (int argc, char** argv)
{
    using namespace lullora;

    juce::ScopedJuceInitialiser_GUI juce;

    if (! BenchmarkPlan::initialiseBenchmarks (argc, argv))
        return 1;

    BenchmarkPlan::registerVoiceBenchmarks();
    BenchmarkPlan::registerProcessBlockBenchmarks();
    BenchmarkPlan::registerRoomStageBenchmarks();
    BenchmarkPlan::registerReverbBenchmarks();
    BenchmarkPlan::registerMachineCheckBenchmarks();

    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}
