// The window's rendered background: its double size, what the walk over the
// children paints and skips, and the pixel operations of the offscreen image.

#include "TestPictures.h"
#include "WidgetTestSupport.h"
#include "widgets/BVBackground.h"
#include "widgets/BVBackgroundElement.h"
#include "widgets/BVBackgroundLayer.h"

#include <gtest/gtest.h>

namespace lullora::test
{
namespace
{
// A control with a plate: a 20 x 20 picture drawn centred at twice its position.
class PlatedControl : public juce::Component, public BVBackgroundElement
{
public:
    // The plate is a solid 20 x 20 picture of the given colour.
    explicit PlatedControl (juce::Colour colour) { setElementImage (solidPicture (20, 20, colour)); }
};

// Has no members of its own; it only carries the layer type, which the walk is expected to skip
// together with its children.
class LayerWindow : public juce::Component, public BVBackgroundLayer
{
};

// Records the size it was asked to paint and paints a 5 x 5 yellow square, so the test can see the
// context's scale.
class Decoration : public BVBackground::Delegate
{
public:
    void paintBackground (juce::Graphics& g, float width, float height) override
    {
        seen = { width, height };
        g.setColour (juce::Colours::yellow);
        g.fillRect (10, 10, 5, 5); // window coordinates
    }
    juce::Point<float> seen;
};

// A colour unlike every plate colour, so a pixel showing it proves that nothing was drawn there.
const juce::Colour fill (0xFF102030);
} // namespace

TEST (Background, aWindowOf440By300RendersAt880By600AndDrawsBackAtHalfSize)
{
    juce::Component window;
    window.setSize (440, 300);
    BVBackground background;
    background.fillColour = fill;
    // Left half red, right half blue, at the rendered size.
    juce::Image base (juce::Image::ARGB, 880, 600, true);
    {
        juce::Graphics g (base);
        g.fillAll (juce::Colours::red);
        g.setColour (juce::Colours::blue);
        // At x = 440 of an 880-wide image, blue covers the right half.
        g.fillRect (440, 0, 440, 600);
    }
    background.baseImage = base;
    Decoration decoration;
    background.delegate = &decoration;

    background.render (window, 440.0f, 300.0f);
    ASSERT_NE (background.getRenderedImage(), nullptr);
    EXPECT_EQ (background.getRenderedImage()->getWidth(), 880);
    EXPECT_EQ (background.getRenderedImage()->getHeight(), 600);
    EXPECT_EQ (decoration.seen, juce::Point<float> (440.0f, 300.0f));
    // The decoration was painted through a context scaled by 2.
    EXPECT_LE (channelDistance (pixelAt (*background.getRenderedImage(), 21, 21), juce::Colours::yellow), 1);
    EXPECT_LE (channelDistance (pixelAt (*background.getRenderedImage(), 29, 29), juce::Colours::yellow), 1);
    EXPECT_LE (channelDistance (pixelAt (*background.getRenderedImage(), 31, 31), juce::Colours::red), 1);

    juce::Image window1x (juce::Image::ARGB, 440, 300, true);
    {
        juce::Graphics g (window1x);
        background.paint (g, 440, 300);
    }
    // Drawn back at 1x, the red–blue edge of the 880-wide image falls at x = 220, so pixel 218 is
    // red and 221 is blue. Pixel 12 lies inside the square's 10..15.
    EXPECT_LE (channelDistance (pixelAt (window1x, 218, 150), juce::Colours::red), 1);
    EXPECT_LE (channelDistance (pixelAt (window1x, 221, 150), juce::Colours::blue), 1);
    EXPECT_LE (channelDistance (pixelAt (window1x, 12, 12), juce::Colours::yellow), 1);
}

TEST (Background, nothingIsDrawnBeforeTheFirstRenderingOrForAWindowUnderHalfAPixel)
{
    BVBackground background;
    juce::Image target (juce::Image::ARGB, 10, 10, true);
    {
        juce::Graphics g (target);
        background.paint (g, 10, 10);
    }
    // Before any render there is no image, and painting leaves the target transparent.
    EXPECT_EQ (alphaAt (target, 5, 5), 0);

    juce::Component window;
    window.setSize (100, 0);
    // A 0.4-unit-high window; the second paint into the same target must still leave it
    // transparent.
    background.render (window, 100.0f, 0.4f);
    {
        juce::Graphics g (target);
        background.paint (g, 10, 10);
    }
    EXPECT_EQ (alphaAt (target, 5, 5), 0);
}

TEST (Background, platesOfVisibleControlsAreDrawnButNotInsideLayersOrHiddenContainers)
{
    juce::Component window;
    window.setSize (200, 100);

    // The control's centre (20, 20) doubled is (40, 40), so its 20-pixel plate covers 30..49.
    PlatedControl direct (juce::Colours::red); // at (10, 10): plate centred at 2 x (20, 20)
    direct.setBounds (10, 10, 20, 20);
    window.addAndMakeVisible (direct);

    // The child's centre is the container's (100, 0) plus (10, 10) plus half its 20 x 20 size,
    // (120, 20), doubled to (240, 40).
    juce::Component container; // at (100, 0): its child's plate at 2 x (100 + 10 + 10, 10 + 10)
    container.setBounds (100, 0, 50, 50);
    PlatedControl nested (juce::Colours::lime);
    nested.setBounds (10, 10, 20, 20);
    container.addAndMakeVisible (nested);
    window.addAndMakeVisible (container);

    // The child's centre (20, 70) doubled would be (40, 140), which must still show the fill.
    LayerWindow layer; // a popup's own window
    layer.setBounds (0, 50, 50, 50);
    PlatedControl inLayer (juce::Colours::blue);
    inLayer.setBounds (10, 10, 20, 20);
    layer.addAndMakeVisible (inLayer);
    window.addAndMakeVisible (layer);

    juce::Component hidden;
    hidden.setBounds (150, 50, 50, 50);
    PlatedControl inHidden (juce::Colours::magenta);
    inHidden.setBounds (10, 10, 20, 20);
    hidden.addAndMakeVisible (inHidden);
    // addChildComponent leaves the container hidden, so its visible child must be skipped too.
    window.addChildComponent (hidden);

    PlatedControl invisible (juce::Colours::cyan);
    invisible.setBounds (60, 10, 20, 20);
    // The control's own centre (70, 20) doubled is (140, 40).
    window.addChildComponent (invisible);

    BVBackground background;
    background.fillColour = fill;
    background.render (window, 200.0f, 100.0f);
    const auto& image = *background.getRenderedImage();

    EXPECT_LE (channelDistance (pixelAt (image, 40, 40), juce::Colours::red), 1);
    EXPECT_LE (channelDistance (pixelAt (image, 31, 31), juce::Colours::red), 1);
    EXPECT_LE (channelDistance (pixelAt (image, 29, 29), fill), 1); // the plate is 20 x 20 background pixels
    EXPECT_LE (channelDistance (pixelAt (image, 240, 40), juce::Colours::lime), 1);
    EXPECT_LE (channelDistance (pixelAt (image, 40, 140), fill), 1);  // in the layer
    EXPECT_LE (channelDistance (pixelAt (image, 340, 140), fill), 1); // in the hidden container
    EXPECT_LE (channelDistance (pixelAt (image, 140, 40), fill), 1);  // invisible itself
}

TEST (BackgroundElement, aLabelSitsAroundItsControlByPosition)
{
    BVBackgroundElement element;
    element.labelText = "Room";
    element.labelStyle.offset = { 1.0f, -2.0f };
    const float w = element.labelStyle.font.getStringWidthFloat ("Room");
    const float h = 23.0f; // font height 18 + 5
    const juce::Rectangle<float> area (0.0f, 0.0f, 100.0f, 60.0f);
    const juce::Point<float> o (200.0f, 300.0f);
    struct Case
    {
        int position;
        float x, y;
    };
    // Positions 0–3 place the label above, right of, below and left of the area, each centred on
    // that side. Positions 4–7 are the above-left, above-right, below-left and below-right
    // corners, and 8 is centred. For example, position 1 starts at the area's right edge, 200 +
    // 100 = 300. Out-of-range 9 and 42 fall back to (0, 0).
    const Case cases[] = {
        { 0, 250 - w / 2, 300 - h },
        { 1, 300, 330 - h / 2 },
        { 2, 250 - w / 2, 360 },
        { 3, 200 - w, 330 - h / 2 },
        { 4, 200, 300 - h },
        { 5, 300 - w, 300 - h },
        { 6, 200, 360 },
        { 7, 300 - w, 360 },
        { 8, 250 - w / 2, 330 - h / 2 },
        { 9, 0, 0 },
        { 42, 0, 0 },
    };
    for (const auto& c : cases)
    {
        element.labelStyle.position = c.position;
        const auto box = element.getLabelArea (area, o);
        // The style offset (1, -2) is added at every position, including the fallback ones.
        EXPECT_FLOAT_EQ (box.getX(), c.x + 1.0f) << c.position;
        EXPECT_FLOAT_EQ (box.getY(), c.y - 2.0f) << c.position;
        EXPECT_FLOAT_EQ (box.getWidth(), w) << c.position;
        EXPECT_FLOAT_EQ (box.getHeight(), h) << c.position;
    }

    element.labelText.clear();
    // An empty label has no area at all.
    EXPECT_EQ (element.getLabelArea (area, o), juce::Rectangle<float>());
}

TEST (BackgroundElement, aNullPictureHasNoSizeAndDrawsNothing)
{
    BVBackgroundElement element;
    element.setElementImage (solidPicture (30, 16, juce::Colours::red));
    // imageSize takes the picture's pixel size.
    EXPECT_EQ (element.imageSize, juce::Point<float> (30.0f, 16.0f));
    // Setting a null picture resets the size to zero.
    element.setAppearance (juce::Image(), "", BVLabelStyle());
    EXPECT_EQ (element.imageSize, juce::Point<float>());

    juce::Image target (juce::Image::ARGB, 40, 40, true);
    juce::Graphics g (target);
    element.paintElementImage (g, { 0.0f, 0.0f, 40.0f, 40.0f }, {});
    element.paintLabel (g, { 0.0f, 0.0f, 40.0f, 40.0f }, {});
    // With a null picture and an empty label neither paint call marks the target.
    EXPECT_EQ (alphaAt (target, 20, 20), 0);
}

TEST (DynamicImage, fadeLowersEveryChannelStoppingAtZero)
{
    BVDynamicImage image (4, 3);
    struct Case
    {
        uint32_t pixel, alphaStep, colourStep, faded;
    };
    // Alpha is lowered by alphaStep and each colour channel by colourStep, each stopping at 0. For
    // example, 0x20100805 with steps of 16 gives alpha 0x10, red 0 and green and blue clamped to
    // 0. Zero steps leave the pixel unchanged.
    const Case cases[] = {
        { 0x20100805, 16, 16, 0x10000000 },
        { 0xFF804020, 1, 0x20, 0xFE602000 },
        { 0x0A0A0A0A, 0x20, 0x01, 0x00090909 },
        { 0xFFFFFFFF, 0, 0, 0xFFFFFFFF },
    };
    for (const auto& c : cases)
    {
        // The same pixel is set again before each fade, so every case starts fresh.
        image.setPixel (2, 1, c.pixel);
        image.fade (c.alphaStep, c.colourStep);
        EXPECT_EQ (image.getPixel (2, 1), c.faded) << std::hex << c.pixel;
    }
}

TEST (DynamicImage, setColourStoresThePremultipliedForm)
{
    BVDynamicImage image (2, 2);
    // Each channel is scaled by alpha / 255. For example, 0x40204080 gives 0x20 · 64 / 255 ≈ 0x08,
    // 0x40 → 0x10 and 0x80 → 0x20.
    const std::pair<uint32_t, uint32_t> cases[] = {
        { 0x80FF0000, 0x80800000 },
        { 0xFFFFFFFF, 0xFFFFFFFF },
        { 0x00FFFFFF, 0x00000000 },
        { 0x40204080, 0x40081020 },
    };
    for (const auto& [straight, premultiplied] : cases)
    {
        image.setColour (straight);
        EXPECT_EQ (image.getPremultipliedColour(), premultiplied) << std::hex << straight;
        // The straight colour is kept as given, even at alpha 0, where the premultiplied form
        // loses it.
        EXPECT_EQ (image.getColour().getARGB(), straight);
        // Without a value, setPixel writes the current colour in its premultiplied form.
        image.setPixel (1, 0);
        EXPECT_EQ (image.getPixel (1, 0), premultiplied);
    }
}

TEST (DynamicImage, pixelsBeyondTheEdgesLandOnTheNearestEdgePixel)
{
    BVDynamicImage image (3, 2);
    // Coordinates are clamped. (10, 10) lands on (2, 1), the bottom-right pixel of a 3 x 2 image,
    // and (-4, -1) lands on (0, 0).
    image.setPixel (10, 10, 0xFF010203);
    EXPECT_EQ (image.getPixel (2, 1), 0xFF010203u);
    image.setPixel (-4, -1, 0xFF040506);
    EXPECT_EQ (image.getPixel (0, 0), 0xFF040506u);
    image.clear();
    EXPECT_EQ (image.getPixel (2, 1), 0u);
    EXPECT_EQ (image.getPixel (0, 0), 0u);
}

TEST (DynamicImage, aFilterDecidesWhatSettingAPixelDoes)
{
    struct Brighten : BVPixelFilter
    {
        void apply (uint32_t* pixel, uint32_t value) override { *pixel |= value; }
    };
    BVDynamicImage image (2, 2);
    // Set before any filter is installed, so the value is stored as it is.
    image.setPixel (0, 0, 0xFF000011);
    image.setPixelFilter (new Brighten);
    image.setPixel (0, 0, 0xFF110000);
    // The filter ORs the new value in: 0xFF000011 | 0xFF110000.
    EXPECT_EQ (image.getPixel (0, 0), 0xFF110011u);
    // Pixels drawn through the framework are the same words.
    juce::Graphics g (image.getImage());
    g.setColour (juce::Colour (0xFF336699));
    g.fillRect (1, 1, 1, 1);
    // An opaque fill through juce::Graphics reads back as the same ARGB word, so getPixel sees the
    // framework's own pixel words.
    EXPECT_EQ (image.getPixel (1, 1), 0xFF336699u);
}
} // namespace lullora::test
