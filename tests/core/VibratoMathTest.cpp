// The vibrato's cheap oscillator and exponential keep its pitch well within
// a tenth of a cent of the exact functions.

#include "engine/VibratoMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace lullora
{
namespace
{
constexpr double centsPerSemitone = 100.0;
constexpr double semitonesPerExponent = 12.0 / 0.6931471805599453; // 12 / ln 2
constexpr double fullDepth = 0.5;                                  // semitones at full modulation

TEST (VibratoMath, PitchStaysWithinATenthOfACent)
{
    // The oscillator over a whole run of 64 samples, for every rate the
    // modulation wheel gives at 44.1 kHz and 8 kHz, from phases all round.
    double worstCosine = 0.0;
    for (double rateHz : { 1.5, 4.8 })
        for (double sampleRate : { 8000.0, 44100.0 })
            for (int start = 0; start < 100; ++start)
            {
                const auto increment = (float) (rateHz * 2.0 * M_PI / sampleRate);
                const float phase = (float) (start * 2.0 * M_PI / 100.0);
                const VibratoMath::Rotation turn (increment);
                VibratoMath::VibratoLanes lanes (phase, increment);
                for (int k = 0; k < 64; k += 4)
                {
                    for (int lane = 0; lane < 4; ++lane)
                        worstCosine = std::max (worstCosine,
                                                std::abs ((double) lanes.cosine[lane]
                                                          - std::cos ((double) phase + (double) increment * (k + lane))));
                    lanes.advance (turn);
                }
            }
    EXPECT_LT (worstCosine, 2.0e-6);

    // The exponential over the vibrato's whole reach.
    double worstExponential = 0.0;
    const double reach = fullDepth / semitonesPerExponent;
    for (int i = 0; i <= 1000; ++i)
    {
        const double u = reach * i / 1000.0;
        const double approx = VibratoMath::smallExponential (Float4 ((float) u)).lane0();
        worstExponential = std::max (worstExponential, std::abs (approx / std::exp (u) - 1.0));
    }
    EXPECT_LT (worstExponential, 5.0e-6);

    // Semitones = (cos + 1) / 2 x depth, so a cosine error e moves the pitch
    // by depth / 2 x e semitones; a relative error e of the step by e x 12 / ln 2.
    const double worstCents = centsPerSemitone * (fullDepth / 2.0 * worstCosine + semitonesPerExponent * worstExponential);
    EXPECT_LT (worstCents, 0.1);
}
} // namespace
} // namespace lullora
