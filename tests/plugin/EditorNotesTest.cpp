/*
 * Tests EditorNotes, which queues timestamped note messages for a later audio block. It checks how
 * mergeInto spreads queued notes over a block, what playNote sends, how stale notes are purged and
 * how a full list refuses more. It also checks that neither adding nor merging allocates, even
 * with the two on separate threads. Allocations are counted with RealtimeCounter scopes, and the
 * last test is skipped where counting is unavailable.
 */
#include "RealtimeCounter.h"

#include "effects/EditorNotes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace lullora
{
namespace
{
// Collects each event's sample position in buffer order, which is what the cases compare.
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
    // The expected positions fit offset times blockSize divided by (span + 1), truncated: 10 × 512
    // / 11 gives 465, and 1 × 100 / 4 gives 25.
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
        // Merging empties the list, whatever the block size.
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

    // With explicit stamps, age is judged against the newest one: at 10600 the note from 10000 is
    // dropped and the note from 10400 is kept.
    notes.add (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 70), 10000);
    notes.add (juce::MidiMessage::noteOn (1, 61, (juce::uint8) 70), 10400);
    EXPECT_EQ (notes.pending(), 2);
    notes.add (juce::MidiMessage::noteOn (1, 62, (juce::uint8) 70), 10600);
    EXPECT_EQ (notes.pending(), 2) << "the note from 600 ms before is dropped";
}

TEST (EditorNotes, AFullListDropsNotesInsteadOfGrowing)
{
    EditorNotes notes;
    // All stamped alike, so the purge keeps every one.
    for (int i = 0; i < EditorNotes::capacityNotes; ++i)
        ASSERT_TRUE (notes.add (juce::MidiMessage::noteOn (1, 31 + i % 66, (juce::uint8) 70), 5000)) << "note " << i;
    EXPECT_FALSE (notes.add (juce::MidiMessage::noteOn (1, 40, (juce::uint8) 70), 5000));
    EXPECT_EQ (notes.pending(), EditorNotes::capacityNotes);

    // Once the old ones age out there is room again.
    EXPECT_TRUE (notes.add (juce::MidiMessage::noteOn (1, 40, (juce::uint8) 70), 5600));
    EXPECT_EQ (notes.pending(), 1);
}

TEST (EditorNotes, PlayingNeverAllocates)
{
    if (! RealtimeCounter::available())
        GTEST_SKIP() << "allocation counting is not available in sanitizer builds";

    const auto note = [] (int i) { return juce::MidiMessage::noteOn (1, 31 + i % 66, (juce::uint8) 70); };

    // Nobody takes the notes: bursts of sweeps across every tooth that
    // outrun the list, then pauses that age a burst out all at once.
    {
        EditorNotes notes;
        RealtimeCounter::Scope scope;
        for (int i = 0; i < 20000; ++i)
            notes.add (note (i), (juce::uint32) (100000 + (i / 1500) * 700 + (i % 1500) / 4));
        scope.stop();
        EXPECT_EQ (scope.allocations(), 0) << "the list grew or shrank while held";
        EXPECT_GT (notes.pending(), 0);
    }

    // The same while the audio thread takes them block by block.
    EditorNotes notes;
    std::atomic<bool> done { false };
    std::atomic<int> mergerAllocations { 0 }, merged { 0 };
    std::thread audio ([&] {
        juce::MidiBuffer block;
        // Reserved before counting starts, so adding events to the block inside the scope needs no
        // new memory.
        block.ensureSize (EditorNotes::capacityNotes * 16);
        RealtimeCounter::Scope scope;
        while (! done.load())
        {
            block.clear();
            notes.mergeInto (block, 64);
            merged += block.getNumEvents();
        }
        scope.stop();
        mergerAllocations = scope.allocations();
    });

    int kept = 0;
    RealtimeCounter::Scope scope;
    for (int i = 0; i < 40000; ++i)
        kept += notes.add (note (i), (juce::uint32) (100000 + (i / 1500) * 700 + (i % 1500) / 4)) ? 1 : 0;
    scope.stop();
    done = true;
    audio.join();

    EXPECT_EQ (scope.allocations(), 0) << "the editor side grew or shrank the list under the lock";
    EXPECT_EQ (mergerAllocations.load(), 0);
    EXPECT_GT (merged.load(), 0);
    // Notes the audio thread did not take in time were purged, never invented.
    EXPECT_LE (merged.load() + notes.pending(), kept);
}
} // namespace lullora
