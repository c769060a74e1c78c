#pragma once

#include "ArtworkFonts.h"
#include "PictureFolder.h"

namespace lullora::artwork
{
// The window as the editor lays it out: background and sheen, comb plate and
// engravings, the teeth, the controls in a typical setting (Character on
// Modern, the small room lit, the Room Mix cap at mid travel) with the dots and
// the Volume arc the widgets draw, and, in the full view, a few falling stars
// and one struck tooth. scale is device pixels per window pixel (1 or 2).
juce::Image composeWindow (const PictureFolder& pictures, const ArtworkFonts& fonts, float scale, bool minified);
} // namespace lullora::artwork
