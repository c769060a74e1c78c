#pragma once

// Pictures are drawn at twice their display size. A Canvas is a cleared ARGB
// picture of the given pixel size with a graphics context scaled by 2, so the
// drawing code speaks in display pixels.

#include <juce_graphics/juce_graphics.h>

#include <functional>

namespace lullora::artwork
{
constexpr float density = 2.0f; // picture pixels per display pixel

juce::Image makePicture (int pixelWidth, int pixelHeight);

// Runs draw with a context on the picture, scaled to display pixels.
void drawInDisplayPixels (juce::Image& picture, const std::function<void (juce::Graphics&)>& draw);

// A straight (not premultiplied) colour with components from 0 to 1.
struct Rgba
{
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
};

Rgba mix (const Rgba& from, const Rgba& to, float t);
Rgba fromColour (juce::Colour colour);

// Sets every pixel from shade (x, y), called with the pixel centre in display
// pixels. The result is premultiplied and dithered by a fixed pattern, so
// gradients do not band and every run writes the same bytes.
void shadePixels (juce::Image& picture, const std::function<Rgba (float x, float y)>& shade);

// Draws over (source-over) what is already there, pixel by pixel.
void shadeOver (juce::Image& picture, const std::function<Rgba (float x, float y)>& shade);
} // namespace lullora::artwork
