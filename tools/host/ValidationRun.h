#pragma once

#include "AssertionWatch.h"
#include "PluginLoader.h"
#include "ValidationReport.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace lullora::host
{
// One validation pass over one bundle with one seed: what every step needs.
struct ValidationRun
{
    static constexpr double rates[] = { 22050.0, 32000.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 };
    static constexpr int blockSizes[] = { 1, 17, 32, 64, 256, 480, 1024, 4096 };

    // A note every case that must sound plays (the recording at its own
    // pitch), and the level its output must reach.
    static constexpr int probeNote = 62;
    static constexpr float audibleLevel = 1.0e-3f;

    juce::String bundle;
    juce::int64 seed = 1;
    bool longForm = false;
    ValidationReport& report;
    PluginLoader& loader;
    AssertionWatch* assertions = nullptr;

    // A fresh stereo instance, not prepared; nullptr, counted as a failure of
    // the step, when the bundle does not load.
    std::unique_ptr<juce::AudioPluginInstance> load (const juce::String& step);

    int repeats (int shortCount, int longCount) const noexcept { return longForm ? longCount : shortCount; }

    // A generator of the step's own, from the seed and the step's name, so a
    // step replays the same on its own (--step) as within the whole run.
    juce::Random randomFor (const juce::String& step) const;

    // The framework assertions printed since the last call, summarised; empty when none.
    juce::String newAssertions();

    bool check (bool passed, const juce::String& step, const juce::String& what, const juce::String& detail = {})
    {
        return report.check (passed, seed, step, what, detail);
    }
};
} // namespace lullora::host
