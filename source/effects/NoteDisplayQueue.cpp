/*
 * Writer side of the display queue. Each message is filtered down to a short note or controller
 * event and then copied into a slot that the lock-free FIFO reserves.
 */
#include "effects/NoteDisplayQueue.h"

namespace lullora
{
// Every slot exists from the start, so push only assigns into one.
NoteDisplayQueue::NoteDisplayQueue() : messages ((size_t) capacity) {}

bool NoteDisplayQueue::isShown (const juce::MidiMessageMetadata& event) noexcept
{
    if (event.numBytes < 1 || event.numBytes > 3)
        return false;
    const auto kind = event.data[0] & 0xF0;
    return kind == 0x80 || kind == 0x90 || kind == 0xB0;
}

bool NoteDisplayQueue::push (const juce::MidiMessageMetadata& event) noexcept
{
    if (! isShown (event))
        return false;

    int start1, size1, start2, size2;
    fifo.prepareToWrite (1, start1, size1, start2, size2);
    // A full queue refuses the message rather than waiting for the reader.
    if (size1 + size2 == 0)
        return false;

    auto& slot = messages[(size_t) (size1 > 0 ? start1 : start2)];
    slot = juce::MidiMessage (event.data, event.numBytes, (double) event.samplePosition);
    fifo.finishedWrite (1);
    return true;
}
} // namespace lullora
