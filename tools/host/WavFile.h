#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

namespace lullora::host
{
// Writes audio as a WAV file of 24-bit integers, or of 32-bit floats (every
// sample exactly as rendered); false with a message when it cannot.
bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double rate, juce::String& error,
               int bitsPerSample = 24);
} // namespace lullora::host
