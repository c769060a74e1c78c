#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

namespace lullora::host
{
// Counts the checks of a validation run and prints each failure with what is
// needed to replay it: the seed and the step that found it.
class ValidationReport
{
public:
    // A check passes or fails as a whole; detail says what went wrong.
    bool check (bool passed, juce::int64 seed, const juce::String& step, const juce::String& what,
                const juce::String& detail = {});
    // Information that is neither a pass nor a failure (a skipped part, a measured figure).
    void note (const juce::String& line);

    int passed() const noexcept { return passes; }
    int failed() const noexcept { return failures; }
    // "N passed, N failed", the last line a validation run prints.
    juce::String summary() const;

private:
    juce::CriticalSection lock;
    std::atomic<int> passes { 0 }, failures { 0 };
};
} // namespace lullora::host
