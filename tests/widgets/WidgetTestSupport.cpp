/*
 * Implements the test mouse, the recording delegate's queries and the painting helpers. Mouse
 * keeps the last press's position, time and click count and whether the pointer has moved since
 * then, so a drag or release belongs to the press before it. Each event it builds names the
 * component as both target and originator. RecordingDelegate's queries walk the calls vector in
 * recorded order. paintComponent, pixelAt and channelDistance let a test paint a component and
 * check the colour at a point.
 */
#include "WidgetTestSupport.h"

#include <algorithm>
#include <cstdlib>

namespace lullora::test
{
namespace
{
juce::MouseInputSource mainMouse() { return juce::Desktop::getInstance().getMainMouseSource(); }

juce::ModifierKeys withLeftButton (juce::ModifierKeys extra)
{
    // Adds the left button to whatever modifiers the caller passed, so every press, drag and
    // release reports the button held.
    return extra.withFlags (juce::ModifierKeys::leftButtonModifier);
}
} // namespace

juce::MouseEvent Mouse::event (juce::Point<float> at, juce::ModifierKeys mods, int clicks, bool dragged) const
{
    // The mouse-down position and time come from the last press, so a drag event reports its
    // distance from that press; only the event time is taken fresh.
    return juce::MouseEvent (mainMouse(), at, mods, juce::MouseInputSource::defaultPressure,
                             juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                             juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &component,
                             &component, juce::Time::getCurrentTime(), downAt, downTime, clicks, dragged);
}

void Mouse::press (juce::Point<float> at, juce::ModifierKeys extra, int clicks)
{
    downAt = at;
    downTime = juce::Time::getCurrentTime();
    downClicks = clicks;
    moved = false;
    component.mouseDown (event (at, withLeftButton (extra), clicks, false));
}

void Mouse::dragTo (juce::Point<float> at, juce::ModifierKeys extra)
{
    // Once any drag point differs from the press point, moved stays true, even if the pointer
    // later returns to where it was pressed.
    moved = moved || at != downAt;
    component.mouseDrag (event (at, withLeftButton (extra), downClicks, moved));
}

void Mouse::release (juce::Point<float> at, juce::ModifierKeys extra)
{
    component.mouseUp (event (at, withLeftButton (extra), downClicks, moved));
}

void Mouse::doubleClick (juce::Point<float> at)
{
    press (at);
    release (at);
    // The second press records two clicks and resets the press point, and the double-click call
    // comes between that press and its release.
    press (at, {}, 2);
    component.mouseDoubleClick (event (at, withLeftButton ({}), 2, false));
    release (at);
}

void Mouse::wheel (float deltaY, juce::ModifierKeys extra)
{
    juce::MouseWheelDetails details {};
    details.deltaX = 0.0f;
    details.deltaY = deltaY;
    details.isReversed = false;
    details.isSmooth = false;
    details.isInertial = false;
    const auto centre = component.getLocalBounds().getCentre().toFloat();
    // The wheel event goes to the component's centre with no button held and a click count of
    // zero.
    component.mouseWheelMove (event (centre, extra, 0, false), details);
}

void Mouse::enter()
{
    const auto centre = component.getLocalBounds().getCentre().toFloat();
    component.mouseEnter (event (centre, {}, 0, false));
}

// (-5, -5) lies outside the component's local bounds.
void Mouse::exit() { component.mouseExit (event ({ -5.0f, -5.0f }, {}, 0, false)); }

void Mouse::dragVertically (juce::Point<float> from, int pixels, juce::ModifierKeys extra)
{
    press (from, extra);
    const int step = pixels >= 0 ? 3 : -3;
    int done = 0;
    while (done != pixels)
    {
        // The last step is shortened to land exactly on the target. For 7 pixels the drags go to
        // 3, 6 and then 7; for -4 they go to -3 and then -4; for 0 the loop does not run, so only
        // a press and a release are sent.
        done = std::abs (pixels - done) < 3 ? pixels : done + step;
        dragTo (from.translated (0.0f, (float) done), extra);
    }
    release (from.translated (0.0f, (float) pixels), extra);
}

void Mouse::dragHorizontally (juce::Point<float> from, int pixels, juce::ModifierKeys extra)
{
    press (from, extra);
    const int step = pixels >= 0 ? 3 : -3;
    int done = 0;
    while (done != pixels)
    {
        done = std::abs (pixels - done) < 3 ? pixels : done + step;
        dragTo (from.translated ((float) done, 0.0f), extra);
    }
    release (from.translated ((float) pixels, 0.0f), extra);
}

std::vector<std::string> RecordingDelegate::shape() const
{
    std::vector<std::string> names;
    for (const auto& call : calls)
        if (names.empty() || call.what != "changed" || names.back() != "changed")
            names.push_back (call.what);
    return names;
}

int RecordingDelegate::count (const std::string& what) const
{
    int n = 0;
    for (const auto& call : calls)
        n += call.what == what ? 1 : 0;
    return n;
}

const RecordingDelegate::Call* RecordingDelegate::last (const std::string& what) const
{
    // Searches from the newest call backwards. The returned pointer points into calls and stays
    // valid only until calls grows.
    for (auto call = calls.rbegin(); call != calls.rend(); ++call)
        if (call->what == what)
            return &*call;
    return nullptr;
}

juce::Image paintComponent (juce::Component& component, float scale)
{
    // The image size is the component size times scale, rounded: a width of 50 at scale 1.5 gives
    // 75. It starts cleared, so anything left unpainted stays transparent.
    juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) component.getWidth() * scale),
                       juce::roundToInt ((float) component.getHeight() * scale), true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    component.paintEntireComponent (g, true);
    return image;
}

juce::PixelARGB pixelAt (const juce::Image& image, int x, int y)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    // x and y are image pixels, so they already include the scale the image was painted at.
    return *reinterpret_cast<const juce::PixelARGB*> (data.getPixelPointer (x, y));
}

int alphaAt (const juce::Image& image, int x, int y) { return pixelAt (image, x, y).getAlpha(); }

int channelDistance (juce::PixelARGB pixel, juce::Colour colour)
{
    const auto expected = colour.getPixelARGB();
    // Both sides are premultiplied. A pixel of alpha 255 and red 250 compared with opaque pure red
    // gives 5.
    return std::max ({ std::abs ((int) pixel.getAlpha() - (int) expected.getAlpha()),
                       std::abs ((int) pixel.getRed() - (int) expected.getRed()),
                       std::abs ((int) pixel.getGreen() - (int) expected.getGreen()),
                       std::abs ((int) pixel.getBlue() - (int) expected.getBlue()) });
}
} // namespace lullora::test
