// The host's notes as the window shows them: struck teeth, stars and their
// twinkle, and the notes a click on the comb plays.

#include "EditorFixture.h"

#include "WidgetTestSupport.h"

#include "engine/ParameterInfo.h"

namespace lullora::test
{
namespace
{
// The struck teeth are listed in ascending index order, so cases can compare them with plain
// vectors.
std::vector<int> struckTeeth (const MusicBox& box)
{
    std::vector<int> struck;
    for (int i = 0; i < toothCount; ++i)
        if (box.tooth (i).struck)
            struck.push_back (i);
    return struck;
}

juce::Point<float> toothCentre (const MusicBox& box, int tooth) { return box.tooth (tooth).hitRect.getCentre(); }

TEST_F (EditorTest, HostNotesStrikeTeethAndDropStars)
{
    const auto on = [] (int note, int velocity) { return juce::MidiMessage::noteOn (1, note, (juce::uint8) velocity); };
    const struct
    {
        const char* what;
        std::vector<juce::MidiMessage> events;
        std::vector<int> struck;
        // Notes 31 to 96 map onto teeth 0 to 65 as note minus 31. For example, the chord 40, 44,
        // 47 strikes teeth 9, 13 and 16, while 30 and 97 fall outside the comb.
        size_t stars;
    } cases[] = {
        { "below and above the comb", { on (30, 100), on (97, 100) }, {}, 0 },
        { "the end teeth", { on (31, 100), on (96, 100) }, { 0, 65 }, 2 },
        { "velocity 0 is a note-off", { on (60, 0) }, {}, 0 },
        { "note-offs", { juce::MidiMessage::noteOff (1, 60) }, {}, 0 },
        { "a chord", { on (40, 20), on (44, 64), on (47, 127) }, { 9, 13, 16 }, 3 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Each case opens a fresh window, which closes the previous one, so teeth and stars from
        // one case never carry into the next.
        auto& window = openEditor();
        processBlock (c.events);
        // Notes played in a block reach the window only on its next timer tick.
        window.timerCallback();
        EXPECT_EQ (struckTeeth (window.musicBox), c.struck);
        EXPECT_EQ (window.starCanvas.getStars().size(), c.stars);
    }

    // A falling star leaves the end tooth's anchor: velocity picks its picture.
    auto& window = openEditor();
    processBlock ({ on (96, 116) });
    window.timerCallback();
    ASSERT_EQ (window.starCanvas.getStars().size(), 1u);
    const auto& star = *window.starCanvas.getStars()[0];
    // A velocity of 116 selects star slot 5; the falling star starts at y 213, at the end tooth's
    // anchor x.
    EXPECT_EQ (star.image, &window.starCanvas.starImages[5]);
    EXPECT_FALSE (star.rising);
    EXPECT_FLOAT_EQ (star.startY, 213.0f);
    EXPECT_FLOAT_EQ (star.position.x, window.musicBox.getToothAnchor (65).x);
}

TEST_F (EditorTest, EternalStarsRiseIntoTheirTeeth)
{
    // With the character parameter at 0, stars start near the bottom and rise instead of falling.
    processor().parameter (PluginParameter::character).setValueNotifyingHost (0.0f);
    auto& window = openEditor();
    processBlock ({ juce::MidiMessage::noteOn (1, 31, (juce::uint8) 127) });
    window.timerCallback();
    ASSERT_EQ (window.starCanvas.getStars().size(), 1u);
    EXPECT_TRUE (window.starCanvas.getStars()[0]->rising);
    EXPECT_GT (window.starCanvas.getStars()[0]->position.y, 500.0f) << "it starts at the bottom";
}

TEST_F (EditorTest, TheModulationWheelMakesTheStarsTwinkle)
{
    auto& window = openEditor();
    processBlock ({ juce::MidiMessage::controllerEvent (1, 2, 127) });
    window.timerCallback();
    // Controller 2 at full value changes nothing; only controller 1 at 127 sets the twinkle to 1.
    EXPECT_EQ (window.starCanvas.getTwinkle(), 0.0f) << "controller 2 is not the wheel";

    processBlock ({ juce::MidiMessage::controllerEvent (1, 1, 127) });
    window.timerCallback();
    EXPECT_EQ (window.starCanvas.getTwinkle(), 1.0f);
}

TEST_F (EditorTest, NotesPlayedBeforeTheWindowOpenedAreNotShown)
{
    processBlock ({ juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100) });
    auto& window = openEditor();
    window.timerCallback();
    EXPECT_TRUE (struckTeeth (window.musicBox).empty());
    EXPECT_TRUE (window.starCanvas.getStars().empty());

    processBlock ({ juce::MidiMessage::noteOn (1, 61, (juce::uint8) 100) });
    window.timerCallback();
    // Only the note played after the window opened shows: note 61 lands on tooth 30.
    EXPECT_EQ (struckTeeth (window.musicBox), std::vector<int> { 30 });
}

TEST_F (EditorTest, AClickOnAToothPlaysItInTheNextBlock)
{
    auto& window = openEditor();
    processBlock();
    Mouse mouse (window.musicBox);
    mouse.click (toothCentre (window.musicBox, 20));

    // The click queues exactly one note, and strikes the tooth and drops a star at once, without
    // waiting for a block.
    EXPECT_EQ (processor().editorNotes.pending(), 1);
    EXPECT_EQ (struckTeeth (window.musicBox), std::vector<int> { 20 });
    EXPECT_EQ (window.starCanvas.getStars().size(), 1u);

    juce::MidiBuffer pending;
    {
        // The queue is copied while its lock is held, and the copy is read afterwards.
        const juce::ScopedLock lock (processor().editorNotes.pendingNotesLock);
        pending = processor().editorNotes.pendingNotes;
    }
    const auto message = (*pending.begin()).getMessage();
    EXPECT_TRUE (message.isNoteOn());
    EXPECT_EQ (message.getChannel(), 1);
    // Tooth 20 plays note 51, that is 31 plus 20, on channel 1 at velocity 70.
    EXPECT_EQ (message.getNoteNumber(), 51);
    EXPECT_EQ (message.getVelocity(), 70);

    EXPECT_GT (processBlock(), 0.001f) << "the next block sounds";
    // Processing the block both sounds the note and empties the queue.
    EXPECT_EQ (processor().editorNotes.pending(), 0);
}

TEST_F (EditorTest, ASweepPlaysEachToothOnceAndAGapPlaysNothing)
{
    auto& window = openEditor();
    auto& box = window.musicBox;
    Mouse mouse (box);

    // Across teeth 10 to 15 at mid height, in small steps, lingering on each.
    const float y = box.tooth (15).hitRect.getCentreY();
    mouse.press ({ box.tooth (10).hitRect.getCentreX(), y });
    // Steps of 1.5 pixels send many drag events over each tooth, yet each tooth is queued once,
    // giving notes 41 to 46 in sweep order.
    for (float x = box.tooth (10).hitRect.getCentreX(); x <= box.tooth (15).hitRect.getCentreX(); x += 1.5f)
        mouse.dragTo ({ x, y });
    mouse.release ({ box.tooth (15).hitRect.getCentreX(), y });

    std::vector<int> notes;
    for (const auto event : processor().editorNotes.pendingNotes)
        notes.push_back (event.getMessage().getNoteNumber());
    EXPECT_EQ (notes, (std::vector<int> { 41, 42, 43, 44, 45, 46 }));

    // Between two teeth nothing sounds, and dragging from there plays nothing.
    processor().editorNotes.clear();
    // This is the midpoint between tooth 30's right edge and tooth 31's left edge.
    const float gap = (box.tooth (30).hitRect.getRight() + box.tooth (31).hitRect.getX()) / 2.0f;
    mouse.press ({ gap, y });
    mouse.dragTo ({ box.tooth (31).hitRect.getCentreX(), y });
    mouse.release ({ box.tooth (31).hitRect.getCentreX(), y });
    // A press that starts in a gap plays nothing, even after the drag reaches tooth 31.
    EXPECT_EQ (processor().editorNotes.pending(), 0);
}
} // namespace
} // namespace lullora::test
