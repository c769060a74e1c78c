#pragma once

// What the snapshot needs of the X display that a loaded plug-in's window is
// on: its pixels, and a mouse click as a user would make it.

#include <juce_graphics/juce_graphics.h>

namespace lullora::host
{
namespace ScreenAccess
{
// The screen's pixels in `area` (physical pixels), or a null image when the
// display cannot be read.
juce::Image capture (juce::Rectangle<int> area);

// Moves the pointer to `position` (physical pixels) and presses and releases
// the left button there, through the display's test extension. False when
// the display offers no such extension.
bool click (juce::Point<int> position);
} // namespace ScreenAccess
} // namespace lullora::host
