#pragma once

// A small picture drawn once, at the screen's scale, into an image whose
// corner sits on a whole screen pixel. Every later draw at that scale is a
// plain copy; scaled drawing costs a resampling of every pixel every time.
// The animation keeps one for each tooth, its glow and each star.

#include "widgets/ScreenGrid.h"

namespace lullora
{
class PixelAlignedPicture
{
public:
    // Draws `draw`'s content (in the caller's own coordinates, inside `area`)
    // into a new image laid on the screen's pixels as `screen` gives them.
    template <typename Draw>
    void prepare (const ScreenGrid& screen, juce::Rectangle<float> area, Draw&& draw)
    {
        grid = screen;
        pixelBounds = juce::Rectangle<float> (grid.toPixels (area.getTopLeft()), grid.toPixels (area.getBottomRight()))
                          .getSmallestIntegerContainer();
        image = {};
        if (pixelBounds.isEmpty())
            return;

        image = juce::Image (juce::Image::ARGB, pixelBounds.getWidth(), pixelBounds.getHeight(), true);
        juce::Graphics g (image);
        g.addTransform (
            juce::AffineTransform::scale (grid.scale)
                .translated (grid.offset.x - (float) pixelBounds.getX(), grid.offset.y - (float) pixelBounds.getY()));
        draw (g);
    }

    // A copy to the screen, at the current opacity.
    void draw (juce::Graphics& g) const { drawSqueezed (g, 1.0f); }

    // The picture shortened from below to `heightFraction` of its height, its
    // top where it was: rows are left out at even spacing down the picture,
    // and the bands between them are copied each one row higher than the last.
    // The tooth that shortens so is vibrating; resampling it would cost far
    // more per pixel than the copies.
    void drawSqueezed (juce::Graphics& g, float heightFraction) const
    {
        if (! image.isValid())
            return;

        const int height = image.getHeight();
        const int dropped = juce::jlimit (0, height - 1, juce::roundToInt ((1.0f - heightFraction) * (float) height));
        if (dropped == 0)
        {
            copyToScreen (g, image, pixelBounds.getY());
            return;
        }

        const int bands = dropped + 1;
        for (int band = 0; band < bands; ++band)
        {
            const int first = band * height / bands + (band > 0 ? 1 : 0); // the band's first row is the one left out
            const int end = (band + 1) * height / bands;
            if (end > first)
                copyToScreen (g, image.getClippedImage ({ 0, first, image.getWidth(), end - first }),
                              pixelBounds.getY() + first - band);
        }
    }

private:
    void copyToScreen (juce::Graphics& g, const juce::Image& part, int pixelTop) const
    {
        drawAtScreenPixel (g, part, { pixelBounds.getX(), pixelTop }, grid);
    }

    juce::Image image;
    juce::Rectangle<int> pixelBounds;
    ScreenGrid grid;
};
} // namespace lullora
