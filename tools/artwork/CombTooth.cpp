// One steel tine of the comb: rounded at the tip, shaded like a polished bar
// with a highlight along its length, darker at the root where the plate's lip
// overhangs it. The picture's alpha is the tine's silhouette and nothing else:
// the display fills that silhouette to make the tooth's glow.

#include "Canvas.h"
#include "Palette.h"
#include "Pictures.h"

#include "widgets/ToothGeometry.h"

#include <algorithm>
#include <cmath>

namespace lullora::artwork
{
namespace
{
// Left edge of the tine inside its picture, in display pixels.
float tineLeft (int index) { return toothHitRect (index).x - static_cast<float> (toothX[index]); }
} // namespace

int toothPictureWidth (int index)
{
    return static_cast<int> (std::ceil ((tineLeft (index) + toothAreas[index].width + 1.0f) * density));
}

int toothPictureHeight (int index)
{
    return static_cast<int> (std::lround ((toothAreaBottom - toothAreas[index].top) * density));
}

juce::Image drawTooth (int index)
{
    auto picture = makePicture (toothPictureWidth (index), toothPictureHeight (index));
    const float left = tineLeft (index);
    const float width = toothAreas[index].width;
    const float length = static_cast<float> (picture.getHeight()) / density;
    const float tipRadius = std::min (width * 0.45f, 3.2f);

    juce::Path tine;
    tine.addRoundedRectangle (left, -tipRadius, width, length + tipRadius, tipRadius, tipRadius, false, false, true, true);

    drawInDisplayPixels (picture, [&] (juce::Graphics& g) {
        g.reduceClipRegion (tine);

        juce::ColourGradient across (palette::steelShadow, left, 0.0f, palette::steelShadow, left + width, 0.0f, false);
        across.addColour (0.10, palette::steelMid);
        across.addColour (0.30, palette::steelBright);
        across.addColour (0.48, juce::Colour (0xffa9b5c4));
        across.addColour (0.80, juce::Colour (0xff5d6b7f));
        g.setGradientFill (across);
        g.fillRect (left, 0.0f, width, length);

        // The plate's lip shades the root; the sky tints the lower length.
        const float rootShade = std::min (12.0f, length * 0.25f);
        g.setGradientFill (
            juce::ColourGradient (juce::Colour (0xa0060a12), 0.0f, 0.0f, juce::Colour (0x00060a12), 0.0f, rootShade, false));
        g.fillRect (left, 0.0f, width, rootShade);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0x00406890), 0.0f, length * 0.45f, juce::Colour (0x30406890),
                                                 0.0f, length, false));
        g.fillRect (left, length * 0.45f, width, length * 0.55f);

        // The highlight along the tine, fading towards the root.
        const float highlightX = left + width * 0.3f;
        g.setGradientFill (
            juce::ColourGradient (juce::Colour (0x00ffffff), 0.0f, 0.0f, juce::Colour (0xd0ffffff), 0.0f, length, false));
        g.fillRect (highlightX - 0.35f, rootShade * 0.5f, 0.7f, length);

        // The rounded tip catches light on its lower curve.
        g.setColour (juce::Colour (0x50ffffff));
        g.fillEllipse (left + width * 0.2f, length - 2.2f, width * 0.5f, 1.4f);

        g.setColour (juce::Colour (0x80101822));
        g.strokePath (tine, juce::PathStrokeType (0.8f));
    });
    return picture;
}
} // namespace lullora::artwork
