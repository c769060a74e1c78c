#pragma once

// A rotary control: a vertical drag turns it (upward increases), the wheel
// steps it, a double click resets it to the parameter's default.

#include "widgets/BVBackgroundElement.h"
#include "widgets/BVParameterComponent.h"

namespace lullora
{
class BVImageKnob : public BVParameterComponent, public BVBackgroundElement
{
public:
    explicit BVImageKnob (float dragSensitivity);

    // 0 is straight up, positive turns clockwise: -angleRange at 0, +angleRange at 1.
    virtual float valueToAngle (float v);
    virtual float getAngleRange();
    virtual void setAngleRange (float newRange);

    using BVParameterComponent::setValue;
    void setValue (float v, bool repaintNow) override;
    bool syncWithParameter (bool notifyDelegate) override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;

    bool isDragging() const noexcept { return dragging; }

    juce::Image knobImage; // cap picture slot; the instrument's knobs draw no cap

protected:
    int32_t lastX = 0;
    int32_t lastY = 0;
    float angleRange;
    float sensitivity;
    bool dragging = false;
};
} // namespace lullora
