/*
 * Applies a per-channel end fade and one shared gain that brings the loudest sample to a target
 * peak.
 */
#include "Finishing.h"

#include "GeneratorConstants.h"

#include <algorithm>
#include <cmath>

namespace lullora
{
namespace soundgen
{
void fadeOut (Channels& channels, double seconds)
{
    for (auto& c : channels)
    {
        // Example: 0.05 s is 2205 samples; a shorter channel is faded over its whole length.
        const std::size_t n = std::min (c.size(), static_cast<std::size_t> (std::lround (seconds * sampleRate)));
        // Fewer than two samples would divide by zero in n - 1.
        if (n < 2)
            continue;
        const std::size_t start = c.size() - n;
        for (std::size_t i = 0; i < n; ++i)
            c[start + i] *= 0.5 * (1.0 + std::cos (pi * static_cast<double> (i) / static_cast<double> (n - 1)));
    }
}

void normalisePeak (Channels& channels, double peakDb)
{
    double peak = 0.0;
    for (const auto& c : channels)
        for (double x : c)
            peak = std::max (peak, std::abs (x));
    if (peak <= 0.0)
        return;

    // Example: peak 0.5 and -3 dB give 0.708 / 0.5 ≈ 1.416.
    const double gain = decibelsToGain (peakDb) / peak;
    for (auto& c : channels)
        for (auto& x : c)
            x *= gain;
}
} // namespace soundgen
} // namespace lullora
