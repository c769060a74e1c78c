#pragma once

// Every picture the window shows, in the order the build lists them:
// backgrounds, teeth 1 to 66, Character positions, room boxes, fader cap,
// zoom button, check boxes, stars.

#include "ArtworkFonts.h"

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <vector>

namespace lullora::artwork
{
struct CataloguedPicture
{
    juce::String name;         // the archive entry's name, ".png" included
    int width = 0, height = 0; // pixels, twice the display size
    std::function<juce::Image (const ArtworkFonts&)> draw;
};

std::vector<CataloguedPicture> artworkCatalogue();
} // namespace lullora::artwork
