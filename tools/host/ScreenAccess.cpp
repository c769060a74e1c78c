/*
 * Reads pixels from the X root window and fakes a left-button click through the XTest extension.
 * Each call opens its own display connection, held in a unique_ptr whose deleter closes it on
 * every return path. capture clips the requested area to the root window, fetches it as one XImage
 * and converts each pixel to 8-bit RGB through Channel, which derives shift and width from the
 * visual's colour masks.
 */
#include "ScreenAccess.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <memory>

namespace lullora::host
{
namespace
{
struct DisplayCloser
{
    void operator() (Display* display) const { XCloseDisplay (display); }
};
using DisplayConnection = std::unique_ptr<Display, DisplayCloser>;

DisplayConnection openDisplay() { return DisplayConnection (XOpenDisplay (nullptr)); }

// The bit position and width of a visual's colour mask.
struct Channel
{
    explicit Channel (unsigned long mask)
    {
        // Zero bits are skipped to find the shift, then one bits counted for the width: mask
        // 0xf800 gives shift 11 and 5 bits.
        while (mask != 0 && (mask & 1) == 0)
        {
            mask >>= 1;
            ++shift;
        }
        while ((mask & 1) != 0)
        {
            mask >>= 1;
            ++bits;
        }
    }

    juce::uint8 of (unsigned long pixel) const
    {
        if (bits == 0)
            return 0;
        const auto value = (pixel >> shift) & ((1ul << bits) - 1);
        // Scales the field to 0 to 255: a 5-bit value of 31 gives 255, and 16 gives 16 * 255 / 31,
        // truncated to 131.
        return (juce::uint8) (value * 255 / ((1ul << bits) - 1));
    }

    int shift = 0, bits = 0;
};
} // namespace

namespace ScreenAccess
{
juce::Image capture (juce::Rectangle<int> area)
{
    auto display = openDisplay();
    if (display == nullptr || area.isEmpty())
        return {};

    const auto root = DefaultRootWindow (display.get());
    XWindowAttributes attributes;
    XGetWindowAttributes (display.get(), root, &attributes);
    // Clipping keeps the XGetImage request within the root window; an area wholly off screen
    // returns a null image.
    area = area.getIntersection ({ 0, 0, attributes.width, attributes.height });
    if (area.isEmpty())
        return {};

    auto* pixels = XGetImage (display.get(), root, area.getX(), area.getY(), (unsigned int) area.getWidth(),
                              (unsigned int) area.getHeight(), AllPlanes, ZPixmap);
    if (pixels == nullptr)
        return {};

    const Channel red (pixels->red_mask), green (pixels->green_mask), blue (pixels->blue_mask);
    juce::Image image (juce::Image::RGB, area.getWidth(), area.getHeight(), false);
    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
        {
            const auto pixel = XGetPixel (pixels, x, y);
            image.setPixelAt (x, y, juce::Colour (red.of (pixel), green.of (pixel), blue.of (pixel)));
        }
    XDestroyImage (pixels);
    return image;
}

bool click (juce::Point<int> position)
{
    auto display = openDisplay();
    int event, error, major, minor;
    if (display == nullptr || ! XTestQueryExtension (display.get(), &event, &error, &major, &minor))
        return false;

    // Screen -1 means the display's current screen; the release goes out 30 ms after the press.
    XTestFakeMotionEvent (display.get(), -1, position.x, position.y, CurrentTime);
    XTestFakeButtonEvent (display.get(), 1, True, CurrentTime);
    XTestFakeButtonEvent (display.get(), 1, False, 30);
    // Sends the queued fake events to the server before the connection closes on return.
    XFlush (display.get());
    return true;
}
} // namespace ScreenAccess
} // namespace lullora::host
