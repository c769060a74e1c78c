/*
 * Splits the signal, sample by sample, into octave bands through a cascade of crossover pairs. It
 * scales each band by its own exponential envelope and sums the bands back in place. Each
 * crossover's low-pass and high-pass read the same input. The high-pass output feeds the next
 * crossover, and whatever is left after the last one becomes the top band. The envelope clock
 * starts at startSeconds, so earlier samples pass at full level.
 */
#include "OctaveBandDecay.h"

#include "Biquad.h"
#include "GeneratorConstants.h"

#include <algorithm>
#include <cmath>

namespace lullora
{
namespace soundgen
{
void applyOctaveBandDecay (std::vector<double>& signal, const RoomDesign& room, double startSeconds)
{
    // Each crossover takes the lowest band off what is left above the previous one.
    std::vector<LinkwitzRiley> lows, highs;
    for (double f : octaveCrossovers)
    {
        lows.push_back (LinkwitzRiley::lowPass (f));
        highs.push_back (LinkwitzRiley::highPass (f));
    }

    // Per-sample rate chosen so that band b's envelope has fallen to exp(-decayLog) after t60[b]
    // seconds.
    std::array<double, octaveBandCount> rate {};
    for (std::size_t b = 0; b < octaveBandCount; ++b)
        rate[b] = decayLog / (room.t60[b] * sampleRate);

    const double start = startSeconds * sampleRate;
    for (std::size_t i = 0; i < signal.size(); ++i)
    {
        // Clamped at zero, so before the direct sound every band keeps gain 1.
        const double elapsed = std::max (0.0, static_cast<double> (i) - start);
        double rest = signal[i];
        double sum = 0.0;
        for (std::size_t b = 0; b < octaveBandCount; ++b)
        {
            double band = rest;
            // Seven bands but six crossovers: the last band takes rest unfiltered, which is
            // everything above 5657 Hz.
            if (b < octaveCrossovers.size())
            {
                band = lows[b].process (rest);
                rest = highs[b].process (rest);
            }
            sum += std::exp (-rate[b] * elapsed) * band;
        }
        signal[i] = sum;
    }
}
} // namespace soundgen
} // namespace lullora
