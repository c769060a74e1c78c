#pragma once

#include "effects/LinearRamp.h"

#include <algorithm>

namespace lullora
{
// Adds the reverb's wet signal with the Space amount and applies Volume. Both
// glide linearly, over at most 128 samples so that a change settles quickly
// even in long blocks.
struct OutputStage
{
    static constexpr int maximumRampSteps = 128;
    static constexpr float volumeScale = 2.0f * 0.7f; // real Volume 0..2 becomes a gain of 0.7 x Volume
    static constexpr float spaceScale = 0.72f;

    LinearRamp volumeRamp;
    LinearRamp spaceRamp;

    void start (float normalisedVolume, float normalisedSpace) noexcept
    {
        volumeRamp.current = volumeRamp.target = normalisedVolume;
        spaceRamp.current = spaceRamp.target = normalisedSpace;
    }

    void snap() noexcept
    {
        volumeRamp.snap();
        spaceRamp.snap();
    }

    // dry holds the room stage's output and receives the result; wet the reverb's.
    void process (float* const* dry, const float* const* wet, int numChannels, int numSamples, float normalisedVolume,
                  float normalisedSpace) noexcept
    {
        volumeRamp.steps = spaceRamp.steps = std::min (numSamples, maximumRampSteps);
        volumeRamp.setTarget (volumeScale * normalisedVolume);
        spaceRamp.setTarget (spaceScale * normalisedSpace);

        for (int i = 0; i < numSamples; ++i)
        {
            const float v = volumeRamp.next();
            const float s = spaceRamp.next();
            for (int c = 0; c < numChannels; ++c)
                dry[c][i] = v * (s * wet[c][i] + dry[c][i]);
        }
    }
};
} // namespace lullora
