/*
 * Adds one Hann-windowed sinc pulse, centred on a fractional sample time, into a signal.
 */
#include "FractionalImpulse.h"

#include "GeneratorConstants.h"

#include <cmath>

namespace lullora
{
namespace soundgen
{
void addFractionalImpulse (std::vector<double>& signal, double timeInSamples, double amplitude, int taps)
{
    const double halfWidth = taps / 2.0;
    // Example: time 10.3 with 8 taps covers samples 7 to 14, with d from -3.3 to 3.7.
    const auto first = static_cast<long> (std::floor (timeInSamples)) - taps / 2 + 1;
    for (long n = first; n < first + taps; ++n)
    {
        // Taps falling outside the signal are dropped, not wrapped.
        if (n < 0 || n >= static_cast<long> (signal.size()))
            continue;
        const double d = static_cast<double> (n) - timeInSamples;
        if (std::abs (d) >= halfWidth)
            continue;
        // The limit of sin(πd)/(πd) at d = 0 is 1.
        const double sinc = d == 0.0 ? 1.0 : std::sin (pi * d) / (pi * d);
        const double window = 0.5 * (1.0 + std::cos (pi * d / halfWidth));
        signal[static_cast<std::size_t> (n)] += amplitude * sinc * window;
    }
}
} // namespace soundgen
} // namespace lullora
