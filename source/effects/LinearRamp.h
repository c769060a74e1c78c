#pragma once

// A value that glides linearly to a new target over a fixed number of samples.
// Used by the output stage (volume and space) and by the reverb's settings.

namespace lullora
{
struct LinearRamp
{
    float current = 0.0f;
    float target = 0.0f;
    float step = 0.0f;
    int countdown = 0;
    int steps = 1;

    // A target equal to the stored one changes nothing (exact comparison), so a
    // running ramp is not restarted by repeating the same value.
    void setTarget (float newTarget) noexcept
    {
        if (newTarget == target)
            return;
        target = newTarget;
        countdown = steps;
        // With no steps (an empty block) the new target holds at once and the
        // step is never used.
        step = steps > 0 ? (target - current) / static_cast<float> (steps) : 0.0f;
    }

    float next() noexcept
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
} // namespace lullora
