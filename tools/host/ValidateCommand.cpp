/*
 * Runs the validation steps on a plug-in for one or more seeds and prints a line per step with its
 * check count and time. Options are checked before anything loads, then the plug-in is described
 * once. For each seed, every selected step shares one ValidationRun, and after each step any
 * framework assertion becomes a check. Fatal signals go to a handler that prints the seed and step
 * from a buffer set before each step, along with the running tally, then lets the signal end the
 * process. The exit code is 0 with no failures, 2 for a usage error and 1 otherwise.
 */
#include "AssertionWatch.h"
#include "Commands.h"
#include "OutputChecks.h"
#include "PluginLoader.h"
#include "ValidationSteps.h"
#include "X11Threads.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <iostream>
#include <unistd.h>

namespace lullora::host
{
namespace
{
constexpr juce::int64 defaultSeed = 1;
// Number of seeds for the short and long forms when --seeds is not given.
constexpr int shortSeeds = 1;
constexpr int longSeeds = 4;

// What a crash report needs, kept where a signal handler can read it.
char crashContext[512] = "before the first step";
// Points at runValidate's local report and is null until the handlers are installed.
const ValidationReport* crashReport = nullptr;

void writeText (const char* text)
{
    // Writes straight to the file descriptor, bypassing std::cout's buffer; a short or failed
    // write is ignored.
    auto written = ::write (STDOUT_FILENO, text, std::strlen (text));
    (void) written;
}

void writeNumber (long value)
{
    // Digits are collected least significant first, then reversed: 407 is stored as '7','0','4'
    // and printed as "407". The do-while makes zero print as "0".
    char digits[24];
    int n = 0;
    do
    {
        digits[n++] = (char) ('0' + value % 10);
        value /= 10;
    } while (value > 0 && n < 23);
    char text[24];
    for (int i = 0; i < n; ++i)
        text[i] = digits[n - 1 - i];
    text[n] = 0;
    writeText (text);
}

// A crash inside the plug-in ends the run; it still names the seed and the
// step, and still ends with the summary line, counting itself as a failure.
extern "C" void reportCrash (int signalNumber)
{
    writeText ("\nCRASHED (signal ");
    writeNumber (signalNumber);
    writeText (") ");
    writeText (crashContext);
    writeText ("\n");
    if (crashReport != nullptr)
    {
        writeNumber (crashReport->passed());
        writeText (" passed, ");
        // The +1 counts the crash itself as a failure.
        writeNumber (crashReport->failed() + 1);
        writeText (" failed\n");
    }
    // The default action is restored and the signal raised again, so the process ends by the
    // original signal.
    std::signal (signalNumber, SIG_DFL);
    std::raise (signalNumber);
}

void setCrashContext (juce::int64 seed, const char* step)
{
    const auto text = "seed " + juce::String (seed) + ", step " + step;
    // Cut to fit the 512-byte buffer, always ending with a terminating zero.
    text.copyToUTF8 (crashContext, sizeof (crashContext));
}

void printUsage()
{
    std::cerr << "validate needs --plugin <bundle> [--seed N] [--seeds count] [--long] [--step name ...]\n"
                 "steps:";
    for (const auto& step : validationSteps)
        std::cerr << " " << step.name;
    std::cerr << "\n";
}
} // namespace

int runValidate (const CommandLine& options)
{
    const auto path = options.text ("plugin");
    // Any option outside these five names is a usage error.
    const auto unknown = options.unknown ({ "plugin", "seed", "seeds", "long", "step" });
    const bool longForm = options.has ("long");
    // --seed is parsed with getLargeIntValue; without it the first seed is 1.
    const auto firstSeed = options.has ("seed") ? options.text ("seed").getLargeIntValue() : defaultSeed;
    const int seedCount = options.whole ("seeds", longForm ? longSeeds : shortSeeds);
    const auto onlySteps = options.all ("step");
    bool stepsKnown = true;
    for (const auto& name : onlySteps)
        stepsKnown = stepsKnown
                     && std::any_of (std::begin (validationSteps), std::end (validationSteps),
                                     [&] (const ValidationStep& step) { return name == step.name; });
    // A zero or negative --seeds is a usage error too.
    if (path.isEmpty() || ! unknown.isEmpty() || seedCount < 1 || ! stepsKnown)
    {
        printUsage();
        return 2;
    }

    PluginLoader loader;
    juce::PluginDescription description;
    juce::String error;
    if (! loader.describe (path, description, error))
    {
        std::cerr << error << "\n";
        return 1;
    }

    ValidationReport report;
    AssertionWatch assertions;
    crashReport = &report;
    // Installed only after report exists, so the handler always has a report to read.
    for (const int signalNumber : { SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT })
        std::signal (signalNumber, reportCrash);

    // Example: --seed 5 --seeds 3 prints "seeds 5..7", while a single seed prints "seed 5".
    std::cout << "validate " << description.pluginFormatName << " " << path << ", " << (longForm ? "long" : "short")
              << " form, seed" << (seedCount > 1 ? "s " : " ") << firstSeed
              << (seedCount > 1 ? ".." + juce::String (firstSeed + seedCount - 1) : juce::String()) << "\n"
              << "replay a failure with: lullora-host validate --plugin " << path << " --seed N --seeds 1"
              << (longForm ? " --long" : "") << " [--step name]" << std::endl;

    const auto started = juce::Time::getMillisecondCounterHiRes();
    for (juce::int64 seed = firstSeed; seed < firstSeed + seedCount; ++seed)
    {
        // One run per seed, sharing report, loader and assertion watch across all its steps.
        ValidationRun run { path, seed, longForm, report, loader, &assertions };
        for (const auto& step : validationSteps)
        {
            // With no --step every step runs; otherwise only the listed ones, still in table
            // order.
            if (! onlySteps.isEmpty() && ! onlySteps.contains (step.name))
                continue;
            setCrashContext (seed, step.name);
            // Checks are counted before the step, so the printed number is this step's checks,
            // including the assertion check below.
            const int before = report.passed() + report.failed();
            const auto stepStart = juce::Time::getMillisecondCounterHiRes();
            step.run (run);
            const auto asserted = run.newAssertions();
            run.check (asserted.isEmpty(), step.name, "no framework assertion", asserted);
            // Adapter quirks become a note and are not counted as checks.
            if (const auto quirks = assertions.collectAdapterQuirks(); ! quirks.isEmpty())
                report.note ("  " + juce::String (step.name) + ": not counted: " + AssertionWatch::summarise (quirks));
            std::cout << "  seed " << seed << " " << juce::String (step.name).paddedRight (' ', 14)
                      << juce::String (report.passed() + report.failed() - before).paddedLeft (' ', 4) << " checks  "
                      << juce::String ((juce::Time::getMillisecondCounterHiRes() - stepStart) / 1000.0, 1) << " s"
                      << std::endl;
        }
    }
    // A crash after the last step is reported as "shutdown" under the first seed.
    setCrashContext (firstSeed, "shutdown");

    if (ignoredX11Errors() > 0)
        std::cout << "X errors ignored: " << ignoredX11Errors() << " (first: " << firstIgnoredX11Error() << ")\n";

    std::cout << "largest output magnitude " << OutputTally::largestEver() << " (bound " << OutputTally::outputBound << "), "
              << juce::String ((juce::Time::getMillisecondCounterHiRes() - started) / 1000.0, 1) << " s\n"
              << report.summary() << std::endl;
    return report.failed() > 0 ? 1 : 0;
}
} // namespace lullora::host
