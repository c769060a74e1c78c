/*
 * Gives each validation step a freshly loaded instance, a reproducible random generator and the
 * assertions gathered since the last look.
 */
#include "ValidationRun.h"

namespace lullora::host
{
std::unique_ptr<juce::AudioPluginInstance> ValidationRun::load (const juce::String& step)
{
    juce::String error;
    auto instance = loader.load (bundle, 44100.0, 512, error);
    // The loader's message, if any, becomes the failure's detail.
    check (instance != nullptr, step, "the bundle loads", error);
    return instance;
}

juce::Random ValidationRun::randomFor (const juce::String& step) const
{
    // A fixed string hash (FNV-1a), not the framework's, so replays agree across builds.
    juce::uint64 hash = 0xcbf29ce484222325ull;
    for (const auto character : step)
        hash = (hash ^ (juce::uint64) character) * 0x100000001b3ull;
    // The step's hash and the scaled seed both enter the start value, so changing either changes
    // the sequence.
    return juce::Random ((juce::int64) (hash ^ ((juce::uint64) seed * 0x9e3779b97f4a7c15ull)));
}

juce::String ValidationRun::newAssertions()
{
    return assertions != nullptr ? AssertionWatch::summarise (assertions->collect()) : juce::String();
}
} // namespace lullora::host
