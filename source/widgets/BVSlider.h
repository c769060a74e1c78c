#pragma once

// A fader: a drag over its height (its width when horizontal) sweeps the
// whole range, upward or rightward increasing. Subclasses draw the moving
// part; the slot and scale belong to the window's background.

#include "widgets/BVBackgroundElement.h"
#include "widgets/BVParameterComponent.h"

namespace lullora
{
class BVSlider : public BVParameterComponent, public BVBackgroundElement
{
public:
    BVSlider();

    bool syncWithParameter (bool notifyDelegate) override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;

    bool isDragging() const noexcept { return dragging; }

    juce::Image capImage;    // the fader cap picture, where the fader has one
    bool horizontal = false; // the instrument's faders are all vertical

protected:
    int32_t lastX = 0;
    int32_t lastY = 0;
    bool dragging = false;
};
} // namespace lullora
