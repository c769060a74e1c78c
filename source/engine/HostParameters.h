#pragma once

#include "engine/ParameterInfo.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace lullora
{
// Builds the JUCE parameter a descriptor row describes: ID from the name
// without spaces (version hint 1), unit as label, and the range, default and
// value texts of the row.
std::unique_ptr<juce::RangedAudioParameter> createHostParameter (const ParameterInfo& row);
} // namespace lullora
