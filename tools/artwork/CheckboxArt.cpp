// The ticks of the settings list, on its dark panel: an empty frame, or the
// frame with a lit tick inside.

#include "Canvas.h"
#include "Glow.h"
#include "Palette.h"
#include "Pictures.h"

namespace lullora::artwork
{
juce::Image drawCheckbox (bool ticked)
{
    constexpr float size = 10.0f;
    auto picture = makePicture (static_cast<int> (size * density), static_cast<int> (size * density));
    const auto frame = juce::Rectangle<float> (1.0f, 1.0f, size - 2.0f, size - 2.0f);

    drawInDisplayPixels (picture, [&] (juce::Graphics& g) {
        g.setColour (ticked ? palette::litWhite : juce::Colour (0xff8c9bb0));
        g.drawRoundedRectangle (frame, 1.6f, 0.9f);
    });
    if (ticked)
    {
        juce::Path tick;
        tick.startNewSubPath (2.9f, 5.2f);
        tick.lineTo (4.4f, 6.8f);
        tick.lineTo (7.3f, 3.2f);
        drawGlowing (
            picture,
            [&] (juce::Graphics& g) {
                g.setColour (palette::litWhite);
                g.strokePath (tick,
                              juce::PathStrokeType (1.3f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
            },
            palette::glowBlue, 0.7f, 1.2f);
    }
    return picture;
}
} // namespace lullora::artwork
