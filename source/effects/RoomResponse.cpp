/*
 * Decodes an embedded WAV impulse response into a two-channel buffer and scales both channels so
 * the louder one has a fixed energy. It then resamples the buffer to the playback rate, with a
 * gain that keeps the room's level. load runs first and reports the recorded rate that atRate
 * needs.
 */
#include "effects/RoomResponse.h"

#include "resources/EmbeddedResources.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <numeric>

namespace lullora
{
namespace
{
constexpr float normalisedEnergyRoot = 0.125f;
constexpr float silentEnergy = 1.0e-8f;

// The same factor, summed in the same order and precision, as the framework's
// convolution uses, so that the room at the recorded rate is unchanged.
void normalise (juce::AudioBuffer<float>& buffer)
{
    float loudest = 0.0f;
    for (int c = 0; c < buffer.getNumChannels(); ++c)
    {
        const float* channel = buffer.getReadPointer (c);
        // Each channel's energy is its running single-precision sum of squares. The largest
        // channel sets one factor for both, so the channels keep their balance.
        loudest = std::max (loudest, std::accumulate (channel, channel + buffer.getNumSamples(), 0.0f,
                                                      [] (float sum, float s) { return sum + s * s; }));
    }
    // For example, a loudest energy of 4 gives a factor of 0.125 / 2 = 0.0625. An energy below
    // 1e-8 keeps a factor of 1 rather than dividing by a near-zero root.
    const float factor = loudest < silentEnergy ? 1.0f : normalisedEnergyRoot / std::sqrt (loudest);
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        juce::FloatVectorOperations::multiply (buffer.getWritePointer (c), factor, buffer.getNumSamples());
}
} // namespace

juce::AudioBuffer<float> RoomResponse::load (const char* resourceName, double& recordedRate)
{
    const auto resource = getNamedResource (resourceName);
    // A missing resource gives an empty buffer and leaves recordedRate untouched, so the caller's
    // default rate stays.
    if (! resource.exists())
        return {};
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (
        wav.createReaderFor (new juce::MemoryInputStream (resource.data, resource.size, false), true));
    if (reader == nullptr || reader->lengthInSamples <= 0)
        return {};

    recordedRate = reader->sampleRate;
    juce::AudioBuffer<float> response (2, (int) reader->lengthInSamples);
    // Both the left and right flags are set, so a mono file fills both channels.
    reader->read (&response, 0, response.getNumSamples(), 0, true, true);
    normalise (response);
    return response;
}

juce::AudioBuffer<float> RoomResponse::atRate (const juce::AudioBuffer<float>& response, double recordedRate,
                                               double playbackRate)
{
    // At the same rate, or for an empty response, the input is returned as it is.
    if (playbackRate == recordedRate || response.getNumSamples() == 0)
        return response;

    // Resampled as the framework's convolution resamples a response.
    const double step = recordedRate / playbackRate;
    // The resampler pulls from a MemoryAudioSource built over this local copy.
    juce::AudioBuffer<float> original (response);
    juce::MemoryAudioSource memory (original, false);
    juce::ResamplingAudioSource resampler (&memory, false, original.getNumChannels());
    // For example, 48000 samples recorded at 48 kHz and played at 96 kHz give a step of 0.5 and a
    // length of 96000. At least one sample is always produced.
    const int length = juce::roundToInt (std::max (1.0, original.getNumSamples() / step));
    resampler.setResamplingRatio (step);
    resampler.prepareToPlay (length, recordedRate);

    juce::AudioBuffer<float> result (original.getNumChannels(), length);
    resampler.getNextAudioBlock ({ &result, 0, length });
    // With a step of 0.5 each sample is halved, so twice as many samples sum to the same room
    // level.
    result.applyGain ((float) step);
    return result;
}
} // namespace lullora
