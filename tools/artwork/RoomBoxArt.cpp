// The lit room boxes: a bright outline with a soft glow and a faint fill. The
// switch draws the chosen one at 0.2 to 0.5 opacity over its engraved, unlit
// outline, so the light is drawn at full strength here.

#include "Canvas.h"
#include "Glow.h"
#include "Palette.h"
#include "Pictures.h"
#include "WindowLayout.h"

#include <cmath>

namespace lullora::artwork
{
juce::Image drawRoomBox (bool large)
{
    const auto place = large ? layout::largeRoomBox : layout::smallRoomBox;
    auto picture = makePicture (static_cast<int> (std::lround (place.width * density)),
                                static_cast<int> (std::lround (place.height * density)));
    const float m = layout::roomBoxGlowMargin;
    const auto outline = juce::Rectangle<float> (m, m, place.width - 2.0f * m, place.height - 2.0f * m);

    drawInDisplayPixels (picture, [&] (juce::Graphics& g) {
        g.setGradientFill (juce::ColourGradient (palette::glowBlue.withAlpha (0.30f), outline.getX(), outline.getY(),
                                                 palette::glowBlue.withAlpha (0.08f), outline.getRight(),
                                                 outline.getBottom(), false));
        g.fillRoundedRectangle (outline, layout::roomBoxCornerRadius);
    });
    drawGlowing (
        picture,
        [&] (juce::Graphics& g) {
            g.setColour (palette::litWhite);
            g.drawRoundedRectangle (outline, layout::roomBoxCornerRadius, 1.6f);
        },
        palette::glowBlue, 2.4f, 2.2f);
    return picture;
}
} // namespace lullora::artwork
