#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace lullora
{
// A room's impulse response as the room stage uses it: decoded from the
// compiled-in recording, normalised at the recording's own rate as the
// framework's convolution normalises it (the louder channel to an energy of
// 0.125 squared), and then brought to the playback rate.
struct RoomResponse
{
    // Both channels of the recording (a mono one twice); empty when the
    // resource is missing or unreadable.
    static juce::AudioBuffer<float> load (const char* resourceName, double& recordedRate);

    // The response at another rate. It is resampled and scaled by
    // recorded / playback rate, so that the room keeps the level it has at
    // the recorded rate: a convolution sums one product per sample, and a
    // faster rate gives more samples to the same stretch of the room.
    static juce::AudioBuffer<float> atRate (const juce::AudioBuffer<float>& response, double recordedRate,
                                            double playbackRate);
};
} // namespace lullora
