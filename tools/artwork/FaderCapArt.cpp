// The Room Mix cap: a small steel block across the slot, with a lit line that
// marks the fader's position.

#include "Canvas.h"
#include "Glow.h"
#include "Palette.h"
#include "Pictures.h"
#include "WindowLayout.h"

namespace lullora::artwork
{
// The body is inset 1 pixel at the sides and 0.8 at the top. First comes a blurred black shadow of
// it, shifted 0.8 down. Then the steel body, grip ridges and outline are drawn, and last the lit
// line with its blue glow on top.
juce::Image drawFaderCap()
{
    const float w = layout::faderCapWidth, h = layout::faderCapHeight;
    auto picture = makePicture (static_cast<int> (w * density), static_cast<int> (h * density));
    const auto body = juce::Rectangle<float> (1.0f, 0.8f, w - 2.0f, h - 2.0f);

    drawGlowOnly (
        picture,
        [&] (juce::Graphics& g) {
            g.setColour (juce::Colours::black);
            g.fillRoundedRectangle (body.translated (0.0f, 0.8f), 2.5f);
        },
        juce::Colours::black, 0.6f, 0.9f);

    drawInDisplayPixels (picture, [&] (juce::Graphics& g) {
        juce::ColourGradient steel (palette::steelBright, 0.0f, body.getY(), palette::steelShadow, 0.0f, body.getBottom(),
                                    false);
        steel.addColour (0.45, palette::steelMid);
        steel.addColour (0.55, juce::Colour (0xff6b788a));
        g.setGradientFill (steel);
        g.fillRoundedRectangle (body, 2.5f);

        // Grip ridges either side of the line.
        g.setColour (juce::Colour (0x50000000));
        // There are two ridges on each side, kept clear of the lit line, which spans from 11 to w
        // - 11.
        for (float x : { 5.0f, 8.0f, w - 9.0f, w - 6.0f })
            g.fillRect (x, body.getY() + 2.5f, 0.8f, body.getHeight() - 5.0f);

        g.setColour (juce::Colour (0xa0101822));
        g.drawRoundedRectangle (body, 2.5f, 0.7f);
    });

    drawGlowing (
        picture,
        [&] (juce::Graphics& g) {
            g.setColour (palette::litWhite);
            // The line is 1.6 tall, centred on the body's vertical centre.
            g.fillRoundedRectangle (11.0f, body.getCentreY() - 0.8f, w - 22.0f, 1.6f, 0.8f);
        },
        palette::glowBlue, 1.0f, 1.5f);
    return picture;
}
} // namespace lullora::artwork
