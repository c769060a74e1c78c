#pragma once

#include "engine/VibratoFadeIn.h"

#include <juce_audio_basics/juce_audio_basics.h>

// The framework's synthesiser (MIDI bookkeeping, voice allocation and
// stealing) plus what every voice shares: the modulation wheel and the
// vibrato's fade-in curve.
class LulloSynth : public juce::Synthesiser
{
public:
    // Last modulation-wheel position, 0 to 1; written for every controller-1
    // message by the block processing, read by the voices.
    double modWheel = 0.0;

    VibratoFadeIn vibratoFadeIn;
};
