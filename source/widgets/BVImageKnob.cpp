/*
 * Turns a vertical drag, a wheel step or a double click into parameter changes through the shared
 * BVParameterComponent helpers, brackets each drag with gesture start and end, and maps its value
 * to a rotation angle for drawing.
 */
#include "widgets/BVImageKnob.h"

#include "widgets/ControlLayout.h"
#include "widgets/ParameterInteraction.h"

namespace lullora
{
BVImageKnob::BVImageKnob (float dragSensitivity) : angleRange (KnobFeel::halfSweep), sensitivity (dragSensitivity) {}

// v = 0.5 gives angle 0, v = 0 gives -angleRange and v = 1 gives +angleRange.
float BVImageKnob::valueToAngle (float v) { return angleRange * (2.0f * v - 1.0f); }

float BVImageKnob::getAngleRange() { return angleRange; }

void BVImageKnob::setAngleRange (float newRange) { angleRange = newRange; }

void BVImageKnob::setValue (float v, bool repaintNow)
{
    // An unchanged value skips the repaint; the setValue inside syncWithParameter lands here too.
    if (v == value)
        return;
    value = v;
    if (repaintNow)
        repaint();
}

bool BVImageKnob::syncWithParameter (bool notifyDelegate)
{
    // The user's hand wins over the host's echo of it.
    if (dragging)
        return false;
    return BVParameterComponent::syncWithParameter (notifyDelegate);
}

void BVImageKnob::mouseDown (const juce::MouseEvent& e)
{
    if (! isEnabled())
        return;
    dragging = true;
    const auto press = e.getMouseDownPosition();
    lastX = press.x;
    lastY = press.y;
    notifyGestureStarted();
}

void BVImageKnob::mouseDrag (const juce::MouseEvent& e)
{
    if (! isEnabled())
        return;
    // Screen y grows downward, so an upward drag gives a negative d and moveByDrag (-d) raises the
    // value: with sensitivity 1 and a height of 100, 20 pixels up adds 0.2.
    float d = (float) (e.y - lastY) * sensitivity;
    if (e.mods.isAltDown())
        d *= ParameterInteraction::fineDragFactor;
    lastX = e.x;
    lastY = e.y;
    moveByDrag (-d, (float) getHeight());
}

void BVImageKnob::mouseUp (const juce::MouseEvent&)
{
    // Cleared before the enabled check, so a knob disabled in the middle of a drag takes host
    // updates again.
    dragging = false;
    if (isEnabled())
        notifyGestureEnded();
}

void BVImageKnob::mouseDoubleClick (const juce::MouseEvent&)
{
    if (isEnabled())
        resetToDefault();
}

void BVImageKnob::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (isEnabled())
        stepByWheel (e, wheel);
}

void BVImageKnob::mouseEnter (const juce::MouseEvent&) { announcePointer (true); }

void BVImageKnob::mouseExit (const juce::MouseEvent&) { announcePointer (false); }
} // namespace lullora
