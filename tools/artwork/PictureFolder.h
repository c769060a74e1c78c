#pragma once

// The generated pictures read back from their folder, as the editor would see
// them after the archive.

#include <juce_graphics/juce_graphics.h>

#include <map>

namespace lullora::artwork
{
class PictureFolder
{
public:
    explicit PictureFolder (const juce::File& folder);

    // A null image for a name that is missing or does not decode.
    const juce::Image& get (const juce::String& name) const;

private:
    std::map<juce::String, juce::Image> pictures;
    juce::Image none;
};
} // namespace lullora::artwork
