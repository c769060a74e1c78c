// Runs every benchmark once and ends with the summary against the speed goals.
// The framework's message manager lives for the whole run, as in a host.

#include "BenchmarkPlan.h"
#include "SummaryReporter.h"

#include <juce_events/juce_events.h>

#include <benchmark/benchmark.h>

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    BenchmarkPlan::registerVoiceBenchmarks();
    BenchmarkPlan::registerProcessBlockBenchmarks();
    BenchmarkPlan::registerRoomStageBenchmarks();
    BenchmarkPlan::registerReverbBenchmarks();

    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}
