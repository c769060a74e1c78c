/*
 * Prints each benchmark run the way the console reporter does and also keeps, per benchmark
 * function, its CPU time per iteration and its counters. For each function it keeps the fastest
 * result, or the "min" aggregate when there are repetitions. After all runs are reported,
 * printSummary looks those results up by the names BenchmarkPlan gives them and prints four
 * sections: voices, whole processBlock, room stage and reverb. Each figure is checked against the
 * goals in BenchmarkPlan, and benchmarks that did not run are left out of their tables.
 */
#include "SummaryReporter.h"

#include "BenchmarkPlan.h"
#include "effects/reverb/WideVectors.h"
#include "engine/LulloAudioProcessor.h"

#include <cstdarg>
#include <cstdio>
#include <ostream>
#include <string>

namespace lullora
{
using namespace BenchmarkPlan;

namespace
{
// Used both as the number of voices in the per-voice figures and as the busy-voice count whose
// processBlock results are judged.
constexpr int voiceCount = LulloAudioProcessor::numVoices;

// "met", or by how much the figure exceeds its ceiling.
std::string verdict (double value, double ceiling)
{
    // The ceiling itself counts as met. For value 1.1 and ceiling 1.0 the text is "MISSED by 10
    // %".
    if (value <= ceiling)
        return "met";
    char text[64];
    std::snprintf (text, sizeof text, "MISSED by %.0f %%", 100.0 * (value / ceiling - 1.0));
    return text;
}
} // namespace

void SummaryReporter::ReportRuns (const std::vector<Run>& runs)
{
    // The normal console output comes first, so the summary adds to the usual report.
    ConsoleReporter::ReportRuns (runs);
    for (const auto& run : runs)
    {
        // Single runs, or of repeated ones the statistic that keeps the fastest.
        const bool fastestOfRepetitions = run.run_type == Run::RT_Aggregate && run.aggregate_name == "min";
        // Errored runs and runs with no iterations are skipped, because a zero iteration count
        // would divide by zero below.
        if ((run.run_type != Run::RT_Iteration && ! fastestOfRepetitions) || run.error_occurred || run.iterations <= 0)
            continue;
        Result result;
        // Accumulated CPU seconds over all iterations, turned into nanoseconds per iteration; 0.5
        // s over 1000 iterations gives 500000 ns.
        result.cpuNanosecondsPerIteration = run.cpu_accumulated_time / (double) run.iterations * 1.0e9;
        for (const auto& [name, counter] : run.counters)
            result.counters[name] = counter.value;

        // Keyed by function name, which repetitions and their aggregates share, so they all land
        // on one entry.
        const auto name = run.run_name.function_name;
        const auto known = results.find (name);
        // A "min" aggregate always replaces what was stored. Otherwise the lower CPU time wins, so
        // re-reported single runs keep their fastest.
        if (fastestOfRepetitions || known == results.end()
            || result.cpuNanosecondsPerIteration < known->second.cpuNanosecondsPerIteration)
            results[name] = result;
    }
}

// Returns nullptr for a benchmark that was not run or was skipped, and every caller checks for
// that.
const SummaryReporter::Result* SummaryReporter::find (const std::string& name) const
{
    const auto found = results.find (name);
    return found == results.end() ? nullptr : &found->second;
}

void SummaryReporter::line (const char* format, ...)
{
    // Output longer than 511 characters is cut off by vsnprintf rather than overflowing.
    char text[512];
    va_list args;
    va_start (args, format);
    std::vsnprintf (text, sizeof text, format, args);
    va_end (args);
    // Uses the reporter's own stream, so the summary goes wherever the console report goes.
    GetOutputStream() << text << '\n';
}

// Only reads results, so it shows what ReportRuns gathered up to the point it is called.
void SummaryReporter::printSummary()
{
    line ("");
    line ("==== Summary: CPU time, fastest of the repetitions; ratios against references timed in this run ====");
    printVoices();
    printProcessBlock();
    printRoomStage();
    printReverb();
    // Flushes so the summary is not left in a buffer when the program ends.
    GetOutputStream().flush();
}

void SummaryReporter::printVoices()
{
    const auto* sampler = find (samplerVoiceName());
    const double samplesPerSecond = voiceRate;
    // The core-share goal is spread over every voice-sample in a second. A 0.1 share with 16
    // voices at 48 kHz gives 0.1 / 768000 s, about 130 ns.
    const double voiceGoal = voicesCoreShareGoal / (voiceCount * samplesPerSecond) * 1.0e9;
    const auto perVoiceSample = [] (const Result& r) {
        // Each iteration counts as voiceCount voices times voiceBlockSize samples.
        return r.cpuNanosecondsPerIteration / (voiceCount * voiceBlockSize);
    };

    line ("");
    line ("Voices: %d busy on note %d (its own recording's root), %.0f kHz, %d-sample blocks", voiceCount, voiceNote,
          voiceRate / 1000.0, voiceBlockSize);
    line ("  goals: at most %.2f ns per voice-sample (%d voices within %.0f %% of one core); LulloVoice at most %.1fx "
          "SamplerVoice",
          voiceGoal, voiceCount, 100.0 * voicesCoreShareGoal, voiceRatioGoal);
    const auto shareHeading = std::to_string (voiceCount) + " voices, % core";
    line ("  %-34s %16s %19s %15s", "voice", "ns/voice-sample", shareHeading.c_str(), "x SamplerVoice");

    const std::pair<const char*, std::string> rows[] = {
        { "LulloVoice Modern, mod wheel 1", lulloVoiceName ("Modern") },
        { "LulloVoice Antique, mod wheel 1", lulloVoiceName ("Antique") },
        { "juce::SamplerVoice", samplerVoiceName() },
    };
    for (const auto& [label, name] : rows)
    {
        const auto* r = find (name);
        if (r == nullptr)
            continue;
        const double ns = perVoiceSample (*r);
        // Inverts the goal formula: the fraction of one core that voiceCount voices at this cost
        // would use.
        const double share = ns * voiceCount * samplesPerSecond * 1.0e-9;
        // Shows 0 when SamplerVoice was not measured.
        const double ratio = sampler != nullptr ? ns / perVoiceSample (*sampler) : 0.0;
        line ("  %-34s %16.2f %18.2f%% %14.2fx", label, ns, 100.0 * share, ratio);
        // The reference row gets no verdicts of its own.
        if (name != samplerVoiceName())
            line ("  %-34s cost goal %s; ratio goal %s", "", verdict (ns, voiceGoal).c_str(),
                  sampler != nullptr ? verdict (ratio, voiceRatioGoal).c_str() : "not measured");
    }
}

void SummaryReporter::printProcessBlock()
{
    line ("");
    line ("processBlock: %.0f kHz stereo, Room %d (the longer response), Room Mix %.2f, Space %.2f, mod wheel 1",
          chainRate / 1000.0, chainRoom, chainRoomMix, chainSpace);
    line ("  %6s %7s %10s %14s   %s", "block", "voices", "us/block", "% of one core",
          "blocks' own CPU time, % of their slot: median / 99.9th percentile / worst");
    // A missing counter reads as 0.
    const auto counter = [] (const Result& r, const char* name) {
        const auto found = r.counters.find (name);
        return found == r.counters.end() ? 0.0 : found->second;
    };
    for (int blockSize : chainBlockSizes)
        for (int busyVoices : chainBusyVoices)
            if (const auto* r = find (processBlockName (blockSize, busyVoices)))
            {
                // The real time one block covers: 256 samples at 48 kHz is about 5.33 ms, or
                // 5333333 ns.
                const double slot = blockSize / chainRate * 1.0e9;
                line ("  %6d %7d %10.2f %13.2f%%   %8.2f%% / %8.2f%% / %8.2f%%", blockSize, busyVoices,
                      r->cpuNanosecondsPerIteration / 1000.0, 100.0 * r->cpuNanosecondsPerIteration / slot,
                      counter (*r, "median_slot_pct"), counter (*r, "p999_slot_pct"), counter (*r, "worst_slot_pct"));
            }
    line ("  (the worst block is the smallest worst of the repetitions; it can still hold a pause of the machine)");
    if (const auto* check = find (machineCheckName()))
        line ("  machine check, a fixed computation timed the same way: median %.0f us, 99.9th percentile %.0f us, "
              "worst %.0f us",
              counter (*check, "median_us"), counter (*check, "p999_us"), counter (*check, "worst_us"));

    // Judged only for the block sizes that have a goal and only with every voice busy.
    for (const auto& [block, goal] : instrumentCoreShareGoals)
        if (const auto* r = find (processBlockName (block, voiceCount)))
        {
            // A fraction, not a percentage, to match the goal's form.
            const double share = r->cpuNanosecondsPerIteration / (block / chainRate * 1.0e9);
            line ("  whole instrument, %d voices, %d-sample blocks: %.2f %% of one core (all threads), goal at most "
                  "%.0f %%: %s",
                  voiceCount, block, 100.0 * share, 100.0 * goal, verdict (share, goal).c_str());
        }
}

void SummaryReporter::printRoomStage()
{
    const auto counter = [] (const Result& r, const char* name) {
        const auto found = r.counters.find (name);
        return found == r.counters.end() ? 0.0 : found->second;
    };
    line ("");
    line ("Room stage alone: %% of one core (every thread) and the heaviest audio-thread block (%% of its slot, the "
          "largest per-position median over the partition cycle); 'as before' is the framework's convolution "
          "partitioned by the host block over the whole response");
    line ("  goals: heaviest block under %.0f %% everywhere; Large room at most 4 %% at 48 kHz/64, 12 %% at 96 kHz/32, "
          "2 %% at 48 kHz/256",
          100.0 * roomHeaviestBlockGoal);
    line ("  %7s %6s %6s %10s %10s %10s %10s %10s", "rate", "block", "room", "% core", "heaviest", "as before", "heaviest",
          "partition");
    for (const auto& c : roomCases)
        for (int room = 0; room < RoomStage::numRooms; ++room)
        {
            const auto* ours = find (roomStageName (c, room, false));
            if (ours == nullptr)
                continue;
            const auto* before = find (roomStageName (c, room, true));
            const double slot = c.block / c.rate * 1.0e9;
            const double share = ours->cpuNanosecondsPerIteration / slot;
            // The counter holds a percentage; dividing by 100 puts it in the goal's fraction form.
            const double heaviest = counter (*ours, "heaviest_slot_pct") / 100.0;
            std::string verdicts = "heaviest " + verdict (heaviest, roomHeaviestBlockGoal);
            // Mean-share goals apply only to the chain's room at a matching rate and block size.
            for (const auto& goal : largeRoomCoreShareGoals)
                if (room == chainRoom && goal.at.rate == c.rate && goal.at.block == c.block)
                    verdicts += "; mean " + verdict (share, goal.share);
            // Room 0 is labelled Small and any other room Large; the "as before" columns read 0
            // when the reference did not run.
            line ("  %7.0f %6d %6s %9.2f%% %9.2f%% %9.2f%% %9.2f%% %10.0f   %s", c.rate, c.block,
                  room == 0 ? "Small" : "Large", 100.0 * share, 100.0 * heaviest,
                  before != nullptr ? 100.0 * before->cpuNanosecondsPerIteration / slot : 0.0,
                  before != nullptr ? counter (*before, "heaviest_slot_pct") : 0.0, counter (*ours, "partition"),
                  verdicts.c_str());
        }
}

void SummaryReporter::printReverb()
{
    const auto* ours = find (reverbEngineName());
    const auto* sse2 = find (sse2ReverbEngineName());
    const auto* theirs = find (frameworkReverbName());
    // Stops only when both main results are missing. The SSE2 result alone prints nothing.
    if (ours == nullptr && theirs == nullptr)
        return;

    // Where the processor has AVX2, ours runs its AVX2 form; the SSE2 form,
    // which every x86-64 processor runs, is timed as well.
    const bool avx2 = reverb::WideVectors::supported();
    // Without AVX2 the main result already is the SSE2 form.
    const char* const ourForm = avx2 ? "AVX2 form" : "SSE2 form";
    const auto perStereoSample = [] (const Result& r) { return r.cpuNanosecondsPerIteration / reverbBlockSize; };
    line ("");
    line ("Reverb: stereo, %.1f kHz, %d-sample blocks, the same noise into both", reverbRate / 1000.0, reverbBlockSize);
    line ("  goals: ReverbEngine at most %.1fx juce::Reverb per stereo sample, at most %.1f %% of one core", reverbRatioGoal,
          100.0 * reverbCoreShareGoal);
    const std::string ourLabel = std::string ("ReverbEngine, preset, ") + ourForm;
    // The separate SSE2 row appears only when AVX2 exists, so one result is never printed twice.
    for (const auto& [label, r] :
         { std::pair { ourLabel.c_str(), ours }, std::pair { "ReverbEngine, preset, SSE2 form", avx2 ? sse2 : nullptr },
           std::pair { "juce::Reverb, default settings", theirs } })
        if (r != nullptr)
            line ("  %-34s %8.2f ns per stereo sample %8.3f %% of one core", label, perStereoSample (*r),
                  100.0 * perStereoSample (*r) * reverbRate * 1.0e-9);

    const auto judge = [&] (const Result* r, const char* form) {
        if (r == nullptr)
            return;
        // Nanoseconds per stereo sample times samples per second gives the core share: 20 ns at 48
        // kHz is 0.00096, or 0.096 %.
        const double share = perStereoSample (*r) * reverbRate * 1.0e-9;
        line ("  %s: core share goal %s", form, verdict (share, reverbCoreShareGoal).c_str());
        if (theirs != nullptr)
        {
            // The ratio is only computed when juce::Reverb was measured, which keeps the division
            // valid.
            const double ratio = perStereoSample (*r) / perStereoSample (*theirs);
            line ("  %s: ReverbEngine / juce::Reverb = %.2fx: ratio goal %s", form, ratio,
                  verdict (ratio, reverbRatioGoal).c_str());
        }
    };
    judge (ours, ourForm);
    // The SSE2 form is judged separately only when it differs from the main form.
    if (avx2)
        judge (sse2, "SSE2 form");
}
} // namespace lullora
