#pragma once

// Text cut into the steel plate, and text that lights up.

#include <juce_graphics/juce_graphics.h>

#include <functional>

namespace lullora::artwork
{
// Paint-filled engraving: a dark lip above the letters, a faint light edge
// below, and the face in the given colour. Centre x and baseline in display
// pixels.
void drawEngravedText (juce::Graphics& g, const juce::String& text, const juce::Font& font, float centreX, float baseline,
                       juce::Colour face);

// Same, with the text starting at x.
void drawEngravedTextFrom (juce::Graphics& g, const juce::String& text, const juce::Font& font, float x, float baseline,
                           juce::Colour face);

// Glyphs of the text as a path, placed by centre x (or left x) and baseline.
juce::Path textPath (const juce::String& text, const juce::Font& font, float x, float baseline, bool centred);
} // namespace lullora::artwork
