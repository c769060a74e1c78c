/*
 * Sizes, clears and configures the four-lane allpass diffuser, resetting the last output the
 * cascades feed between lanes along with the history.
 */
#include "AllpassDiffuser.h"

namespace lullora::reverb
{
void AllpassDiffuser::resize (int slots)
{
    VectorDelayLine::resize (slots);
    output = Float4();
}

void AllpassDiffuser::clear() noexcept
{
    VectorDelayLine::clear();
    output = Float4();
}

void AllpassDiffuser::configure (const DiffuserSetting& setting, float rate) noexcept
{
    const auto& d = setting.delaySeconds;
    const auto& g = setting.coefficient;
    // Seconds times rate gives samples: 0.011 s at 48000 Hz is 528.
    setDelay (Float4 (d[0] * rate, d[1] * rate, d[2] * rate, d[3] * rate));
    setCoefficients (Float4 (g[0], g[1], g[2], g[3]));
}
} // namespace lullora::reverb
