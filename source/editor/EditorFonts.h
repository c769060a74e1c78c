#pragma once

// The two embedded Roboto Mono faces of the window, each made once, on first
// use, and kept until the framework shuts down (not past it: the faces' glyph
// caches belong to the framework).

#include <juce_graphics/juce_graphics.h>

namespace lullora::EditorFonts
{
// Roboto Mono Regular: the version label.
juce::Typeface::Ptr regular();
// Roboto Mono Medium: the settings list.
juce::Typeface::Ptr medium();
// The version label's font: Roboto Mono Regular at height 10.
const juce::Font& versionLabel();
} // namespace lullora::EditorFonts
