#pragma once

// The contract between a parameter control and the window that owns it: the
// control reports what the user does, and asks for the values it shows. All
// values are normalised (0 to 1).

namespace lullora
{
class BVParameterComponent;

class BVParameterDelegate
{
public:
    virtual ~BVParameterDelegate() = default;

    // The user moved the control to this value.
    virtual void parameterChanged (BVParameterComponent* source, int parameterIndex, float value) = 0;

    virtual void mouseEnteredParameter (BVParameterComponent* /*source*/, int /*parameterIndex*/) {}
    virtual void mouseExitedParameter (BVParameterComponent* /*source*/, int /*parameterIndex*/) {}

    // Bracket every drag and every double-click reset, so the host records one
    // undo step and automation pass for the whole movement.
    virtual void gestureStarted (BVParameterComponent* source, int parameterIndex) = 0;
    virtual void gestureEnded (BVParameterComponent* source, int parameterIndex) = 0;

    virtual float getDefaultValue (int parameterIndex) = 0;
    virtual float getParameterValue (int parameterIndex) = 0;
};
} // namespace lullora
