#pragma once

// The static parts of a control (an engraved plate under it and its caption),
// drawn once into the window's rendered background instead of on every paint.
// Lengths here are background pixels: twice the control's own.

#include "widgets/BVLabelStyle.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace lullora
{
class BVDynamicImage;

class BVBackgroundElement
{
public:
    virtual ~BVBackgroundElement() = default;

    // Draws elementImage centred on the control, at imageSize.
    virtual void paintElementImage (juce::Graphics& g, const juce::Rectangle<float>& area, const juce::Point<float>& origin);
    virtual void paintLabel (juce::Graphics& g, const juce::Rectangle<float>& area, const juce::Point<float>& origin);
    // For decoration between the plate and the caption; nothing by default.
    virtual void paintDecoration (juce::Graphics& g, const juce::Rectangle<float>& area, const juce::Point<float>& origin);
    // origin: twice the owner's position in the window's content.
    virtual void paintOnBackground (juce::Component& owner, BVDynamicImage& target, juce::Point<float> origin);
    virtual juce::Rectangle<float> getLabelArea (const juce::Rectangle<float>& area, const juce::Point<float>& origin);
    virtual void setAppearance (const juce::Image& newElementImage, const juce::String& newLabelText,
                                const BVLabelStyle& style);
    virtual void setElementImage (const juce::Image& image);

    // The justification of the caption's text within its box, for a position.
    static juce::Justification labelJustification (int position);

    BVLabelStyle labelStyle;
    juce::Image elementImage;
    juce::String labelText;
    juce::Point<float> imageOffset;
    juce::Point<float> imageSize; // (width, height)
};
} // namespace lullora
