#pragma once

// A second-order section with the usual cookbook designs. The generator works
// offline, so it runs in double precision.

#include <vector>

namespace lullora
{
namespace soundgen
{
class Biquad
{
public:
    static Biquad bandPass (double frequency, double q); // 0 dB at the centre
    static Biquad lowPass (double frequency, double q);
    static Biquad highPass (double frequency, double q);

    double process (double x) noexcept
    {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }

    void processInPlace (std::vector<double>& signal) noexcept;
    void reset() noexcept { z1 = z2 = 0.0; }

private:
    Biquad (double b0, double b1, double b2, double a0, double a1, double a2) noexcept;

    double b0, b1, b2, a1, a2;
    double z1 = 0.0, z2 = 0.0;
};

// Fourth-order Linkwitz-Riley halves: two Butterworth sections in a row.
class LinkwitzRiley
{
public:
    static LinkwitzRiley lowPass (double frequency);
    static LinkwitzRiley highPass (double frequency);

    double process (double x) noexcept { return second.process (first.process (x)); }

private:
    LinkwitzRiley (Biquad a, Biquad b) noexcept : first (a), second (b) {}
    Biquad first, second;
};
} // namespace soundgen
} // namespace lullora
