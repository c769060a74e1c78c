#include "effects/EditorNotes.h"

void EditorNotes::playNote (int midiNote)
{
    add (juce::MidiMessage::noteOn (1, midiNote, clickVelocity), juce::Time::getMillisecondCounter());
}

void EditorNotes::add (const juce::MidiMessage& message, juce::uint32 timeMs)
{
    const juce::ScopedLock lock (pendingNotesLock);
    pendingNotes.addEvent (message, (int) timeMs);
    if (timeMs >= maximumAgeMs)
        pendingNotes.clear (0, (int) (timeMs - maximumAgeMs));
}

void EditorNotes::mergeInto (juce::MidiBuffer& midi, int numSamples)
{
    const juce::ScopedLock lock (pendingNotesLock);
    if (pendingNotes.isEmpty() || numSamples <= 0)
        return;

    const auto first = (double) pendingNotes.getFirstEventTime();
    const auto last = (double) pendingNotes.getLastEventTime();
    const double scale = numSamples / (last - first + 1.0);
    for (const auto event : pendingNotes)
    {
        const int position = juce::roundToInt ((event.samplePosition - first) * scale);
        midi.addEvent (event.data, event.numBytes, juce::jlimit (0, numSamples - 1, position));
    }
    pendingNotes.clear();
}

void EditorNotes::clear()
{
    const juce::ScopedLock lock (pendingNotesLock);
    pendingNotes.clear();
}

int EditorNotes::pending() const
{
    const juce::ScopedLock lock (pendingNotesLock);
    return pendingNotes.getNumEvents();
}

void EditorNotes::reserve (int bytes)
{
    const juce::ScopedLock lock (pendingNotesLock);
    pendingNotes.ensureSize ((size_t) bytes);
}
