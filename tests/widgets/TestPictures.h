#pragma once

// Stand-in pictures for the controls, drawn by code at twice their display
// size as the real artwork is: plain enough that a test can tell them apart
// by a pixel, recognisable enough to judge a painted gallery by eye.

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace lullora::test
{
juce::Image solidPicture (int width, int height, juce::Colour colour);

// The four Character switch positions, 280 x 232: a dial turned to the
// position, with the legend's four rows at the right, the active one lit.
// Each position has its own dial colour.
std::array<juce::Image, 4> characterPictures();
juce::Colour characterDialColour (int position);

// The lit small and large Room boxes, 114 x 114 and 147 x 146.
std::array<juce::Image, 2> roomBoxPictures();

// The Room Mix fader cap, 72 x 40.
juce::Image faderCapPicture();
} // namespace lullora::test
