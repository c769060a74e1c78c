#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace lullora::host
{
// Loads the plug-in a bundle path names, through the format that recognises
// it (VST3 or LV2), as a DAW would.
class PluginLoader
{
public:
    PluginLoader();

    // The description of the first plug-in in the bundle; false with a message when none is found.
    bool describe (const juce::String& bundlePath, juce::PluginDescription& description, juce::String& error);

    std::unique_ptr<juce::AudioPluginInstance> load (const juce::String& bundlePath, double sampleRate, int blockSize,
                                                     juce::String& error);

private:
    juce::AudioPluginFormatManager formats;
};
} // namespace lullora::host
