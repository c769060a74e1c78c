#pragma once

#include "engine/VibratoFadeIn.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace lullora
{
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

    // Sizes the stealing list for every voice; call after adding the voices.
    void reserveForStealing();

    // The framework forgets every held sustain pedal on all-notes-off, but a music
    // box note rings on through a tail-off, so its voice would still believe
    // the pedal down. Release it there too, so a later note-off finds the
    // voice and the synthesiser agreeing.
    void allNotesOff (int midiChannel, bool allowTailOff) override;

protected:
    // The framework's choice of voice to steal, made without allocating: its own
    // version frees and regrows its list on every steal, on the audio thread.
    juce::SynthesiserVoice* findVoiceToSteal (juce::SynthesiserSound* soundToPlay, int midiChannel,
                                              int midiNoteNumber) const override;

private:
    mutable std::vector<juce::SynthesiserVoice*> stealable;
};
} // namespace lullora
