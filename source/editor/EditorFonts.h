#pragma once

// The two embedded Roboto Mono faces of the window, each made once, on first
// use, and kept for the life of the program.

#include <juce_graphics/juce_graphics.h>

namespace lullora::EditorFonts
{
// Roboto Mono Regular: the version label.
juce::Typeface::Ptr regular();
// Roboto Mono Medium: the settings list.
juce::Typeface::Ptr medium();
} // namespace lullora::EditorFonts
