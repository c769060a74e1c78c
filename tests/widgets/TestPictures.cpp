#include "TestPictures.h"

#include <cmath>

namespace lullora::test
{
juce::Image solidPicture (int width, int height, juce::Colour colour)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    g.fillAll (colour);
    return image;
}

juce::Colour characterDialColour (int position)
{
    static const juce::Colour colours[] = { juce::Colour (0xFF8A2F2F), juce::Colour (0xFF8A6A2F), juce::Colour (0xFF2F6A8A),
                                            juce::Colour (0xFF3F8A2F) };
    // The position indexes four colours, so only 0 to 3 may be passed.
    return colours[position];
}

std::array<juce::Image, 4> characterPictures()
{
    static const char* const names[] = { "Modern", "Vintage", "Antique", "Eternal" }; // top row first
    std::array<juce::Image, 4> pictures;
    for (int position = 0; position < 4; ++position)
    {
        auto& image = pictures[(size_t) position];
        image = juce::Image (juce::Image::ARGB, 280, 232, true);
        juce::Graphics g (image);
        const juce::Point<float> centre (90.0f, 116.0f);
        g.setColour (characterDialColour (position));
        g.fillEllipse (juce::Rectangle<float> (140.0f, 140.0f).withCentre (centre));
        // The pointer turns from -135 degrees (position 0) to +135 degrees.
        const float angle = juce::MathConstants<float>::pi * (-0.75f + 0.5f * (float) position);
        g.setColour (juce::Colours::white);
        // The end point uses sin for x and minus cos for y, so an angle of 0 points straight up.
        g.drawLine (centre.x, centre.y, centre.x + 60.0f * std::sin (angle), centre.y - 60.0f * std::cos (angle), 8.0f);
        g.setFont (24.0f);
        for (int row = 0; row < 4; ++row)
        {
            // Rows are counted from the top but positions from the bottom, so position 0 lights
            // row 3, the last name.
            const bool active = 3 - row == position;
            g.setColour (active ? juce::Colours::white : juce::Colour (0x80FFFFFF));
            g.drawText (names[row], juce::Rectangle<int> (180, row * 58, 100, 58), juce::Justification::centredLeft);
        }
    }
    return pictures;
}

std::array<juce::Image, 2> roomBoxPictures()
{
    std::array<juce::Image, 2> pictures { juce::Image (juce::Image::ARGB, 114, 114, true),
                                          juce::Image (juce::Image::ARGB, 147, 146, true) };
    for (auto& picture : pictures)
    {
        juce::Graphics g (picture);
        // Inset by 3 so that the 4-pixel outline, centred on the path, stays inside the image.
        const auto bounds = picture.getBounds().toFloat().reduced (3.0f);
        g.setColour (juce::Colour (0xFFFFE9A8));
        g.fillRoundedRectangle (bounds, 8.0f);
        g.setColour (juce::Colours::white);
        g.drawRoundedRectangle (bounds, 8.0f, 4.0f);
    }
    return pictures;
}

juce::Image faderCapPicture()
{
    juce::Image image (juce::Image::ARGB, 72, 40, true);
    juce::Graphics g (image);
    g.setGradientFill (
        juce::ColourGradient (juce::Colour (0xFFE8E8E8), 0.0f, 0.0f, juce::Colour (0xFF8C8C8C), 0.0f, 40.0f, false));
    g.fillRoundedRectangle (image.getBounds().toFloat(), 6.0f);
    g.setColour (juce::Colour (0xFF303030));
    // A 4-pixel bar across the middle of the 40-pixel cap, 6 pixels in from each side.
    g.fillRect (6, 18, 60, 4);
    return image;
}
} // namespace lullora::test
