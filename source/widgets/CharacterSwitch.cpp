/*
 * Snaps the knob's value to four positions for drawing and reporting, and lets a press on the
 * legend jump straight to a row. A press that moves clickSlop pixels or more stays a turn for the
 * rest of the press, and host updates are refused while the switch is pressed.
 */
#include "widgets/CharacterSwitch.h"

#include <algorithm>
#include <cmath>

namespace lullora
{
using namespace CharacterSwitchLook;

CharacterSwitch::CharacterSwitch() : BVImageKnob (KnobFeel::characterSensitivity) {}

// With 4 positions, 0.4 gives round(1.2) = 1 and 0.5 gives round(1.5) = 2.
int CharacterSwitch::nearestPosition (float v) const { return (int) std::round ((float) (numPositions - 1) * v); }

float CharacterSwitch::getValue()
{
    return std::clamp ((float) nearestPosition (value) / (float) (numPositions - 1), 0.0f, 1.0f);
}

bool CharacterSwitch::syncWithParameter (bool notifyDelegate)
{
    // Returns false without syncing, so the value under the pointer stands.
    if (pressed)
        return false;
    return BVImageKnob::syncWithParameter (notifyDelegate);
}

void CharacterSwitch::paint (juce::Graphics& g)
{
    const int k = nearestPosition (value);
    // An index outside the picture array draws nothing.
    if (k < 0 || k >= (int) positionImages.size())
        return;
    const auto& picture = positionImages[(size_t) k];
    if (picture.isValid())
        g.drawImageTransformed (picture, juce::AffineTransform::scale ((float) getWidth() / (float) picture.getWidth(),
                                                                       (float) getHeight() / (float) picture.getHeight()));
}

void CharacterSwitch::resized() {}

void CharacterSwitch::mouseDown (const juce::MouseEvent& e)
{
    pressed = true;
    movedBeyondClick = false;
    BVImageKnob::mouseDown (e);
}

void CharacterSwitch::mouseDrag (const juce::MouseEvent& e)
{
    if (! movedBeyondClick)
        movedBeyondClick = juce::roundToInt (e.mouseDownPosition.getDistanceFrom (e.position)) >= clickSlop;
    BVImageKnob::mouseDrag (e);
}

void CharacterSwitch::mouseUp (const juce::MouseEvent& e)
{
    pressed = false;
    // A disabled switch ignores the click like every other press.
    if (isEnabled() && ! movedBeyondClick && juce::roundToInt (e.mouseDownPosition.x) >= legendLeft)
    {
        // The legend's rows count from the bottom; the top row takes what is above it.
        const int h = getHeight();
        // Example: height 136 gives 34 px rows; a press at y = 120 is row (136 - 120) / 34 = 0,
        // and one at y = 10 gives 3.
        int row = (h - juce::roundToInt (e.mouseDownPosition.y)) / (h / numPositions);
        if (row > numPositions - 2)
            row = numPositions - 1;
        if (row >= 0)
        {
            setValue (std::clamp ((float) row / (float) (numPositions - 1), 0.0f, 1.0f));
            if (delegate != nullptr)
                delegate->parameterChanged (this, getParameterIndex(), getValue());
        }
    }
    BVImageKnob::mouseUp (e);
}
} // namespace lullora
