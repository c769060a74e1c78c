#include "effects/EditorNotes.h"

namespace lullora
{
namespace
{
// What a message of `size` bytes takes in the buffer: its time, its length and its bytes.
constexpr size_t storedSize (size_t size) { return sizeof (juce::int32) + sizeof (juce::uint16) + size; }
constexpr size_t reservedBytes = EditorNotes::capacityNotes * storedSize (3);
} // namespace

EditorNotes::EditorNotes()
{
    pendingNotes.ensureSize (reservedBytes);
    purgeSpace.ensureSize (reservedBytes);
}

void EditorNotes::playNote (int midiNote)
{
    add (juce::MidiMessage::noteOn (1, midiNote, clickVelocity), juce::Time::getMillisecondCounter());
}

bool EditorNotes::add (const juce::MidiMessage& message, juce::uint32 timeMs)
{
    const juce::ScopedLock lock (pendingNotesLock);
    if (timeMs > maximumAgeMs)
        dropOlderThan ((int) (timeMs - maximumAgeMs));

    if ((size_t) pendingNotes.data.size() + storedSize ((size_t) message.getRawDataSize()) > reservedBytes)
        return false;

    pendingNotes.addEvent (message, (int) timeMs);
    return true;
}

void EditorNotes::dropOlderThan (int timeMs)
{
    // Removing a range from the buffer itself may shrink its storage, which
    // would allocate again later: the notes that stay are copied into the
    // spare buffer, and the two change places.
    if (pendingNotes.isEmpty() || pendingNotes.getFirstEventTime() >= timeMs)
        return;

    purgeSpace.clear();
    for (const auto event : pendingNotes)
        if (event.samplePosition >= timeMs)
            purgeSpace.addEvent (event.data, event.numBytes, event.samplePosition);
    pendingNotes.swapWith (purgeSpace);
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
} // namespace lullora
