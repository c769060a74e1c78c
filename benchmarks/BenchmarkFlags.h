#pragma once

// Starts the benchmark library with the plan's way of running (repetitions,
// random interleaving, aggregates only), unless the command line sets those
// flags itself. Every benchmark program of the project starts through it.

#include "BenchmarkPlan.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace lullora::BenchmarkPlan
{
// False when the command line holds an argument the library does not know.
inline bool initialiseBenchmarks (int argc, char** argv)
{
    static std::vector<std::string> defaults { "--benchmark_repetitions=" + std::to_string (repetitions),
                                               "--benchmark_enable_random_interleaving=true",
                                               "--benchmark_display_aggregates_only=true" };
    std::vector<char*> arguments (argv, argv + argc);
    for (auto& flag : defaults)
    {
        const auto name = flag.substr (0, flag.find ('='));
        bool given = false;
        for (const char* argument : arguments)
            given = given || std::string (argument).rfind (name, 0) == 0;
        if (! given)
            arguments.push_back (flag.data());
    }
    int count = (int) arguments.size();
    benchmark::Initialize (&count, arguments.data());
    return ! benchmark::ReportUnrecognizedArguments (count, arguments.data());
}
} // namespace lullora::BenchmarkPlan
