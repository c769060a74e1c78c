/*
 * Holds a control's normalised value and parameter index and sends every user action through its
 * delegate. Drags, wheel steps and double-click resets update the value, report it with
 * parameterChanged and repaint, while syncWithParameter pulls the host's value back in. Each call
 * to the delegate is skipped when none is set.
 */
#include "widgets/BVParameterComponent.h"

#include "widgets/ParameterInteraction.h"

#include <algorithm>
#include <cmath>

namespace lullora
{
void BVParameterComponent::setDelegate (BVParameterDelegate* newDelegate) { delegate = newDelegate; }

void BVParameterComponent::setValue (float v) { setValue (v, true); }

void BVParameterComponent::setValue (float v, bool repaintNow)
{
    value = v;
    if (repaintNow)
        repaint();
}

float BVParameterComponent::getValue() { return value; }

void BVParameterComponent::setParameterIndex (int index) { parameterIndex = index; }

int BVParameterComponent::getParameterIndex() { return parameterIndex; }

bool BVParameterComponent::syncWithParameter (bool notifyDelegate)
{
    // Without a delegate there is no parameter to follow.
    if (delegate == nullptr)
        return false;
    const float p = delegate->getParameterValue (parameterIndex);
    // Written as "not greater" so that a NaN from the host, which compares false, is never
    // adopted.
    if (! (std::abs (value - p) > ParameterInteraction::syncThreshold))
        return false;
    // Goes through the virtual setValue, so a subclass's override decides whether to repaint.
    setValue (p);
    if (notifyDelegate)
        delegate->parameterChanged (this, parameterIndex, value);
    return true;
}

void BVParameterComponent::announcePointer (bool entered)
{
    if (delegate != nullptr)
    {
        if (entered)
            delegate->mouseEnteredParameter (this, parameterIndex);
        else
            delegate->mouseExitedParameter (this, parameterIndex);
    }
    repaint();
}

void BVParameterComponent::resetToDefault()
{
    if (delegate == nullptr)
        return;
    // The default is used as given, without clamping; the start and end calls make the reset one
    // gesture for the host.
    value = delegate->getDefaultValue (parameterIndex);
    delegate->gestureStarted (this, parameterIndex);
    delegate->parameterChanged (this, parameterIndex, value);
    delegate->gestureEnded (this, parameterIndex);
    repaint();
}

void BVParameterComponent::stepByWheel (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    const double step = e.mods.isAltDown() ? ParameterInteraction::fineWheelStep : ParameterInteraction::wheelStep;
    // A delta of 0.5 with a step of 0.1 would add 0.05; the result is clamped to 0..1.
    value = (float) std::clamp ((double) value + (double) wheel.deltaY * step, 0.0, 1.0);
    notifyValueChanged();
    repaint();
}

void BVParameterComponent::moveByDrag (float pixels, float span)
{
    // A span below the minimum is raised to it before the division: 10 pixels over a span of 100
    // adds 0.1.
    value = std::clamp (value + pixels / std::max (span, ParameterInteraction::minimumDragSpan), 0.0f, 1.0f);
    notifyValueChanged();
    repaint();
}

void BVParameterComponent::notifyGestureStarted()
{
    if (delegate != nullptr)
        delegate->gestureStarted (this, parameterIndex);
}

void BVParameterComponent::notifyGestureEnded()
{
    if (delegate != nullptr)
        delegate->gestureEnded (this, parameterIndex);
}

void BVParameterComponent::notifyValueChanged()
{
    if (delegate != nullptr)
        delegate->parameterChanged (this, parameterIndex, value);
}
} // namespace lullora
