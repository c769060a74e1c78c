#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace lullora
{
// A picture stretched over the whole component, drawn above what lies under it.
class ImageOverlay : public juce::Component
{
public:
    void paint (juce::Graphics& g) override;

    juce::Image image;
};
} // namespace lullora
