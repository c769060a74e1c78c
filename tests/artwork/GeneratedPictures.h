#pragma once

// The pictures the build drew, and what each is designed to be.

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace lullora::artwork_test
{
struct DesignedPicture
{
    juce::String name;
    int width, height; // pixels: twice the display size
};

// All 87, in the order the archive lists them.
std::vector<DesignedPicture> designedPictures();

juce::File artworkFolder();

// A null image when the file is missing or is not a PNG.
juce::Image decodePng (const juce::File& file);
} // namespace lullora::artwork_test
