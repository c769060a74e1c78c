#pragma once

#include <juce_graphics/juce_graphics.h>

namespace lullora::artwork
{
// Replaces the file with the picture as PNG. False when it cannot be written.
bool writePng (const juce::Image& picture, const juce::File& file);

// A null image when the file is missing or not a PNG.
juce::Image readPng (const juce::File& file);
} // namespace lullora::artwork
