#pragma once

#include <juce_graphics/juce_graphics.h>

namespace lullora
{
// Draws a picture stretched to `area` with the clip first cut down to the
// area: a scaled picture is clipped through an edge table of the whole clip,
// which for a large repaint costs more than drawing a small picture.
inline void drawClipped (juce::Graphics& g, const juce::Image& image, const juce::Rectangle<float>& area)
{
    juce::Graphics::ScopedSaveState state (g);
    if (g.reduceClipRegion (area.getSmallestIntegerContainer().expanded (1)))
        g.drawImage (image, area, juce::RectanglePlacement::stretchToFit);
}
} // namespace lullora
