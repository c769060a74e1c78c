// The picture button: which releases click it, in which order it tells its
// listeners, and how it looks pressed, unclickable or without a picture.

#include "TestPictures.h"
#include "WidgetTestSupport.h"
#include "widgets/BVButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lullora::test
{
namespace
{
struct OrderDelegate : BVButton::Delegate
{
    explicit OrderDelegate (std::vector<std::string>& log) : calls (log) {}
    void buttonClicked (BVButton*) override { calls.push_back ("delegate"); }
    std::vector<std::string>& calls;
};

class ButtonFixture : public ::testing::Test
{
protected:
    ButtonFixture()
    {
        // The 40 x 20 bounds are what the edge cases below measure against: a release at x = 40 or
        // y = 20 lies on the right or bottom edge.
        button.setBounds (0, 0, 40, 20);
        // Both listeners append to the same `calls` vector, so one comparison checks which of them
        // ran and in what order.
        button.delegate = &delegate;
        button.onClick = [this] (juce::Component* source) {
            // The label also records whether the callback was handed this button as its source or
            // some other component.
            calls.push_back (source == &button ? "onClick" : "onClick from elsewhere");
        };
    }

    // Declared before `delegate`, so the vector is built before the delegate binds its reference
    // to it.
    std::vector<std::string> calls;
    OrderDelegate delegate { calls };
    BVButton button;
    // Declared after `button`, so the button exists when the Mouse is built on it and is destroyed
    // after it.
    Mouse mouse { button };
};
} // namespace

TEST_F (ButtonFixture, aReleaseOnTheRightOrBottomEdgeStillClicks)
{
    struct Case
    {
        float x, y;
        bool clicks;
    };
    // Every press is at the centre (20, 10). Releases at x = 40 or y = 20 still click, so the
    // right and bottom edges count as inside. One pixel beyond (41, 21) or before (-1) does not
    // click.
    const Case cases[] = { { 0, 0, true },    { 40, 20, true },  { 40, 10, true },  { 20, 20, true },
                           { 41, 10, false }, { 20, 21, false }, { -1, 10, false }, { 20, -1, false } };
    for (const auto& c : cases)
    {
        // Cleared per case, so the expectation sees only this release's notifications.
        calls.clear();
        mouse.press ({ 20.0f, 10.0f });
        EXPECT_TRUE (button.isPressed());
        mouse.release ({ c.x, c.y });
        EXPECT_FALSE (button.isPressed());
        // A click must reach the delegate first and then onClick.
        const auto expected = c.clicks ? std::vector<std::string> { "delegate", "onClick" } : std::vector<std::string> {};
        EXPECT_EQ (calls, expected) << c.x << ", " << c.y;
    }
}

TEST_F (ButtonFixture, aButtonThatIsNotClickableOrNotEnabledIgnoresTheMouse)
{
    // With `clickable` off, a press does not even enter the pressed state. It is switched back on
    // before the second half, so only the disabled parent is tested there.
    button.clickable = false;
    mouse.click ({ 20.0f, 10.0f });
    EXPECT_FALSE (button.isPressed());
    button.clickable = true;

    juce::Component window;
    window.setSize (100, 100);
    window.addAndMakeVisible (button);
    // Disabling the parent is enough: the button itself is never disabled directly.
    window.setEnabled (false);
    mouse.click ({ 20.0f, 10.0f });
    EXPECT_TRUE (calls.empty());
    // Detaches the fixture's button before the local window goes out of scope.
    window.removeChildComponent (&button);
}

TEST_F (ButtonFixture, itsPicturesAndOpacityFollowItsState)
{
    button.setSize (20, 20);
    // The 32 x 32 pictures are drawn at 16 x 16 in a 20 x 20 button. (20 - 16) / 2 leaves the
    // 2-pixel margin tested below.
    button.imageSize = { 16.0f, 16.0f };
    button.normalImage = solidPicture (32, 32, juce::Colours::white);
    struct Case
    {
        const char* what;
        bool pressed, clickable, usePressedImage, hasDisabledImage;
        juce::Colour colour;
        float opacity;
    };
    // Without a pressed picture, a pressed button dims the normal one to 0.8. With one, it shows
    // red at full opacity. An unclickable button without a disabled picture dims to 0.3, and with
    // one it shows blue at full opacity.
    const Case cases[] = {
        { "idle", false, true, false, false, juce::Colours::white, 1.0f },
        { "pressed", true, true, false, false, juce::Colours::white, 0.8f },
        { "pressed picture", true, true, true, false, juce::Colours::red, 1.0f },
        { "unclickable", false, false, false, false, juce::Colours::white, 0.3f },
        { "unclickable with picture", false, false, false, true, juce::Colours::blue, 1.0f },
    };
    for (const auto& c : cases)
    {
        button.usePressedImage = c.usePressedImage;
        button.pressedImage = solidPicture (32, 32, juce::Colours::red);
        button.disabledImage = c.hasDisabledImage ? solidPicture (32, 32, juce::Colours::blue) : juce::Image();
        // Made clickable before the press, because an unclickable button ignores presses. Only
        // after the press does it take the case's clickability, which gives the
        // pressed-and-unclickable combinations.
        button.clickable = true;
        if (c.pressed)
            mouse.press ({ 10.0f, 10.0f });
        button.clickable = c.clickable;

        const auto image = paintComponent (button);
        const auto centre = pixelAt (image, 10, 10);
        // For example, 0.8 x 255 = 204 must be matched within 1.5.
        EXPECT_NEAR (centre.getAlpha(), c.opacity * 255.0f, 1.5f) << c.what;
        EXPECT_LE (channelDistance (centre, c.colour.withMultipliedAlpha (c.opacity)), 2) << c.what;
        // Drawn at imageSize, centred: a 2-pixel margin stays empty.
        EXPECT_EQ (alphaAt (image, 1, 10), 0) << c.what;
        // Column 2 is the first covered column, and 18 = 2 + 16 is the first empty one past the
        // picture.
        EXPECT_GT (alphaAt (image, 2, 10), 0) << c.what;
        EXPECT_EQ (alphaAt (image, 18, 18), 0) << c.what;

        button.clickable = true;
        // Clickability is restored so that the release is taken and the button leaves the pressed
        // state. The release point lies outside the bounds, so it does not click.
        mouse.release ({ 100.0f, 100.0f });
    }

    // Pressed with the pressed picture missing: nothing at all for that moment.
    button.usePressedImage = true;
    button.pressedImage = {};
    mouse.press ({ 10.0f, 10.0f });
    // Because `usePressedImage` is set and the pressed picture is empty, the centre pixel is fully
    // transparent.
    EXPECT_EQ (alphaAt (paintComponent (button), 10, 10), 0);
    mouse.release ({ 100.0f, 100.0f });
}

TEST_F (ButtonFixture, withoutAPictureItDrawsADarkPlateThatLightensWhenPressed)
{
    // The caption is off, so the sampled pixel at the left edge shows only the plate.
    button.drawDefaultCaption = false;
    const auto idle = pixelAt (paintComponent (button), 2, 10);
    EXPECT_LE (channelDistance (idle, juce::Colour (0xA0222222)), 1);
    mouse.press ({ 10.0f, 10.0f });
    // Pressed, the plate keeps the same RGB with a smaller top (alpha) byte, 0x80 instead of 0xA0.
    EXPECT_LE (channelDistance (pixelAt (paintComponent (button), 2, 10), juce::Colour (0x80222222)), 1);
    // This release is inside the bounds and so is a full click. It logs into `calls`, which this
    // test never checks.
    mouse.release ({ 10.0f, 10.0f });
    button.drawDefaultCaption = true;

    // The caption is drawn over the middle unless switched off.
    const auto countBright = [] (const juce::Image& image) {
        int bright = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                bright += pixelAt (image, x, y).getGreen() > 0x80 ? 1 : 0;
        return bright;
    };
    EXPECT_GT (countBright (paintComponent (button)), 10);
    button.drawDefaultCaption = false;
    EXPECT_EQ (countBright (paintComponent (button)), 0);
}
} // namespace lullora::test
