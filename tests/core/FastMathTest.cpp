/*
 * Checks FastMath's cheap exp2 and cosine against the standard double-precision functions,
 * sweeping each over the range it is meant for and comparing the worst error found against a fixed
 * limit.
 */
#include "engine/FastMath.h"

#include <gtest/gtest.h>

#include <cmath>

TEST (FastMath, Exp2KeepsPitchWellWithinATenthOfACent)
{
    // Vibrato and detune exponents stay within about +-0.1 octave.
    double worstCents = 0.0;
    for (int i = -20000; i <= 20000; ++i)
    {
        const float x = (float) i / 100000.0f; // -0.2 .. 0.2
        const double exact = std::exp2 ((double) x);
        // The ratio to the exact value is turned into cents (1200 × log2), so the limit of 0.001
        // cents is a relative pitch error.
        worstCents = std::max (worstCents, std::abs (1200.0 * std::log2 (FastMath::fastExp2 (x) / exact)));
    }
    EXPECT_LT (worstCents, 0.001);

    // Arguments outside the vibrato range, negative and fractional included, still keep a relative
    // error under 3e-7.
    for (float x : { -3.7f, -1.0f, -0.5f, 0.0f, 0.5f, 1.0f, 2.25f, 7.5f })
        EXPECT_NEAR (FastMath::fastExp2 (x) / std::exp2 (x), 1.0, 3.0e-7) << x;
}

TEST (FastMath, CosineOverOneTurn)
{
    double worst = 0.0;
    // 100000 evenly spaced points over 0 to 2π, judged by absolute rather than relative error.
    for (int i = 0; i < 100000; ++i)
    {
        const float x = FastMath::twoPi * (float) i / 100000.0f;
        worst = std::max (worst, std::abs ((double) FastMath::fastCos (x) - std::cos ((double) x)));
    }
    EXPECT_LT (worst, 1.0e-6);
}
