#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace lullora
{
// Prints the usual console lines, keeps every result, and at the end prints
// the figures the speed goals are stated in (nanoseconds per voice-sample,
// percent of one core, ratios against the framework's references measured in
// the same run) with each goal met or missed.
class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns (const std::vector<Run>& runs) override;
    void printSummary();

private:
    struct Result
    {
        double cpuNanosecondsPerIteration = 0.0;
        std::map<std::string, double> counters;
    };

    const Result* find (const std::string& name) const;
    void printVoices();
    void printProcessBlock();
    void printRoomStage();
    void printReverb();
    void line (const char* format, ...);

    // Of repeated runs, the fastest: the one least disturbed by other work
    // (each counter too is its smallest over the repetitions).
    std::map<std::string, Result> results;
};
} // namespace lullora
