/*
 * Adds a band-passed burst of seeded noise to the first samples of a note. The burst is shaped by
 * a raised-cosine fade-in and an exponential decay. The filter then runs on with zero input for
 * three more burst lengths so its ringing is kept.
 */
#include "PinClick.h"

#include "Biquad.h"
#include "GeneratorConstants.h"
#include "NoteDesign.h"
#include "Xorshift32.h"

#include <algorithm>
#include <cmath>

namespace lullora
{
namespace soundgen
{
void addPinClick (std::vector<double>& signal, int rootNote)
{
    const auto& c = pinClick;
    // XOR with rootNote gives each note its own click while keeping every run identical.
    Xorshift32 noise (c.seed ^ static_cast<unsigned> (rootNote));
    auto filter = Biquad::bandPass (c.centre, c.q);
    const double timeConstant = c.decaySeconds * sampleRate;

    // The band-pass keeps ringing briefly after the noise stops.
    const std::size_t ring = static_cast<std::size_t> (c.length) * 4;
    // Clamped so a note shorter than four burst lengths is not overrun.
    const std::size_t n = std::min (signal.size(), ring);
    for (std::size_t i = 0; i < n; ++i)
    {
        double x = 0.0;
        if (i < static_cast<std::size_t> (c.length))
        {
            const double k = static_cast<double> (i);
            // Raised cosine rising from 0 at k = 0 to 1 at fadeInSamples, so the first added
            // sample is exactly 0.
            const double fade = k < c.fadeInSamples ? 0.5 * (1.0 - std::cos (pi * k / c.fadeInSamples)) : 1.0;
            x = noise.nextBipolar() * std::exp (-k / timeConstant) * fade;
        }
        signal[i] += c.gain * filter.process (x);
    }
}
} // namespace soundgen
} // namespace lullora
