#pragma once

// Keeps a still picture at the screen's own pixel size: it is drawn (and
// resampled) once per size and zoom, and every repaint after that is a plain
// copy. The window's large layers are stored at twice their size and would
// otherwise be scaled again on every repaint of the animation.

#include <juce_graphics/juce_graphics.h>

namespace lullora
{
class ScreenImageCache
{
public:
    // An opaque picture may be kept without alpha: it is copied faster.
    explicit ScreenImageCache (juce::Image::PixelFormat formatToKeep = juce::Image::ARGB) : format (formatToKeep) {}

    // Draws the kept picture into (0, 0, width, height) of `g`. When the size,
    // the screen's scale or `source` changed since it was kept, `draw` paints
    // the content afresh, in the same coordinates, into a new one.
    template <typename Draw>
    void paint (juce::Graphics& g, int width, int height, const juce::Image& source, Draw&& draw)
    {
        if (width <= 0 || height <= 0)
            return;

        const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
        const int pixelWidth = juce::roundToInt ((float) width * scale);
        const int pixelHeight = juce::roundToInt ((float) height * scale);
        if (pixelWidth <= 0 || pixelHeight <= 0)
            return;

        if (kept.isNull() || kept.getWidth() != pixelWidth || kept.getHeight() != pixelHeight || keptFrom != source
            || keptWidth != width || keptHeight != height)
        {
            kept = juce::Image (format, pixelWidth, pixelHeight, true);
            juce::Graphics keeper (kept);
            keeper.addTransform (
                juce::AffineTransform::scale ((float) pixelWidth / (float) width, (float) pixelHeight / (float) height));
            draw (keeper);
            keptFrom = source;
            keptWidth = width;
            keptHeight = height;
        }

        g.drawImageTransformed (kept, juce::AffineTransform::scale ((float) width / (float) pixelWidth,
                                                                    (float) height / (float) pixelHeight));
    }

    void clear()
    {
        kept = {};
        keptFrom = {};
    }

private:
    juce::Image::PixelFormat format;
    juce::Image kept, keptFrom;
    int keptWidth = 0, keptHeight = 0;
};
} // namespace lullora
