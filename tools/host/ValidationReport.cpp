/*
 * Tallies checks in two atomic counters and prints failures and notes to standard output, each
 * line under one shared lock so lines from different threads do not interleave.
 */
#include "ValidationReport.h"

#include <iostream>

namespace lullora::host
{
bool ValidationReport::check (bool ok, juce::int64 seed, const juce::String& step, const juce::String& what,
                              const juce::String& detail)
{
    // A pass only bumps its counter; it takes no lock and prints nothing.
    if (ok)
    {
        ++passes;
        return true;
    }
    ++failures;
    const juce::ScopedLock scope (lock);
    std::cout << "FAILED seed " << seed << ", step " << step << ": " << what
              << (detail.isNotEmpty() ? " -- " + detail : juce::String()) << std::endl;
    return false;
}

void ValidationReport::note (const juce::String& line)
{
    const juce::ScopedLock scope (lock);
    std::cout << line << std::endl;
}

juce::String ValidationReport::summary() const
{
    return juce::String (passes.load()) + " passed, " + juce::String (failures.load()) + " failed";
}
} // namespace lullora::host
