#pragma once

#include <juce_core/juce_core.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace lullora::host
{
// A failed framework assertion prints a line to the standard error and
// carries on; the plug-in's own copy of the framework does the same. While a
// watch exists, everything written to the standard error passes through it
// (and on to where it went before), and the assertion lines are kept so that
// each one counts against the step that caused it.
class AssertionWatch
{
public:
    AssertionWatch();
    ~AssertionWatch();

    // The assertion lines written since the last call, once everything
    // written before this call has been read.
    juce::StringArray collect();

    // Assertions of the framework's own plug-in adapters about their own
    // state, which the plug-in's code cannot reach, seen since the last call.
    // They are passed on reworded (so that they are not taken for the
    // plug-in's) and reported apart.
    juce::StringArray collectAdapterQuirks();

    // The distinct lines, each with how often it came.
    static juce::String summarise (const juce::StringArray& lines);

private:
    // Waits until everything written to the standard error so far has been read.
    void sync();
    void readLoop();

    int readEnd = -1, writeEnd = -1, originalError = -1;
    std::thread reader;
    std::mutex mutex;
    std::condition_variable markerSeen;
    juce::StringArray assertions, adapterQuirks;
    int markersSent = 0, markersRead = 0;
};
} // namespace lullora::host
