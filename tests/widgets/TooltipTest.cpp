// The value bubble: where it goes around its target and how it is kept inside
// its host, which component hosts it, and its fade counted in timer ticks.

#include "WidgetTestSupport.h"
#include "widgets/BVTooltip.h"

#include <gtest/gtest.h>

namespace lullora::test
{
namespace
{
// A host window standing in for the plug-in's: top (the host's own window)
// > editor (the tooltip's host) > content > the target.
class TooltipFixture : public ::testing::Test
{
protected:
    TooltipFixture()
    {
        top.setSize (500, 400);
        editor.setBounds (0, 0, 400, 300);
        top.addAndMakeVisible (editor);
        content.setBounds (10, 20, 380, 260);
        editor.addAndMakeVisible (content);
        target.setBounds (90, 80, 50, 40); // at (100, 100) in the editor
        content.addAndMakeVisible (target);
    }

    ~TooltipFixture() override { tooltip.stopTimer(); }

    juce::Rectangle<int> placeAt (int position, float margin = 4.0f, juce::Point<float> offset = {})
    {
        tooltip.showFor (&target, 80, 20, position, juce::Justification::centred, margin, offset);
        return tooltip.getBounds();
    }

    // Ticks until and including the one at which `done` holds; -1 if never in 40.
    template <typename Done>
    int ticksUntil (Done done)
    {
        for (int tick = 1; tick <= 40; ++tick)
        {
            tooltip.timerCallback();
            if (done())
                return tick;
        }
        return -1;
    }

