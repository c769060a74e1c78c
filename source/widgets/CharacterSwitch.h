#pragma once

// The Character switch: four positions shown as four pictures. It turns like
// a knob, or a click on a row of the position legend at its right sets it.

#include "widgets/BVImageKnob.h"
#include "widgets/ControlLayout.h"

#include <array>

namespace lullora
{
class CharacterSwitch : public BVImageKnob
{
public:
    CharacterSwitch();

    // The value snapped to the nearest position.
    float getValue() override;
    bool syncWithParameter (bool notifyDelegate) override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    int getNumPositions() const noexcept { return numPositions; }

    // 0 to 3: the pictures of the positions, in choice order.
    std::array<juce::Image, CharacterSwitchLook::numPositionImages> positionImages;

private:
    int nearestPosition (float v) const;

    int32_t numPositions = CharacterSwitchLook::numPositions;
    bool pressed = false;
    bool movedBeyondClick = false;
};
} // namespace lullora
