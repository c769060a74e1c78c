/*
 * Builds cookbook second-order filters at the generator's fixed rate, stores coefficients divided
 * by a0, and chains two equal Butterworth sections for each Linkwitz-Riley half.
 */
#include "Biquad.h"

#include "GeneratorConstants.h"

#include <cmath>

namespace lullora
{
namespace soundgen
{
namespace
{
constexpr double butterworthQ = 0.70710678118654752440;

struct Angle
{
    double cosine, alpha;
};

Angle angleFor (double frequency, double q)
{
    // Example: 1000 Hz at 44100 Hz gives w0 ≈ 0.1425, cos ≈ 0.990, and with Q 0.7071 alpha ≈
    // 0.100.
    const double w0 = 2.0 * pi * frequency / sampleRate;
    return { std::cos (w0), std::sin (w0) / (2.0 * q) };
}
} // namespace

// Dividing every coefficient by a0 lets process run without it; a1 and a2 keep the sign they are
// given and process subtracts them.
Biquad::Biquad (double nb0, double nb1, double nb2, double a0, double na1, double na2) noexcept
    : b0 (nb0 / a0), b1 (nb1 / a0), b2 (nb2 / a0), a1 (na1 / a0), a2 (na2 / a0)
{
}

Biquad Biquad::bandPass (double frequency, double q)
{
    const auto [c, alpha] = angleFor (frequency, q);
    return { alpha, 0.0, -alpha, 1.0 + alpha, -2.0 * c, 1.0 - alpha };
}

Biquad Biquad::lowPass (double frequency, double q)
{
    const auto [c, alpha] = angleFor (frequency, q);
    return { (1.0 - c) / 2.0, 1.0 - c, (1.0 - c) / 2.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha };
}

Biquad Biquad::highPass (double frequency, double q)
{
    const auto [c, alpha] = angleFor (frequency, q);
    return { (1.0 + c) / 2.0, -(1.0 + c), (1.0 + c) / 2.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha };
}

void Biquad::processInPlace (std::vector<double>& signal) noexcept
{
    // Filter state carries over between calls; reset clears it.
    for (auto& x : signal)
        x = process (x);
}

LinkwitzRiley LinkwitzRiley::lowPass (double frequency)
{
    // Each Q = 1/√2 section is 3 dB down at the crossover, so the pair is 6 dB down there.
    return { Biquad::lowPass (frequency, butterworthQ), Biquad::lowPass (frequency, butterworthQ) };
}

LinkwitzRiley LinkwitzRiley::highPass (double frequency)
{
    return { Biquad::highPass (frequency, butterworthQ), Biquad::highPass (frequency, butterworthQ) };
}
} // namespace soundgen
} // namespace lullora
