#pragma once

// What the widget tests share: mouse events built the way the framework's
// mouse input source builds them, a delegate that records what it is told, and
// painting a component into an image.

#include "widgets/BVParameterDelegate.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

namespace lullora::test
{
// Drives one component as a mouse would: every event carries positions
// relative to the component, the press position and time through the drag,
// and the left button held from press to release.
class Mouse
{
public:
    explicit Mouse (juce::Component& target) : component (target) {}

    void press (juce::Point<float> at, juce::ModifierKeys extra = {}, int clicks = 1);
    void dragTo (juce::Point<float> at, juce::ModifierKeys extra = {});
    void release (juce::Point<float> at, juce::ModifierKeys extra = {});
    void click (juce::Point<float> at)
    {
        press (at);
        release (at);
    }
    // The framework's sequence for a double click: press, release, second
    // press with the double-click call, release.
    void doubleClick (juce::Point<float> at);
    void wheel (float deltaY, juce::ModifierKeys extra = {});
    void enter();
    void exit();

    // A vertical drag from `from` by `pixels` (positive downward), in steps of
    // a few pixels as a hand makes them, released at the end.
    void dragVertically (juce::Point<float> from, int pixels, juce::ModifierKeys extra = {});
    void dragHorizontally (juce::Point<float> from, int pixels, juce::ModifierKeys extra = {});

    juce::MouseEvent event (juce::Point<float> at, juce::ModifierKeys mods, int clicks, bool dragged) const;

private:
    juce::Component& component;
    juce::Point<float> downAt;
    juce::Time downTime;
    int downClicks = 1;
    bool moved = false;
};

inline const juce::ModifierKeys alt { juce::ModifierKeys::altModifier };

// Remembers every call in order, and answers with the values set on it.
class RecordingDelegate : public BVParameterDelegate
{
public:
    struct Call
    {
        std::string what;
        int index = -1;
        float value = 0.0f;
    };

    void parameterChanged (BVParameterComponent*, int index, float value) override
    {
        calls.push_back ({ "changed", index, value });
    }
    void mouseEnteredParameter (BVParameterComponent*, int index) override { calls.push_back ({ "entered", index }); }
    void mouseExitedParameter (BVParameterComponent*, int index) override { calls.push_back ({ "exited", index }); }
    void gestureStarted (BVParameterComponent*, int index) override { calls.push_back ({ "started", index }); }
    void gestureEnded (BVParameterComponent*, int index) override { calls.push_back ({ "ended", index }); }
    float getDefaultValue (int) override { return defaultValue; }
    float getParameterValue (int) override { return parameterValue; }

    // The call names in order, "changed" once for a run of changes.
    std::vector<std::string> shape() const;
    int count (const std::string& what) const;
    const Call* last (const std::string& what) const;

    std::vector<Call> calls;
    float defaultValue = 0.25f;
    float parameterValue = 0.0f;
};

// The component painted with its children into a transparent image `scale`
// times its size.
juce::Image paintComponent (juce::Component& component, float scale = 1.0f);

juce::PixelARGB pixelAt (const juce::Image& image, int x, int y);
int alphaAt (const juce::Image& image, int x, int y);
// The largest difference of any channel, premultiplied, between the pixel and the colour.
int channelDistance (juce::PixelARGB pixel, juce::Colour colour);
} // namespace lullora::test