    juce::Component top, editor, content, target;
    BVTooltip tooltip;
};
} // namespace

TEST_F (TooltipFixture, eachPositionPlacesTheBubbleAroundTheTarget)
{
    // Target at (100, 100, 50, 40): centre (125, 120); bubble 80 x 20, margin 4.
    struct Case
    {
        int position, x, y;
    };
    const Case cases[] = {
        { 0, 85, 76 },  { 1, 154, 110 }, { 2, 85, 144 },  { 3, 16, 110 }, { 4, 16, 76 },
        { 5, 154, 76 }, { 6, 16, 144 },  { 7, 154, 144 }, { 8, 85, 110 }, { -1, 85, 110 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (placeAt (c.position), juce::Rectangle<int> (c.x, c.y, 80, 20)) << c.position;

    // The offset moves the centre; fractions are cut.
    EXPECT_EQ (placeAt (2, 0.0f, { 10.0f, 26.5f }), juce::Rectangle<int> (95, 166, 80, 20));
}

TEST_F (TooltipFixture, theBubbleIsKeptInsideTheHost)
{
    struct Case
    {
        juce::Rectangle<int> targetInContent;
        int position, x, y;
    };
    const Case cases[] = {
        { { 350, 80, 30, 20 }, 2, 320, 124 }, // at the right edge: pushed left to end at 400
        { { 100, -20, 50, 40 }, 0, 95, 0 },   // at the top, above: raised to 0
        { { -10, 80, 20, 20 }, 3, 0, 100 },   // at the left edge, to the left: 0
        { { 100, 230, 50, 30 }, 2, 95, 280 }, // at the bottom, below: up to end at 300
        { { 350, 230, 30, 30 }, 7, 320, 280 },
    };
    for (const auto& c : cases)
    {
        target.setBounds (c.targetInContent);
        EXPECT_EQ (placeAt (c.position), juce::Rectangle<int> (c.x, c.y, 80, 20)) << c.position;
    }
    // Larger than its host: the far edges win, leaving it at negative positions.
    tooltip.showFor (&target, 500, 350, 2, juce::Justification::centred, 0.0f, {});
    EXPECT_EQ (tooltip.getPosition(), juce::Point<int> (-100, -50));
}

TEST_F (TooltipFixture, theHostIsTheNearestTooltipParentOrTheComponentBelowTheWindow)
{
    placeAt (2);
    EXPECT_EQ (tooltip.getParentComponent(), &editor);
    EXPECT_EQ (editor.getIndexOfChildComponent (&tooltip), editor.getNumChildComponents() - 1);
    EXPECT_TRUE (tooltip.isVisible());

    struct Panel : juce::Component, BVTooltipParent
    {
    } panel;
    panel.setBounds (0, 0, 380, 260);
    content.addAndMakeVisible (panel);
    content.removeChildComponent (&target);
    panel.addAndMakeVisible (target);
    target.setBounds (100, 100, 50, 40);
    EXPECT_EQ (placeAt (2), juce::Rectangle<int> (85, 144, 80, 20));
    EXPECT_EQ (tooltip.getParentComponent(), &panel);
    EXPECT_EQ (editor.getIndexOfChildComponent (&tooltip), -1);
    panel.removeChildComponent (&tooltip);
    panel.removeChildComponent (&target);
}

TEST_F (TooltipFixture, itNeverTakesClicks)
{
    bool self = true, children = true;
    tooltip.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_FALSE (children);
    EXPECT_EQ (tooltip.getAlpha(), 0.0f);
}

TEST_F (TooltipFixture, itFadesInOverTenTicksHoldsFiveAndFadesOutOverTen)
{
    placeAt (2);
    tooltip.setText ("-6.02 dB");
    EXPECT_EQ (tooltip.getText(), "-6.02 dB");
    EXPECT_TRUE (tooltip.isTimerRunning());

    EXPECT_EQ (ticksUntil ([&] { return tooltip.getAlpha() == 1.0f; }), 10);
    EXPECT_EQ (ticksUntil ([&] { return tooltip.getFade() == 1.5f; }), 5); // 15 from invisible
    tooltip.timerCallback();
    EXPECT_EQ (tooltip.getFade(), 1.5f);
    EXPECT_TRUE (tooltip.isTimerRunning()); // showing keeps the timer going

    tooltip.hide();
    EXPECT_EQ (ticksUntil ([&] { return tooltip.getAlpha() < 1.0f; }), 6);  // 5 held
    EXPECT_EQ (ticksUntil ([&] { return tooltip.getAlpha() == 0.0f; }), 9); // 10 falling in all
    EXPECT_EQ (tooltip.getFade(), 0.0f);
    EXPECT_FALSE (tooltip.isTimerRunning());
}

TEST_F (TooltipFixture, aShowDuringTheFadeOutTurnsItAroundFromWhereItIs)
{
    placeAt (2);
    ticksUntil ([&] { return tooltip.getFade() == 1.5f; });
    tooltip.hide();
    for (int tick = 0; tick < 10; ++tick)
        tooltip.timerCallback();
    const float halfway = tooltip.getFade();
    EXPECT_NEAR (halfway, 0.5f, 1.0e-5f);
    placeAt (2);
    EXPECT_EQ (tooltip.getText(), ""); // every show starts with an empty text
    tooltip.timerCallback();
    EXPECT_NEAR (tooltip.getFade(), 0.6f, 1.0e-5f);
}

TEST_F (TooltipFixture, aHideBeforeTheFirstTickShowsNothingAndTheTimerIdles)
{
    placeAt (2);
    tooltip.hide();
    for (int tick = 0; tick < 5; ++tick)
        tooltip.timerCallback();
    EXPECT_EQ (tooltip.getFade(), 0.0f);
    EXPECT_EQ (tooltip.getAlpha(), 0.0f);
    EXPECT_TRUE (tooltip.isTimerRunning());
}

TEST_F (TooltipFixture, aDelayHoldsTheFadeBackOnlyWhileInvisible)
{
    tooltip.showForAfterDelay (0.1f, &target, 80, 20, 2, juce::Justification::centred, 0.0f, {});
    EXPECT_EQ (ticksUntil ([&] { return tooltip.getFade() > 0.0f; }), 7); // 6 ticks of 0.1 s at 60 per second
    tooltip.showForAfterDelay (0.1f, &target, 80, 20, 2, juce::Justification::centred, 0.0f, {});
    EXPECT_EQ (ticksUntil ([&] { return tooltip.getFade() > 0.15f; }), 1);
}

TEST_F (TooltipFixture, aNullTargetOnlyRestartsTheFade)
{
    placeAt (2);
    const auto bounds = tooltip.getBounds();
    tooltip.hide();
    tooltip.showFor (nullptr, 10, 10, 0, 0, 0.0f, {});
    EXPECT_TRUE (tooltip.isShowing());
    EXPECT_EQ (tooltip.getBounds(), bounds);
    EXPECT_EQ (tooltip.getParentComponent(), &editor);
}

TEST_F (TooltipFixture, theBubbleHasABorderRingAroundItsFill)
{
    tooltip.fillColour = juce::Colour (0xCCFFFFFF);
    tooltip.borderColour = juce::Colour (0xFF696969);
    tooltip.borderThickness = 2.0f;
    placeAt (2);
    ticksUntil ([&] { return tooltip.getAlpha() == 1.0f; });
    const auto image = paintComponent (tooltip);
    EXPECT_LE (channelDistance (pixelAt (image, 40, 0), juce::Colour (0xFF696969)), 2);
    // The fill lies over the border's plate.
    EXPECT_LE (channelDistance (pixelAt (image, 5, 10), juce::Colour (0xFF696969).overlaidWith (juce::Colour (0xCCFFFFFF))),
               2);

    tooltip.cornerRadius = 0.0f; // square: the fill, and a one-pixel outline
    const auto square = paintComponent (tooltip);
    EXPECT_LE (channelDistance (pixelAt (square, 0, 0), juce::Colour (0xFF696969)), 2);
    EXPECT_LE (channelDistance (pixelAt (square, 2, 10), juce::Colour (0xCCFFFFFF)), 2);
}
} // namespace lullora::test
