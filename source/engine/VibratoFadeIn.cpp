/*
 * Builds the fade-in curve shared by all voices, refilling it only when the sample rate changes
 * and reallocating only when the rate needs more room. At 48000 Hz the table holds 96000 floats
 * and the curve fills 62400 of them.
 */
#include "engine/VibratoFadeIn.h"

#include <cmath>
#include <cstdio>

namespace lullora
{
void VibratoFadeIn::prepare (double rate)
{
    const int wantedCapacity = (int) (capacitySeconds * rate);
    if (tableCapacity < wantedCapacity)
    {
        values.reset (new float[(size_t) wantedCapacity]);
        tableCapacity = wantedCapacity;
        // Fresh storage is uninitialised, so clearing preparedRate forces a fill even if the rate
        // matches the last one prepared.
        preparedRate = 0.0;
    }
    if (rate == preparedRate)
        return;

    fadeLength = (int) (fadeSeconds * rate);
    if (fadeLength > tableCapacity)
    {
        std::printf ("Warning! Ramp length over maximum.\n");
        fadeLength = tableCapacity;
    }
    for (int i = 0; i < fadeLength; ++i)
    {
        const float x = (float) i / (float) fadeLength;
        values[(size_t) i] = std::sin (std::pow (x, exponent) * 3.14159265358979f / 2.0f);
    }
    preparedRate = rate;
}
} // namespace lullora
