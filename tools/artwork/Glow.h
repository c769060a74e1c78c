#pragma once

// Soft light around what is lit: a Gaussian blur of a shape's alpha, tinted and
// laid under the shape itself.

#include <juce_graphics/juce_graphics.h>

#include <functional>

namespace lullora::artwork
{
// Blurs every channel of the picture; sigma is in display pixels.
void gaussianBlur (juce::Image& picture, float sigma);

// Draws the shape that draw paints, with a glow of the given colour and width
// (sigma, display pixels) around it. strength scales the glow's alpha and may
// exceed 1 to make a narrow glow read brighter.
void drawGlowing (juce::Image& picture, const std::function<void (juce::Graphics&)>& draw, juce::Colour glowColour,
                  float sigma, float strength);

// Only the glow of the shape, without the shape.
void drawGlowOnly (juce::Image& picture, const std::function<void (juce::Graphics&)>& draw, juce::Colour glowColour,
                   float sigma, float strength);
} // namespace lullora::artwork
