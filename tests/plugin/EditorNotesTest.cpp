#include "effects/EditorNotes.h"

#include <gtest/gtest.h>

namespace
{
std::vector<int> positions (const juce::MidiBuffer& midi)
{
    std::vector<int> result;
    for (const auto event : midi)
        result.push_back (event.samplePosition);
    return result;
}
} // namespace

TEST (EditorNotes, SpreadOverTheBlockWithTheirRelativeTiming)
{
    struct Case
    {
        const char* what;
        std::vector<juce::uint32> times;
        int blockSize;
        std::vector<int> expected;
    };
    const Case cases[] = {
        { "10 ms apart in 512 samples", { 1000, 1010 }, 512, { 0, 465 } },
        { "equal timestamps", { 2000, 2000, 2000 }, 256, { 0, 0, 0 } },
        { "one note", { 3000 }, 64, { 0 } },
        { "three notes", { 1000, 1001, 1003 }, 100, { 0, 25, 75 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EditorNotes notes;
        for (auto t : c.times)
            notes.add (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 70), t);
        juce::MidiBuffer midi;
        notes.mergeInto (midi, c.blockSize);
        EXPECT_EQ (positions (midi), c.expected);
        EXPECT_EQ (notes.pending(), 0);
    }
}

TEST (EditorNotes, ClickedNotesAreChannelOneVelocity70AndOldOnesArePurged)
{
    EditorNotes notes;
    notes.playNote (64);
    juce::MidiBuffer midi;
    notes.mergeInto (midi, 32);
    ASSERT_EQ (midi.getNumEvents(), 1);
    const auto message = (*midi.begin()).getMessage();
    EXPECT_TRUE (message.isNoteOn());
    EXPECT_EQ (message.getChannel(), 1);
    EXPECT_EQ (message.getNoteNumber(), 64);
    EXPECT_EQ (message.getVelocity(), 70);

    notes.add (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 70), 10000);
    notes.add (juce::MidiMessage::noteOn (1, 61, (juce::uint8) 70), 10400);
    EXPECT_EQ (notes.pending(), 2);
    notes.add (juce::MidiMessage::noteOn (1, 62, (juce::uint8) 70), 10600);
    EXPECT_EQ (notes.pending(), 2) << "the note from 600 ms before is dropped";
}
