#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace lullora
{
// Carries the host's notes from the audio thread to the editor's display:
// lock-free, one writer (the block processing) and one reader (the editor's
// timer). When the editor is closed or stalls the queue fills up and further
// messages are skipped; they still reach the synthesiser.
class NoteDisplayQueue
{
public:
    static constexpr int capacity = 16384;

    NoteDisplayQueue();

    // Audio thread. Only note-on, note-off and controller messages are shown,
    // so only those are queued; a long system-exclusive message would need an
    // allocation to copy. Returns false when the message was skipped.
    bool push (const juce::MidiMessageMetadata& event) noexcept;

    // Editor side: hands every waiting message to the callback, oldest first.
    template <typename Callback>
    void drain (Callback&& callback)
    {
        int start1, size1, start2, size2;
        fifo.prepareToRead (fifo.getNumReady(), start1, size1, start2, size2);
        for (int i = 0; i < size1; ++i)
            callback (const_cast<const juce::MidiMessage&> (messages[(size_t) (start1 + i)]));
        for (int i = 0; i < size2; ++i)
            callback (const_cast<const juce::MidiMessage&> (messages[(size_t) (start2 + i)]));
        fifo.finishedRead (size1 + size2);
    }

    int waiting() const noexcept { return fifo.getNumReady(); }

    static bool isShown (const juce::MidiMessageMetadata& event) noexcept;

private:
    juce::AbstractFifo fifo { capacity };
    std::vector<juce::MidiMessage> messages;
};
} // namespace lullora
