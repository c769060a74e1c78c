// What the knobs and faders draw, read back from painted pixels: where the
// Volume knob's dot, arc and glow are at either end, and where each fader's
// dot or cap sits.

#include "TestPictures.h"
#include "WidgetTestSupport.h"
#include "widgets/DampSlider.h"
#include "widgets/RoomSlider.h"
#include "widgets/SpaceSlider.h"
#include "widgets/VolumeKnob.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace lullora::test
{
namespace
{
constexpr float scale = 2.0f; // painted as on a high-density screen

juce::PixelARGB pixelAtPoint (const juce::Image& image, juce::Point<float> p)
{
    return pixelAt (image, (int) std::floor (p.x * scale), (int) std::floor (p.y * scale));
}

bool isOpaqueWhite (juce::PixelARGB pixel) { return channelDistance (pixel, juce::Colours::white) <= 2; }

// The glow colour 0x4D white over nothing.
bool isGlow (juce::PixelARGB pixel) { return std::abs ((int) pixel.getAlpha() - 0x4D) <= 3; }

class VolumeKnobDrawing : public ::testing::Test
{
protected:
    VolumeKnobDrawing() { knob.setBounds (0, 0, 113, 110); }

    // A point at `radius` from the dial's centre, `degrees` clockwise from 12 o'clock.
    static juce::Point<float> onDial (float degrees, float radius)
    {
        const float a = juce::degreesToRadians (degrees);
        return { 53.0f + radius * std::sin (a), 55.0f - radius * std::cos (a) };
    }

    juce::Image paintAt (float value)
    {
        knob.setValue (value);
        return paintComponent (knob, scale);
    }

    VolumeKnob knob;
};
} // namespace

TEST_F (VolumeKnobDrawing, theRingIsBuiltOnResizeAndBrightensClockwiseFromTheStartOfTheSweep)
{
    const auto& ring = knob.getRingImage();
    ASSERT_EQ (ring.getWidth(), 84);
    ASSERT_EQ (ring.getHeight(), 84);
    // Along the sweep (-135 degrees, up, +135 degrees) the alpha grows.
    const auto alphaOnRing = [&] (float degrees) {
        const float a = juce::degreesToRadians (degrees);
        return alphaAt (ring, juce::roundToInt (42.0f + 40.0f * std::sin (a)),
                        juce::roundToInt (42.0f - 40.0f * std::cos (a)));
    };
    EXPECT_LT (alphaOnRing (-135.0f), alphaOnRing (0.0f));
    EXPECT_LT (alphaOnRing (0.0f), alphaOnRing (130.0f));
    EXPECT_NEAR (alphaOnRing (-135.0f), 0xA0, 3); // a quarter round from 4:30
    EXPECT_GE (alphaOnRing (130.0f), 0xF8);
}

TEST_F (VolumeKnobDrawing, atZeroTheDotSitsLowerLeftWithoutArcOrGlow)
{
    const auto image = paintAt (0.0f);
    EXPECT_TRUE (isOpaqueWhite (pixelAtPoint (image, onDial (-135.0f, 42.0f))));
    EXPECT_EQ (alphaAt (image, 0, 0), 0);
    // No glow around the dot, no arc along the sweep, no dot at the other end.
    EXPECT_EQ (pixelAtPoint (image, onDial (-135.0f, 50.0f)).getAlpha(), 0);
    EXPECT_EQ (pixelAtPoint (image, onDial (-90.0f, 41.5f)).getAlpha(), 0);
    EXPECT_EQ (pixelAtPoint (image, onDial (0.0f, 41.5f)).getAlpha(), 0);
    EXPECT_EQ (pixelAtPoint (image, onDial (135.0f, 45.0f)).getAlpha(), 0);
}

TEST_F (VolumeKnobDrawing, atOneTheDotSitsLowerRightInAGlowOfRadius16AfterAFullArc)
{
    const auto image = paintAt (1.0f);
    const auto dot = onDial (135.0f, 42.0f);
    EXPECT_TRUE (isOpaqueWhite (pixelAtPoint (image, dot)));
    EXPECT_EQ (pixelAtPoint (image, onDial (-135.0f, 45.0f)).getAlpha(), 0); // no dot at the start, off the arc
    // The glow, outward from the dot: inside radius 16, not beyond it.
    EXPECT_TRUE (isGlow (pixelAtPoint (image, onDial (135.0f, 42.0f + 14.5f))));
    EXPECT_EQ (pixelAtPoint (image, onDial (135.0f, 42.0f + 17.0f)).getAlpha(), 0);
    // The arc runs the whole sweep, one pixel wide.
    for (float degrees : { -90.0f, 0.0f, 90.0f })
    {
        EXPECT_GT (pixelAtPoint (image, onDial (degrees, 41.5f)).getAlpha(), 0x60) << degrees;
        EXPECT_EQ (pixelAtPoint (image, onDial (degrees, 44.0f)).getAlpha(), 0) << degrees;
        EXPECT_EQ (pixelAtPoint (image, onDial (degrees, 39.0f)).getAlpha(), 0) << degrees;
    }
}

TEST_F (VolumeKnobDrawing, theArcStopsAtTheValue)
{
    const auto image = paintAt (0.5f); // straight up
    EXPECT_GT (pixelAtPoint (image, onDial (-90.0f, 41.5f)).getAlpha(), 0x60);
    EXPECT_EQ (pixelAtPoint (image, onDial (90.0f, 41.5f)).getAlpha(), 0);
    EXPECT_TRUE (isOpaqueWhite (pixelAtPoint (image, onDial (0.0f, 42.0f))));
}

TEST (FaderDrawing, theDotTravelsItsSlotAndOnlySpaceGlows)
{
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<BVSlider>()> make;
        int width, height;
        float value, dotY;
        bool glows;
    };
    const Case cases[] = {
        { "Space at 0", [] { return std::make_unique<SpaceSlider>(); }, 50, 124, 0.0f, 109.0f, false },
        { "Space at 1", [] { return std::make_unique<SpaceSlider>(); }, 50, 124, 1.0f, 26.0f, true },
        { "Space at 0.5", [] { return std::make_unique<SpaceSlider>(); }, 50, 124, 0.5f, 67.5f, true },
        { "Damping at 0", [] { return std::make_unique<DampSlider>(); }, 40, 113, 0.0f, 98.0f, false },
        { "Damping at 1", [] { return std::make_unique<DampSlider>(); }, 40, 113, 1.0f, 15.0f, false },
    };
    for (const auto& c : cases)
    {
        auto fader = c.make();
        fader->setBounds (0, 0, c.width, c.height);
        fader->setValue (c.value);
        const auto image = paintComponent (*fader, scale);
        const float x = (float) c.width / 2.0f;
        EXPECT_TRUE (isOpaqueWhite (pixelAtPoint (image, { x, c.dotY }))) << c.name;
        EXPECT_TRUE (isOpaqueWhite (pixelAtPoint (image, { x + 4.0f, c.dotY }))) << c.name;
        EXPECT_EQ (pixelAtPoint (image, { x + 5.5f, c.dotY - 6.0f }).getAlpha() > 0, c.glows) << c.name;
        if (c.glows)
        {
            const float radius = 5.0f + 11.0f * c.value;
            EXPECT_TRUE (isGlow (pixelAtPoint (image, { x + radius - 1.0f, c.dotY }))) << c.name;
            EXPECT_EQ (pixelAtPoint (image, { x + radius + 1.0f, c.dotY }).getAlpha(), 0) << c.name;
        }
        // Nothing else on the fader.
        const float elsewhere = c.dotY > (float) c.height / 2.0f ? 5.0f : (float) c.height - 5.0f;
        EXPECT_EQ (pixelAtPoint (image, { x, elsewhere }).getAlpha(), 0) << c.name;
    }
}

