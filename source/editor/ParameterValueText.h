#pragma once

// What the value tooltip says for a host parameter at a normalised value:
// Damping in percent, the level controls (Room Mix, Space, Volume) in
// decibels, and nothing for the choices (Room, Character).

#include <juce_core/juce_core.h>

namespace lullora
{
juce::String parameterValueText (int parameterIndex, float normalisedValue);
} // namespace lullora
