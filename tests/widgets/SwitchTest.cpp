// The Character switch's legend clicks and its turn threshold, and the Room
// switch's two boxes: which box a point belongs to and when a press and
// release select one.

#include "TestPictures.h"
#include "WidgetTestSupport.h"
#include "widgets/CharacterSwitch.h"
#include "widgets/RoomSwitch.h"

#include <gtest/gtest.h>

namespace lullora::test
{
namespace
{
// Marks a click that must select nothing; as -1 it never equals a row from 0 to 3, so such cases
// check that the value is unchanged instead of computing one.
constexpr int noRow = -1;

class CharacterSwitchFixture : public ::testing::Test
{
protected:
    CharacterSwitchFixture()
    {
        characterSwitch.setBounds (0, 0, 140, 116);
        characterSwitch.setParameterIndex (3);
        // Attached before any mouse event, so the gesture and change calls of every test land in
        // delegate.calls.
        characterSwitch.setDelegate (&delegate);
    }

    // Starts at a position that no expected row equals, so a selection shows.
    void startAwayFrom (int row) { characterSwitch.setValue (row == 3 ? 0.0f : 1.0f); }

    CharacterSwitch characterSwitch;
    RecordingDelegate delegate;
    // Declared after characterSwitch, so the switch it refers to is constructed first.
    Mouse mouse { characterSwitch };
};

struct LegendClick
{
    int x, y, row;
};

class CharacterLegend : public CharacterSwitchFixture, public ::testing::WithParamInterface<LegendClick>
{
};
} // namespace

TEST_P (CharacterLegend, aClickOnTheLegendSelectsItsRowCountedFromTheBottom)
{
    const auto [x, y, row] = GetParam();
    // Every click starts from a value other than the expected row's, so an unchanged value cannot
    // pass for a selection; for noRow the start is 1.0.
    startAwayFrom (row);
    const float before = characterSwitch.getValue();
    mouse.click ({ (float) x, (float) y });

    if (row == noRow)
    {
        EXPECT_EQ (characterSwitch.getValue(), before);
        EXPECT_EQ (delegate.count ("changed"), 0);
    }
    else
    {
        // Rows map evenly onto 0 to 1, so row 2 expects 2/3 and row 3 expects 1.
        EXPECT_EQ (characterSwitch.getValue(), (float) row / 3.0f);
        // ASSERT rather than EXPECT, so a missing call ends the test before the next two lines
        // dereference it.
        ASSERT_NE (delegate.last ("changed"), nullptr);
        EXPECT_EQ (delegate.last ("changed")->value, (float) row / 3.0f);
        EXPECT_EQ (delegate.last ("changed")->index, 3);
    }
    // The click is a gesture either way, closed after the change.
    EXPECT_EQ (delegate.calls.front().what, "started");
    EXPECT_EQ (delegate.calls.back().what, "ended");
}

// Pairs straddle each edge: x 88 lies left of the legend and 89 on it; going up, the bottom row
// runs from y 115 to 88, and rows 1, 2 and 3 start at 87, 58 and 29; (20, 10) is away from the
// legend.
INSTANTIATE_TEST_SUITE_P (Rows, CharacterLegend,
                          ::testing::Values (LegendClick { 88, 100, noRow }, LegendClick { 89, 100, 0 },
                                             LegendClick { 130, 115, 0 }, LegendClick { 130, 88, 0 },
                                             LegendClick { 130, 87, 1 }, LegendClick { 130, 59, 1 },
                                             LegendClick { 130, 58, 2 }, LegendClick { 130, 30, 2 },
                                             LegendClick { 130, 29, 3 }, LegendClick { 130, 0, 3 },
                                             LegendClick { 20, 10, noRow }));

TEST_F (CharacterSwitchFixture, aPressThatMovesFourPixelsIsATurnNotAClick)
{
    struct Case
    {
        float dx, dy;
        bool selects;
    };
    // Distances from the press point, rounded: 2, 3 (2.83), 4 (3.6 rounds up), 4.
    const Case cases[] = { { 0, 2, true }, { 2, 2, true }, { 2, 3, false }, { 0, 4, false }, { -4, 0, false } };
    for (const auto& c : cases)
    {
        // Each case restarts at row 3 with an empty call list, so only a selection of row 0 can
        // move the value to 0.
        characterSwitch.setValue (1.0f);
        delegate.calls.clear();
        const juce::Point<float> press (120.0f, 105.0f); // row 0
        mouse.press (press);
        mouse.dragTo (press.translated (c.dx, c.dy));
        mouse.release (press.translated (c.dx, c.dy));
        if (c.selects)
            EXPECT_EQ (characterSwitch.getValue(), 0.0f) << c.dx << ", " << c.dy;
        else
            EXPECT_EQ (characterSwitch.getValue(), 1.0f) << c.dx << ", " << c.dy;
    }

    // A turn that came back to the press point is still a turn.
    characterSwitch.setValue (1.0f);
    mouse.press ({ 120.0f, 105.0f });
    // Six pixels passes the threshold, so the gesture is already a turn when the next drag brings
    // it back to a distance of 0.
    mouse.dragTo ({ 120.0f, 111.0f });
    mouse.dragTo ({ 120.0f, 105.0f });
    mouse.release ({ 120.0f, 105.0f });
    EXPECT_EQ (characterSwitch.getValue(), 1.0f);
}

TEST_F (CharacterSwitchFixture, theValueSnapsToTheNearestPosition)
{
    // Positions lie a third apart, so the midpoints are 1/6 and 1/2: 0.16 falls below 1/6 and
    // shows 0, 0.17 lies above it and shows 1/3, and 0.5 itself shows 2/3.
    const std::pair<float, float> cases[] = { { 0.0f, 0.0f },        { 0.16f, 0.0f },       { 0.17f, 1.0f / 3.0f },
                                              { 0.4f, 1.0f / 3.0f }, { 0.5f, 2.0f / 3.0f }, { 0.9f, 1.0f } };
    for (const auto& [stored, shown] : cases)
    {
        characterSwitch.setValue (stored);
        EXPECT_EQ (characterSwitch.getValue(), shown) << stored;
    }
}

TEST_F (CharacterSwitchFixture, aHostChangeWaitsUntilThePressEnds)
{
    characterSwitch.setValue (0.0f);
    // The host's value as the delegate reports it, which syncWithParameter reads.
    delegate.parameterValue = 1.0f;
    mouse.press ({ 120.0f, 10.0f });
    // During the press the sync is refused and returns false.
    EXPECT_FALSE (characterSwitch.syncWithParameter (false));
    mouse.release ({ 120.0f, 10.0f }); // selects row 3, as the host did
    delegate.parameterValue = 2.0f / 3.0f;
    // Once the press has ended, the next sync takes the host's 2/3 and returns true.
    EXPECT_TRUE (characterSwitch.syncWithParameter (false));
    EXPECT_EQ (characterSwitch.getValue(), 2.0f / 3.0f);
}

TEST_F (CharacterSwitchFixture, aDisabledSwitchIgnoresLegendClicks)
{
    characterSwitch.setValue (0.0f);
    characterSwitch.setEnabled (false);
    mouse.click ({ 120.0f, 10.0f });
    EXPECT_EQ (characterSwitch.getValue(), 0.0f);
    // A disabled switch records not even a gesture start.
    EXPECT_TRUE (delegate.calls.empty());
}

TEST_F (CharacterSwitchFixture, eachPositionShowsItsOwnPicture)
{
    const auto pictures = characterPictures();
    for (int k = 0; k < 4; ++k)
        characterSwitch.positionImages[(size_t) k] = pictures[(size_t) k];
    for (int k = 0; k < 4; ++k)
    {
        // Each value is nudged 0.1 toward the middle (0 becomes 0.1, 1 becomes 0.9), so the
        // picture shown proves that the value snapped back to k.
        characterSwitch.setValue ((float) k / 3.0f + 0.1f * (k == 3 ? -1.0f : 1.0f));
        // Painted at scale 2, so pixels line up with the pictures' own 280 x 232 grid and (90,
        // 116) is the dial's centre.
        const auto image = paintComponent (characterSwitch, 2.0f);
        // The dial's edge, away from the pointer, at twice the size.
        const auto pixel = pixelAt (image, 90, 116 + 62);
        EXPECT_LE (channelDistance (pixel, characterDialColour (k)), 2) << k;
    }
}

// ---- Room switch ----

TEST (RoomSwitchBoxes, eachPointBelongsToTheBoxUnderItTheSmallOneWinningTheOverlap)
{
    // Box 0 is the small one, 1 the large one and -1 neither.
    struct Case
    {
        int x, y, box;
    };
    // Points sit on both sides of each box edge: the small box reaches from (1, 39) to (57, 95),
    // and (40, 50) and (40, 74) lie in both boxes yet report the small one.
    const Case cases[] = {
        { 40, 50, 0 }, { 24, 39, 0 },  { 57, 73, 0 }, { 1, 39, 0 },   { 57, 95, 0 }, { 0, 50, -1 },
        { 1, 38, -1 }, { 1, 96, -1 },  { 58, 73, 1 }, { 58, 74, -1 }, { 24, 38, 1 }, { 23, 38, -1 },
        { 96, 1, 1 },  { 97, 10, -1 }, { 60, 0, -1 }, { 40, 74, 0 },
    };
    RoomSwitch roomSwitch;
    roomSwitch.setBounds (0, 0, 97, 96);
    for (const auto& c : cases)
    {
        EXPECT_EQ (RoomSwitch::boxAt (c.x, c.y), c.box) << c.x << ", " << c.y;
        // hitTest agrees with boxAt, so a point outside both boxes is not taken by the switch.
        EXPECT_EQ (roomSwitch.hitTest (c.x, c.y), c.box != -1) << c.x << ", " << c.y;
    }
}

TEST (RoomSwitchClicks, aPressAndReleaseOnTheSameBoxSelectsIt)
{
    struct Case
    {
        const char* what;
        juce::Point<float> press, release;
        float before, after;
        bool changed;
    };
    const juce::Point<float> small (20.0f, 80.0f), large (80.0f, 20.0f), overlap (40.0f, 50.0f);
    // Value 0 is the small box and 1 the large one; a click on the box already selected still
    // records a change, while a release off the pressed box records only the gesture.
    const Case cases[] = {
        { "small to small", small, small, 1.0f, 0.0f, true },
        { "large to large", large, large, 0.0f, 1.0f, true },
        { "already selected", large, large, 1.0f, 1.0f, true },
        { "overlap is small", overlap, overlap, 1.0f, 0.0f, true },
        { "small to large", small, large, 1.0f, 1.0f, false },
        { "large to small", large, small, 0.0f, 0.0f, false },
        { "released off both", large, { 5.0f, 5.0f }, 0.0f, 0.0f, false },
    };
    for (const auto& c : cases)
    {
        // Each case builds its own switch and delegate, so the recorded shape holds only that
        // case's calls.
        RoomSwitch roomSwitch;
        RecordingDelegate delegate;
        roomSwitch.setBounds (0, 0, 97, 96);
        roomSwitch.setParameterIndex (0);
        roomSwitch.setDelegate (&delegate);
        roomSwitch.setValue (c.before);
        Mouse mouse (roomSwitch);
        mouse.press (c.press);
        mouse.release (c.release);
        EXPECT_EQ (roomSwitch.getValue(), c.after) << c.what;
        const auto expected = c.changed ? std::vector<std::string> { "started", "changed", "ended" }
                                        : std::vector<std::string> { "started", "ended" };
        EXPECT_EQ (delegate.shape(), expected) << c.what;
    }
}

TEST (RoomSwitchClicks, aDisabledSwitchIgnoresPresses)
{
    RoomSwitch roomSwitch;
    RecordingDelegate delegate;
    roomSwitch.setBounds (0, 0, 97, 96);
    roomSwitch.setDelegate (&delegate);
    roomSwitch.setEnabled (false);
    Mouse mouse (roomSwitch);
    mouse.click ({ 80.0f, 20.0f });
    EXPECT_EQ (roomSwitch.getValue(), 0.0f);
    EXPECT_TRUE (delegate.calls.empty());
}

TEST (RoomSwitchDrawing, theSelectedBoxGlowsAtTheLitOpacity)
{
    RoomSwitch roomSwitch;
    roomSwitch.setBounds (0, 0, 97, 96);
    roomSwitch.boxImages = { solidPicture (114, 114, juce::Colours::white), solidPicture (147, 146, juce::Colours::white) };
    // Each point lies inside one box's area only, so its alpha shows that box alone.
    const juce::Point<int> smallOnly (10, 85), largeOnly (85, 10);

    struct Case
    {
        float value, opacity;
    };
    for (const auto& c : { Case { 0.0f, 0.2f }, Case { 0.0f, 0.5f }, Case { 1.0f, 0.2f }, Case { 1.0f, 0.35f } })
    {
        roomSwitch.setValue (c.value);
        roomSwitch.setLitOpacity (c.opacity);
        const auto image = paintComponent (roomSwitch);
        const auto lit = c.value >= 0.5f ? largeOnly : smallOnly;
        const auto unlit = c.value >= 0.5f ? smallOnly : largeOnly;
        // The lit box carries the opacity as its alpha, for example 0.35 * 255 = 89.25, within
        // 1.5.
        EXPECT_NEAR (alphaAt (image, lit.x, lit.y), c.opacity * 255.0f, 1.5f) << c.value << " at " << c.opacity;
        // The unselected box is not drawn at all.
        EXPECT_EQ (alphaAt (image, unlit.x, unlit.y), 0) << c.value;
    }
}
} // namespace lullora::test
