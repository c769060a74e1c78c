/*
 * Loads the PNG for every catalogue entry from one folder into a map keyed by name, once, at
 * construction.
 */
#include "PictureFolder.h"

#include "ArtworkCatalogue.h"
#include "PngFiles.h"

namespace lullora::artwork
{
PictureFolder::PictureFolder (const juce::File& folder)
{
    for (const auto& entry : artworkCatalogue())
        pictures[entry.name] = readPng (folder.getChildFile (entry.name));
}

const juce::Image& PictureFolder::get (const juce::String& name) const
{
    const auto found = pictures.find (name);
    // An unknown name returns the empty member image, so callers always get a reference.
    return found != pictures.end() ? found->second : none;
}
} // namespace lullora::artwork
