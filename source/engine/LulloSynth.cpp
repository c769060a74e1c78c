#include "engine/LulloSynth.h"

#include <algorithm>

namespace lullora
{
void LulloSynth::reserveForStealing() { stealable.reserve ((size_t) getNumVoices()); }

void LulloSynth::allNotesOff (int midiChannel, bool allowTailOff)
{
    const juce::ScopedLock sl (lock);
    juce::Synthesiser::allNotesOff (midiChannel, allowTailOff);
    // The framework clears the pedals of every channel, whichever one asked.
    for (auto* voice : voices)
        voice->setSustainPedalDown (false);
}

juce::SynthesiserVoice* LulloSynth::findVoiceToSteal (juce::SynthesiserSound* soundToPlay, int, int midiNoteNumber) const
{
    // Re-use the oldest notes first; protect the lowest and the highest notes
    // unless they have been released.
    juce::SynthesiserVoice* low = nullptr;
    juce::SynthesiserVoice* top = nullptr;

    stealable.clear();
    for (auto* voice : voices)
    {
        if (! voice->canPlaySound (soundToPlay))
            continue;
        if (stealable.size() < stealable.capacity())
            stealable.push_back (voice);

        if (! voice->isPlayingButReleased())
        {
            const auto note = voice->getCurrentlyPlayingNote();
            if (low == nullptr || note < low->getCurrentlyPlayingNote())
                low = voice;
            if (top == nullptr || note > top->getCurrentlyPlayingNote())
                top = voice;
        }
    }
    std::sort (stealable.begin(), stealable.end(),
               [] (const juce::SynthesiserVoice* a, const juce::SynthesiserVoice* b) { return a->wasStartedBefore (*b); });

    // With a single note playing, the lowest note takes precedence.
    if (top == low)
        top = nullptr;

    for (auto* voice : stealable)
        if (voice->getCurrentlyPlayingNote() == midiNoteNumber)
            return voice;
    for (auto* voice : stealable)
        if (voice != low && voice != top && voice->isPlayingButReleased())
            return voice;
    for (auto* voice : stealable)
        if (voice != low && voice != top && ! voice->isKeyDown())
            return voice;
    for (auto* voice : stealable)
        if (voice != low && voice != top)
            return voice;

    return top != nullptr ? top : low;
}
} // namespace lullora
