#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Notes played by clicking the music box in the editor. The editor appends
// them with millisecond timestamps; the next block spreads them over its
// samples with their relative timing kept.
class EditorNotes
{
public:
    static constexpr juce::uint32 maximumAgeMs = 500;
    static constexpr juce::uint8 clickVelocity = 70;

    // Message thread: a note-on on channel 1 at velocity 70, stamped now.
    void playNote (int midiNote);
    // Appends a message stamped timeMs and drops pending ones older than 500 ms.
    void add (const juce::MidiMessage& message, juce::uint32 timeMs);

    // Audio thread: adds the pending notes to midi within samples 0..n-1 and empties the list.
    void mergeInto (juce::MidiBuffer& midi, int numSamples);

    void clear();
    int pending() const;

    // Keeps the first pushes from allocating.
    void reserve (int bytes);

    juce::CriticalSection pendingNotesLock;
    juce::MidiBuffer pendingNotes;
};
