#pragma once

// Small archives and pictures the asset tests write into a scratch folder of
// their own.

#include "assets/AssetArchiveWriter.h"

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <vector>

namespace lullora::testing
{
// A fresh, empty folder under the (test) home's temporary folder.
juce::File freshFolder (const juce::String& name);

void writeBytes (const juce::File& file, const std::vector<uint8_t>& bytes);

// Rewrites the file's contents in place, so a stream that holds it open sees
// the change (replacing the file would leave that stream on the old one).
void overwriteInPlace (const juce::File& file, const std::vector<uint8_t>& bytes);

// A PNG of a width x height picture filled with one colour.
std::vector<uint8_t> pngBytes (int width, int height, juce::Colour colour = juce::Colours::orange);

// Sets the little-endian word at `offset`.
void putWord (std::vector<uint8_t>& bytes, std::size_t offset, uint32_t word);
} // namespace lullora::testing
