/*
 * Loads the two font files once, at construction, and builds sized and spaced fonts from them on
 * demand.
 */
#include "ArtworkFonts.h"

namespace lullora::artwork
{
namespace
{
juce::Typeface::Ptr loadTypeface (const juce::File& file)
{
    juce::MemoryBlock data;
    // An unreadable or empty file gives a null typeface, which makes isValid false.
    if (! file.loadFileAsData (data) || data.getSize() == 0)
        return nullptr;
    return juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
}
} // namespace

ArtworkFonts::ArtworkFonts (const juce::File& folder)
    : regular (loadTypeface (folder.getChildFile ("RobotoMono-Regular.ttf"))),
      medium (loadTypeface (folder.getChildFile ("RobotoMono-Medium.ttf")))
{
}

bool ArtworkFonts::isValid() const { return regular != nullptr && medium != nullptr; }

juce::Font ArtworkFonts::font (FontWeight weight, float height, float letterSpacing) const
{
    // Any weight other than medium uses the regular face.
    juce::Font f (weight == FontWeight::medium ? medium : regular);
    f.setHeight (height);
    f.setExtraKerningFactor (letterSpacing);
    return f;
}
} // namespace lullora::artwork
