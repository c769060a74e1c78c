#pragma once

// How a text is drawn: a control's caption on the background, or a list
// item's text with its state colours.

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

namespace lullora
{
struct BVLabelStyle
{
    // Where a caption sits around its control; see BVBackgroundElement::getLabelArea.
    enum Position : int32_t
    {
        above = 0,
        right = 1,
        below = 2,
        left = 3,
        aboveLeft = 4,
        aboveRight = 5,
        belowLeft = 6,
        belowRight = 7,
        inside = 8,
    };

    int32_t position = below;
    juce::Colour textColour { 0xFF020202 };
    juce::Colour selectedTextColour { 0xFF020202 };
    juce::Colour pressedTextColour { 0xFF020202 };
    juce::Colour backgroundColour { 0x00000000 };
    juce::Colour selectedBackgroundColour { 0x00000000 };
    juce::Colour pressedBackgroundColour { 0x00000000 };
    float cornerRadius = 3.0f;
    juce::Point<float> offset;
    juce::Font font { 18.0f };
    float fontHeight = 18.0f; // a caption's box is fontHeight + 5 high
};
} // namespace lullora
