#pragma once

// The two Roboto Mono faces the product ships, read from the source folder so
// the pictures use the very files that are compiled into the plug-in.

#include <juce_graphics/juce_graphics.h>

namespace lullora::artwork
{
enum class FontWeight
{
    regular,
    medium
};

class ArtworkFonts
{
public:
    // Reads RobotoMono-Regular.ttf and RobotoMono-Medium.ttf from the folder.
    // isValid is false when either is missing.
    explicit ArtworkFonts (const juce::File& folder);

    bool isValid() const;

    // A font of the given height with extra letter spacing (a fraction of the
    // height, as JUCE's kerning factor).
    juce::Font font (FontWeight weight, float height, float letterSpacing = 0.0f) const;

private:
    juce::Typeface::Ptr regular, medium;
};
} // namespace lullora::artwork
