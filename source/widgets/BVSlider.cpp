/*
 * A fader that changes its value by a drag along its axis, a wheel step or a double-click reset,
 * and brackets each drag with gesture start and end through the shared helpers.
 */
#include "widgets/BVSlider.h"

#include "widgets/ControlLayout.h"
#include "widgets/ParameterInteraction.h"

namespace lullora
{
// Starts at the fader's initial value instead of the base class's 0.
BVSlider::BVSlider() { value = FaderLook::initialValue; }

bool BVSlider::syncWithParameter (bool notifyDelegate)
{
    // The user's hand wins over the host's echo of it.
    if (dragging)
        return false;
    return BVParameterComponent::syncWithParameter (notifyDelegate);
}

void BVSlider::mouseDown (const juce::MouseEvent& e)
{
    if (! isEnabled())
        return;
    dragging = true;
    const auto press = e.getMouseDownPosition();
    lastX = press.x;
    lastY = press.y;
    notifyGestureStarted();
}

void BVSlider::mouseDrag (const juce::MouseEvent& e)
{
    if (! isEnabled())
        return;
    const float fine = e.mods.isAltDown() ? ParameterInteraction::fineDragFactor : 1.0f;
    // Only movement along the slider's own axis counts; Alt scales it by the fine factor.
    const float d = (float) (horizontal ? e.x - lastX : e.y - lastY) * fine;
    lastX = e.x;
    lastY = e.y;
    // A rightward drag counts as positive as it stands; a vertical d is negated because screen y
    // grows downward, so dragging upward raises the value.
    if (horizontal)
        moveByDrag (d, (float) getWidth());
    else
        moveByDrag (-d, (float) getHeight());
}

void BVSlider::mouseUp (const juce::MouseEvent&)
{
    // Cleared before the enabled check, so syncWithParameter resumes even if the slider was
    // disabled in the middle of a drag.
    dragging = false;
    if (isEnabled())
        notifyGestureEnded();
}

void BVSlider::mouseDoubleClick (const juce::MouseEvent&)
{
    if (isEnabled())
        resetToDefault();
}

void BVSlider::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (isEnabled())
        stepByWheel (e, wheel);
}

void BVSlider::mouseEnter (const juce::MouseEvent&) { announcePointer (true); }

void BVSlider::mouseExit (const juce::MouseEvent&) { announcePointer (false); }
} // namespace lullora
