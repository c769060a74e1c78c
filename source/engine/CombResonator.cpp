#include "engine/CombResonator.h"

#include <algorithm>
#include <cmath>

namespace lullora
{
CombResonator::CombResonator() : line (new float[lineLength]) { clear (0); }

void CombResonator::prepare (float newRate)
{
    rate = newRate;
    feedback = feedbackGain;
    outGain = outputGainFactor;
    design();
    clear (0);
}

void CombResonator::tune (float newFrequency)
{
    frequency = newFrequency;
    design();
    // Only the last delayWhole slots are read before this note writes them, so
    // clearing those is the same as clearing the whole line.
    clear (lineLength - delayWhole - 1);
}

void CombResonator::design()
{
    bandPass.setBandPass (frequency, bandPassQ, rate);
    bandPassBlock.design (bandPass);
    delay = std::max (0.0f, 2.0f * rate / frequency);
    delayWhole = std::min ((int) delay, lineLength - 2);
    delayFraction = delay - std::floor (delay);
}

void CombResonator::clear (int fromIndex)
{
    fromIndex = std::clamp (fromIndex, 0, lineLength);
    std::fill (line.get() + fromIndex, line.get() + lineLength, 0.0f);
    writeIndex = 0;
    previousRead = 0.0f;
    bandPass.clearState();
    bandPassState = Float4();
}
} // namespace lullora
