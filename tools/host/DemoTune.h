#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace lullora::host
{
// The demo: a public-domain cradle song from 1868, written out here as note
// data (melody and a plain bass), timestamps in seconds.
juce::MidiMessageSequence demoTune();
} // namespace lullora::host