TEST (FaderDrawing, theRoomMixCapRunsTenPixelsFromEitherEnd)
{
    RoomSlider fader;
    fader.setBounds (0, 0, 50, 113);
    const auto bare = paintComponent (fader, scale); // no cap picture: nothing drawn
    for (int y = 0; y < bare.getHeight(); y += 7)
        EXPECT_EQ (alphaAt (bare, 50, y), 0) << y;

    fader.capImage = solidPicture (72, 40, juce::Colours::red); // drawn 36 x 20 from x = 7
    struct Case
    {
        float value, top;
    };
    for (const auto& c : { Case { 0.0f, 83.0f }, Case { 1.0f, 10.0f }, Case { 0.5f, 46.5f } })
    {
        fader.setValue (c.value);
        const auto image = paintComponent (fader, scale);
        EXPECT_LE (channelDistance (pixelAtPoint (image, { 7.5f, c.top + 0.5f }), juce::Colours::red), 2) << c.value;
        EXPECT_LE (channelDistance (pixelAtPoint (image, { 42.5f, c.top + 19.5f }), juce::Colours::red), 2) << c.value;
        EXPECT_EQ (pixelAtPoint (image, { 6.5f, c.top + 10.0f }).getAlpha(), 0) << c.value;
        EXPECT_EQ (pixelAtPoint (image, { 43.5f, c.top + 10.0f }).getAlpha(), 0) << c.value;
        EXPECT_EQ (pixelAtPoint (image, { 25.0f, c.top - 0.5f }).getAlpha(), 0) << c.value;
        EXPECT_EQ (pixelAtPoint (image, { 25.0f, c.top + 20.5f }).getAlpha(), 0) << c.value;
    }
}
} // namespace lullora::test
