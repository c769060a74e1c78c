#pragma once

// Painting on whole screen pixels: where a component's coordinates fall on
// the screen's pixel grid, and a copy of a picture that lands exactly on it
// (so the renderer copies it rather than resampling it).

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

namespace lullora
{
// How a component's own coordinates meet the screen's pixels while it paints:
// `scale` pixels per unit, and its origin `offset` (0 to 1) of a pixel past a
// whole one. At 150 % a component 17 units down starts half a pixel down.
struct ScreenGrid
{
    float scale = 0.0f; // 0: not known yet
    juce::Point<float> offset;

    // Painting starts at the top-level component, on a whole pixel.
    static ScreenGrid of (const juce::Component& component, juce::Graphics& g)
    {
        const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
        const auto origin = component.getTopLevelComponent()->getLocalPoint (&component, juce::Point<float>()) * scale;
        return { scale, { origin.x - std::floor (origin.x), origin.y - std::floor (origin.y) } };
    }

    // Where a point of the component falls, in pixels counted from the
    // component's origin plus `offset`: whole numbers here are whole screen pixels.
    juce::Point<float> toPixels (juce::Point<float> p) const { return p * scale + offset; }

    bool operator== (const ScreenGrid& other) const { return scale == other.scale && offset == other.offset; }
    bool operator!= (const ScreenGrid& other) const { return ! operator== (other); }
};

// Copies `picture` with its corner on the whole screen pixel `pixel` (counted
// as ScreenGrid::toPixels counts). The position is given a sixteenth of a
// pixel past the corner: the renderer copies without resampling only when the
// position, after the context's own transform and its rounding, lies just
// past a whole pixel.
inline void drawAtScreenPixel (juce::Graphics& g, const juce::Image& picture, juce::Point<int> pixel, const ScreenGrid& grid)
{
    const auto corner = pixel.toFloat() - grid.offset + juce::Point<float> (0.0625f, 0.0625f);
    g.drawImageTransformed (picture, juce::AffineTransform::translation (corner).scaled (1.0f / grid.scale));
}
} // namespace lullora
