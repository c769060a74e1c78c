// The zoom button in the window's top-left corner: a magnifier on a small
// steel disc. Pressed, the lens lights up.

#include "Canvas.h"
#include "Glow.h"
#include "Palette.h"
#include "Pictures.h"
#include "WindowLayout.h"

namespace lullora::artwork
{
juce::Image drawZoomButton (bool pressed)
{
    const float size = layout::zoomIconSize;
    // The picture has size × density pixels per side, truncated by the int casts.
    auto picture = makePicture (static_cast<int> (size * density), static_cast<int> (size * density));
    const float lensX = 6.6f, lensY = 6.6f, lensR = 3.9f;

    juce::Path handle;
    // The handle starts at (9.5, 9.5). That is just beyond the rim point at 45°, which lies 3.9 /
    // √2 ≈ 2.76 from the centre, and it runs diagonally out to (12.4, 12.4).
    handle.startNewSubPath (lensX + 2.9f, lensY + 2.9f);
    handle.lineTo (12.4f, 12.4f);

    drawInDisplayPixels (picture, [&] (juce::Graphics& g) {
        // The disc is inset by half a unit, so its 0.7-wide outline stays inside the picture.
        const auto disc = juce::Rectangle<float> (0.5f, 0.5f, size - 1.0f, size - 1.0f);
        g.setGradientFill (
            juce::ColourGradient (juce::Colour (0xff3b475a), 0.0f, 0.0f, juce::Colour (0xff161c26), 0.0f, size, false));
        g.fillEllipse (disc);
        g.setGradientFill (
            juce::ColourGradient (juce::Colour (0x90d6e2f0), 0.0f, 0.0f, juce::Colour (0x20d6e2f0), 0.0f, size, false));
        g.drawEllipse (disc.reduced (0.3f), 0.7f);
    });

    // One lambda draws the lens and handle for both states, so their geometry matches. Pressed, a
    // 0.55-alpha blue fill goes under the lit outline.
    const auto glass = [&] (juce::Graphics& g) {
        if (pressed)
        {
            g.setColour (palette::glowBlue.withAlpha (0.55f));
            g.fillEllipse (lensX - lensR, lensY - lensR, 2.0f * lensR, 2.0f * lensR);
        }
        g.setColour (pressed ? palette::litWhite : palette::engravedText);
        g.drawEllipse (lensX - lensR, lensY - lensR, 2.0f * lensR, 2.0f * lensR, 1.3f);
        g.strokePath (handle, juce::PathStrokeType (1.9f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    };
    // Only the pressed glyph goes through drawGlowing, and the disc drawn earlier stays as it is.
    if (pressed)
        drawGlowing (picture, glass, palette::glowBlue, 1.2f, 1.6f);
    else
        drawInDisplayPixels (picture, glass);
    return picture;
}
} // namespace lullora::artwork
