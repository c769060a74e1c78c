// Runs every benchmark and ends with the summary against the speed goals.
// The framework's message manager lives for the whole run, as in a host.

#include "BenchmarkPlan.h"
#include "SummaryReporter.h"

#include <juce_events/juce_events.h>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace lullora
{
namespace
{
// The plan's way of running, unless the command line sets these flags itself.
std::vector<std::string> defaultFlags()
{
    return { "--benchmark_repetitions=" + std::to_string (BenchmarkPlan::repetitions),
             "--benchmark_enable_random_interleaving=true", "--benchmark_display_aggregates_only=true" };
}

bool isGiven (const std::vector<char*>& arguments, const std::string& flag)
{
    const auto name = flag.substr (0, flag.find ('='));
    for (const char* argument : arguments)
        if (std::string (argument).rfind (name, 0) == 0)
            return true;
    return false;
}
} // namespace
} // namespace lullora

int main (int argc, char** argv)
{
    using namespace lullora;

    juce::ScopedJuceInitialiser_GUI juce;

    std::vector<char*> arguments (argv, argv + argc);
    auto flags = defaultFlags();
    for (auto& flag : flags)
        if (! isGiven (arguments, flag))
            arguments.push_back (flag.data());
    int count = (int) arguments.size();
    benchmark::Initialize (&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments (count, arguments.data()))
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
