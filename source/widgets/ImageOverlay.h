#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace lullora
{
// A picture stretched over the whole component, drawn above what lies under it.
class ImageOverlay : public juce::Component
{
public:
    void paint (juce::Graphics& g) override;

    // What the overlay shows, drawn into `g` in its own coordinates.
    void paintPicture (juce::Graphics& g) { paintOverlay (g); }

    juce::Image image;
    // Set by a window that draws this overlay into a still picture of its own
    // (through paintPicture); the overlay then paints nothing itself.
    bool composedIntoWindow = false;

protected:
    // What the overlay shows, drawn into its own bounds.
    virtual void paintOverlay (juce::Graphics& g);
};
} // namespace lullora
