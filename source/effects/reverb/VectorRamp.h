#pragma once

// The four-lane twin of LinearRamp: the reverb's equalisers glide their
// frequency, Q and gain for all four lanes at once. Same rules: an equal
// target (all four lanes, exact comparison) leaves a running ramp alone, and
// once the countdown has run out next() returns the target itself.

#include "Float4.h"

namespace lullora::reverb
{
struct VectorRamp
{
    Float4 current;
    Float4 target;
    Float4 step;
    int countdown = 0;
    int steps = 1;

    VectorRamp() = default;
    VectorRamp (float initial, int rampSteps) noexcept : current (initial), target (initial), steps (rampSteps) {}

    void setTarget (Float4 newTarget) noexcept
    {
        if (simde_mm_movemask_ps (simde_mm_cmpneq_ps (newTarget.v, target.v)) == 0)
            return;
        target = newTarget;
        countdown = steps;
        step = steps > 0 ? (target - current) / Float4 (static_cast<float> (steps)) : Float4();
    }

    void setTarget (float newTarget) noexcept { setTarget (Float4 (newTarget)); }

    Float4 next() noexcept
    {
        if (countdown > 0)
        {
            --countdown;
            current += step;
            return current;
        }
        return target;
    }

    void snap() noexcept
    {
        current = target;
        countdown = 0;
    }

    bool isRamping() const noexcept { return countdown > 0; }
};
} // namespace lullora::reverb
