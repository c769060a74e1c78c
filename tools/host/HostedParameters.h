#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace lullora::host
{
// How the host tool finds and shows a loaded plug-in's parameters.
namespace HostedParameters
{
// Finds a parameter by the ID the format publishes (an LV2 designation, a
// VST3 parameter number) or by the string ID the plug-in derives it from
// ("RoomMix"). Returns nullptr when nothing matches.
juce::AudioProcessorParameter* find (juce::AudioProcessor& processor, const juce::String& id);

// The parameters a host offers for automation, in host order. (The VST3
// adapter adds many MIDI-controller parameters that are not automatable.)
juce::Array<juce::AudioProcessorParameter*> automatable (juce::AudioProcessor& processor);

juce::String idOf (juce::AudioProcessorParameter& parameter);

// Applies "ID=value" assignments (normalised values 0 to 1); false with a
// message when an ID is unknown or a value is malformed.
bool applyAssignments (juce::AudioProcessor& processor, const juce::StringArray& assignments, juce::String& error);
} // namespace HostedParameters
} // namespace lullora::host
