#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace lullora
{
// Notes played by clicking the music box in the editor. The editor appends
// them with millisecond timestamps; the next block spreads them over its
// samples with their relative timing kept.
//
// The audio thread takes the same lock each block, so the editor side never
// grows the storage while holding it: room for far more notes than the 500 ms
// purge lets gather is set aside up front, and a note that would not fit is
// dropped.
class EditorNotes
{
public:
    static constexpr juce::uint32 maximumAgeMs = 500;
    static constexpr juce::uint8 clickVelocity = 70;
    // A sweep across all 66 teeth many times over within the purge time.
    static constexpr int capacityNotes = 66 * 16;

    EditorNotes();

    // Message thread: a note-on on channel 1 at velocity 70, stamped now.
    void playNote (int midiNote);
    // Drops pending messages older than 500 ms before timeMs, then appends the
    // message stamped timeMs if there is room. Returns whether it was kept.
    bool add (const juce::MidiMessage& message, juce::uint32 timeMs);

    // Audio thread: adds the pending notes to midi within samples 0..n-1 and empties the list.
    void mergeInto (juce::MidiBuffer& midi, int numSamples);

    void clear();
    int pending() const;

    juce::CriticalSection pendingNotesLock;
    juce::MidiBuffer pendingNotes;

private:
    void dropOlderThan (int timeMs);

    juce::MidiBuffer purgeSpace; // as large as pendingNotes, for dropping old notes in place
};
} // namespace lullora
