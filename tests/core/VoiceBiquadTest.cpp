// The voice's tone low-pass at rates too low for its cutoff.

#include "engine/VoiceBiquad.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lullora
{
// A cutoff past the rate's highest frequency (the brightest tone at rates
// below about 41 kHz) is taken just under it, 0.49 of the rate, so the filter
// stays stable; any lower cutoff is used as it is.
TEST (VoiceBiquad, ToneLowPassStaysJustUnderHalfTheRate)
{
    struct Case
    {
        float cutoff, rate, used;
    };
    for (const Case& c : { Case { 20000.0f, 22050.0f, 0.49f * 22050.0f }, Case { 20000.0f, 32000.0f, 0.49f * 32000.0f },
                           Case { 20000.0f, 44100.0f, 20000.0f }, Case { 3800.0f, 22050.0f, 3800.0f } })
    {
        SCOPED_TRACE (testing::Message() << c.cutoff << " Hz at " << c.rate << " Hz");
        VoiceBiquad asked;
        asked.setButterworthLowPass (c.cutoff, c.rate);
        VoiceBiquad used; // the same filter asked directly for the cutoff it should use
        used.setButterworthLowPass (c.used, c.rate);
        EXPECT_FLOAT_EQ (asked.b0, used.b0);
        EXPECT_FLOAT_EQ (asked.a1, used.a1);
        EXPECT_FLOAT_EQ (asked.a2, used.a2);
        // Both poles inside the unit circle.
        EXPECT_LT (std::abs (asked.a2), 1.0f);
        EXPECT_LT (std::abs (asked.a1), 1.0f + asked.a2);
    }
}
} // namespace lullora
