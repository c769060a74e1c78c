#include "effects/OutputStage.h"

#include <gtest/gtest.h>

#include <vector>

namespace lullora
{
namespace
{
// Runs n samples of dry 1.0 and wet 0.0 (so the output is the volume gain) or
// dry 0.0 and wet 1.0 (output volume x space).
std::vector<float> run (OutputStage& stage, int n, float volume, float space, bool wetOnly = false)
{
    std::vector<float> dry ((size_t) n, wetOnly ? 0.0f : 1.0f), wet ((size_t) n, wetOnly ? 1.0f : 0.0f);
    float* dryChannels[] { dry.data() };
    const float* wetChannels[] { wet.data() };
    stage.process (dryChannels, wetChannels, 1, n, volume, space);
    return dry;
}
} // namespace

TEST (OutputStage, GainIsPointSevenTimesVolumeAndSpaceScalesTheWetSignal)
{
    OutputStage stage;
    stage.start (1.0f, 1.0f);
    stage.snap();
    const auto dry = run (stage, 256, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ (dry.back(), 1.4f) << "Volume 2.0 gives 0.7 x 2.0";
    const auto wet = run (stage, 256, 1.0f, 1.0f, true);
    EXPECT_FLOAT_EQ (wet.back(), 1.4f * 0.72f);
}

TEST (OutputStage, AChangeSettlesAtThe128thSampleOfALongBlock)
{
    OutputStage stage;
    stage.start (0.5f, 0.0f);
    stage.snap();
    run (stage, 64, 0.5f, 0.0f); // the first block ramps from the normalised start to 1.4 x 0.5
    run (stage, 512, 0.5f, 0.0f);

    const auto out = run (stage, 1024, 1.0f, 0.0f);
    EXPECT_LT (out[126], 1.4f);
    EXPECT_NEAR (out[127], 1.4f, 1.0e-5f);
    EXPECT_EQ (out[128], 1.4f) << "the target itself once the ramp has run";
    EXPECT_EQ (out[1023], 1.4f);
    EXPECT_NEAR (out[63], 0.7f + 0.7f * 64.0f / 128.0f, 1.0e-5f) << "linear in between";

    const auto shortBlock = run (stage, 32, 0.5f, 0.0f);
    EXPECT_NEAR (shortBlock[31], 0.7f, 1.0e-5f) << "a 32-sample block ramps over its own length";
    EXPECT_GT (shortBlock[30], shortBlock[31] + 0.01f);
}

TEST (OutputStage, EmptyBlockTakesTheNewTargetWithoutMoving)
{
    OutputStage stage;
    stage.start (0.5f, 0.0f);
    stage.snap();
    run (stage, 256, 0.5f, 0.0f); // settles at 0.7
    const float before = stage.volumeRamp.current;
    EXPECT_NEAR (before, 0.7f, 1.0e-5f);

    run (stage, 0, 1.0f, 0.0f); // target 1.4 set in an empty block
    EXPECT_EQ (stage.volumeRamp.countdown, 0);
    EXPECT_EQ (stage.volumeRamp.current, before) << "the current value stays where it was";
    EXPECT_FLOAT_EQ (run (stage, 16, 1.0f, 0.0f)[0], 1.4f) << "the new target holds from then on";

    const auto next = run (stage, 4, 0.25f, 0.0f); // the next change ramps from the older value
    EXPECT_EQ (next[0], before + (0.35f - before) / 4.0f);
}
} // namespace lullora
