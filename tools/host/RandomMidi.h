#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace lullora::host
{
// Random MIDI as a careless sequencer or a stray controller might send it:
// every channel, every note number and velocity (0, a note-off in disguise,
// included), note-offs, the sustain pedal, pitch bend, the modulation wheel
// and other controllers, program changes, all-notes-off and all-sound-off,
// pressure, and system-exclusive messages of any length.
class RandomMidi
{
public:
    explicit RandomMidi (juce::Random& source) : random (source) {}

    juce::MidiMessage next();

    // Adds count random messages at random positions of a block of numSamples.
    void fill (juce::MidiBuffer& midi, int numSamples, int count);

    // Adds count note-ons (velocity 1 to 127, random notes and channels) at
    // random positions, or all at the block's first sample.
    void addNotes (juce::MidiBuffer& midi, int numSamples, int count, bool allAtStart);

    // A chord of count notes the music box plays, at the block's first
    // sample, so that a case has sound to work on.
    void addChord (juce::MidiBuffer& midi, int count, int velocity);

    // The longest system-exclusive message next() makes, in bytes.
    static constexpr int longestSysEx = 1500;

private:
    int channel() { return 1 + random.nextInt (16); }
    int position (int numSamples) { return numSamples > 0 ? random.nextInt (numSamples) : 0; }

    juce::Random& random;
};
} // namespace lullora::host
