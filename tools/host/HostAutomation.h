#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace lullora::host
{
// Parameter changes as a host makes them: from its automation lanes, from its
// own controls with gestures around them, to any value it may legally send.
namespace HostAutomation
{
// A legal normalised value: any for a continuous parameter (the ends
// included now and then), one of the steps for a stepped one.
float randomValue (juce::AudioProcessorParameter& parameter, juce::Random& random);

// Sets a value the way a host's control does (gesture, notifying) or as an
// automation lane plays it back (a plain set).
void set (juce::AudioProcessorParameter& parameter, float value, bool asGesture);

// One parameter of the list, picked at random, to a random legal value, as
// a gesture or as automation; the bypass is left alone.
void moveOne (juce::AudioPluginInstance& instance, const juce::Array<juce::AudioProcessorParameter*>& parameters,
              juce::Random& random);

// Every automatable parameter to a random legal value; the bypass stays off
// unless includeBypass, so that the instrument is really processing.
void randomiseAll (juce::AudioPluginInstance& instance, juce::Random& random, bool includeBypass);

// Bypass off and every other parameter at its default: a case that must sound.
void resetToDefaults (juce::AudioPluginInstance& instance);

// The parameters whose value is not a finite number in 0..1, with their
// values; empty when all are.
juce::String valuesOutOfRange (juce::AudioPluginInstance& instance);

bool isBypass (juce::AudioPluginInstance& instance, juce::AudioProcessorParameter& parameter);
} // namespace HostAutomation
} // namespace lullora::host
