#include "effects/reverb/ReverbTypeTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace lullora::reverb
{
namespace
{
float longest (const ReverbTypeTable::Lanes& l) { return *std::max_element (l.begin(), l.end()); }
} // namespace

// Every type's delays fit the lines the engine allocates for them: early taps
// within 0.08 s, diffuser 1 within 0.1 s, the modulated combs' base delay
// plus the 15 ms modulation span within 0.5 s; the combs stay near the
// 0.196 s the engine gives them (the engine stretches a stage to the longest
// delay any type gives it).
TEST (ReverbTypeTable, DelaysFitTheEngineLines)
{
    for (int type = 0; type < numReverbTypes; ++type)
    {
        SCOPED_TRACE (type);
        const ReverbTypeTable& t = reverbTypeDefinition (type);
        ASSERT_GE (t.tapVectors, 1);
        ASSERT_LE (t.tapVectors, ReverbTypeTable::maxTapVectors);
        ASSERT_GE (t.combStages, 1);
        ASSERT_LE (t.combStages, ReverbTypeTable::maxCombStages);

        for (int k = 0; k < t.tapVectors; ++k)
            EXPECT_LT (longest (t.tapDelay[static_cast<size_t> (k)]), 0.08f);
        EXPECT_LT (longest (t.diffuserDelay), 0.1f);
        for (int k = 0; k < 2 * t.combStages; ++k)
            EXPECT_LT (longest (t.combDelay[static_cast<size_t> (k)]), 0.1965f);
        EXPECT_LT (longest (t.modDelay) + 0.015f, 0.5f);
    }
}

// Spot values of the derived rows: right combs trailing the left ones, the
// third type built on the second, and the spread tilt's ends.
TEST (ReverbTypeTable, DerivedRowsAndTilt)
{
    const ReverbTypeTable& one = reverbTypeDefinition (0);
    const ReverbTypeTable& two = reverbTypeDefinition (1);
    const ReverbTypeTable& three = reverbTypeDefinition (2);

    struct Check
    {
        float actual, expected;
    };
    const Check checks[] = {
        { one.tapSpread[0][0], -2.9f },
        { one.tapSpread[0][1], 2.9f + 0.7f / 19.0f },
        { one.tapSpread[4][3], 3.6f },
        { one.combDelay[9][3], 0.195533f },
        { two.tapSpread[4][3], 3.3f },
        { two.combDelay[4][3], 0.195533f },
        { two.combDelay[9][3], 0.195533f + 0.00043f },
        { two.combDelay[5][0], 0.051043f + 0.00043f },
        { three.tapSpread[0][0], -2.9f },
        { three.tapSpread[1][3], 3.1f },
        { three.tapGain[1][1], 0.242f },
        { three.combDelay[3][3], 0.161655f },
        { three.combDelay[4][0], 0.051043f + 0.00032249998f },
        { three.diffuserCoefficient[0], 0.707f },
        { three.lateGain, 0.125f },
        { three.modDelay[3], 0.0233f },
    };
    for (size_t i = 0; i < std::size (checks); ++i)
        EXPECT_FLOAT_EQ (checks[i].actual, checks[i].expected) << "check " << i;

    EXPECT_EQ (one.tapVectors, 5);
    EXPECT_EQ (three.tapVectors, 2);
    EXPECT_EQ (one.combStages, 5);
    EXPECT_EQ (three.combStages, 4);
}

// Scaling turns seconds into samples and leaves gains alone.
TEST (ReverbTypeTable, ScaledToTheRate)
{
    const ReverbTypeTable t = reverbTypeDefinition (0).scaledTo (44100.0f);
    EXPECT_FLOAT_EQ (t.tapDelay[0][0], 189.63f);
    EXPECT_FLOAT_EQ (t.combDelay[0][0], 0.051043f * 44100.0f);
    EXPECT_FLOAT_EQ (t.diffuserDelay[1], 0.0373333f * 44100.0f);
    EXPECT_FLOAT_EQ (t.modDelay[0], 0.0223f * 44100.0f);
    EXPECT_EQ (t.tapGain[0][0], 0.741f);
    EXPECT_EQ (t.tapSpread[0][0], reverbTypeDefinition (0).tapSpread[0][0]);
    EXPECT_EQ (t.lateGain, 0.1f);
}
} // namespace lullora::reverb
