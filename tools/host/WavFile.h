#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

namespace lullora::host
{
// Writes audio as a 24-bit WAV file; false with a message when it cannot.
bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double rate, juce::String& error);
} // namespace lullora::host
