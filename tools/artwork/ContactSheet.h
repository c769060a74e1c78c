#pragma once

#include "ArtworkFonts.h"
#include "PictureFolder.h"

namespace lullora::artwork
{
// All catalogued pictures on a checkerboard, each with its name and pixel size,
// so that transparency and edges can be judged at a glance. Large pictures are
// shown scaled down to fit.
juce::Image drawContactSheet (const PictureFolder& pictures, const ArtworkFonts& fonts);
} // namespace lullora::artwork
