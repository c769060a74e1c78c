#pragma once

// A control that shows and edits one host parameter as a normalised value. It
// never talks to the processor: changes go out through its delegate, and the
// window's timer brings the host's value back in with syncWithParameter.

#include "widgets/BVParameterDelegate.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

namespace lullora
{
class BVParameterComponent : public juce::Component
{
public:
    virtual void setDelegate (BVParameterDelegate* newDelegate);
    virtual void setValue (float v);
    virtual void setValue (float v, bool repaintNow);
    virtual float getValue();
    virtual void setParameterIndex (int index);
    virtual int getParameterIndex();

    // Adopts the host's value when it differs from the shown one by more than
    // the sync threshold; returns whether it did.
    virtual bool syncWithParameter (bool notifyDelegate);

    BVParameterDelegate* getDelegate() const noexcept { return delegate; }

protected:
    // The interaction rules the knobs and faders share.
    void announcePointer (bool entered);
    void resetToDefault();
    void stepByWheel (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel);
    // Moves the value by pixels / max (span, minimum span), upward or rightward
    // positive, clamps it and reports it.
    void moveByDrag (float pixels, float span);
    void notifyGestureStarted();
    void notifyGestureEnded();
    void notifyValueChanged();

    BVParameterDelegate* delegate = nullptr;
    float value = 0.0f;
    int32_t parameterIndex = -1;
};
} // namespace lullora
