#include "effects/reverb/AllpassDiffuser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace lullora::reverb
{
namespace
{
float signal (int n, int lane = 0)
{
    return std::sin (0.29f * static_cast<float> (n) + 0.9f * static_cast<float> (lane))
           + 0.002f * static_cast<float> (n % 631);
}

float delayedSignal (int n, float delay, int lane)
{
    const int whole = static_cast<int> (std::floor (delay));
    const float frac = delay - static_cast<float> (whole);
    auto x = [lane] (int i) { return i < 0 ? 0.0f : signal (i, lane); };
    return (1.0f - frac) * x (n - whole) + frac * x (n - whole - 1);
}

AllpassDiffuser makeDiffuser (int length, Float4 delay, Float4 g)
{
    AllpassDiffuser d;
    d.resize (length);
    d.setDelay (delay);
    d.setCoefficients (g);
    return d;
}
} // namespace

// With g = 0 each lane is a plain delay of floor(delay) + frac samples.
TEST (AllpassDiffuser, ZeroCoefficientIsAPureDelay)
{
    const float delays[4] = { 12.25f, 5.0f, 30.5f, 1.75f };
    AllpassDiffuser d = makeDiffuser (64, Float4 (delays[0], delays[1], delays[2], delays[3]), Float4 (0.0f));
    for (int n = 0; n < 200; ++n)
    {
        const Float4 y = d.process (Float4 (signal (n, 0), signal (n, 1), signal (n, 2), signal (n, 3)));
        for (int lane = 0; lane < 4; ++lane)
            ASSERT_NEAR (y[lane], delayedSignal (n, delays[lane], lane), 1e-5f) << "lane " << lane << " sample " << n;
    }
}

// A lane without delay has nothing stored for this sample and takes its own
// input: with g = 0 it passes straight through.
TEST (AllpassDiffuser, ZeroDelayLaneTakesItsInput)
{
    AllpassDiffuser d = makeDiffuser (16, Float4 (0.0f, 3.0f, 0.0f, 3.0f), Float4 (0.0f));
    for (int n = 0; n < 50; ++n)
    {
        const Float4 y = d.process (Float4 (signal (n, 0), 0.0f, signal (n, 2), 0.0f));
        ASSERT_EQ (y[0], signal (n, 0)) << n;
        ASSERT_EQ (y[2], signal (n, 2)) << n;
    }
}

struct AllpassCase
{
    float delay[4];
    float g[4];
};

class AllpassEnergy : public ::testing::TestWithParam<AllpassCase>
{
};

// An allpass keeps the energy of an impulse: the whole response sums to 1.
// It rings as a decaying echo train, so the very first echo also has to be
// the expected 1 - g^2 at the loop delay.
TEST_P (AllpassEnergy, ImpulseResponseKeepsItsEnergy)
{
    const AllpassCase c = GetParam();
    AllpassDiffuser d = makeDiffuser (100, Float4 (c.delay[0], c.delay[1], c.delay[2], c.delay[3]),
                                      Float4 (c.g[0], c.g[1], c.g[2], c.g[3]));
    double energy[4] = {};
    std::vector<Float4> response;
    for (int n = 0; n < 40000; ++n)
    {
        const Float4 y = d.process (Float4 (n == 0 ? 1.0f : 0.0f));
        response.push_back (y);
        for (int lane = 0; lane < 4; ++lane)
            energy[lane] += static_cast<double> (y[lane]) * y[lane];
    }
    for (int lane = 0; lane < 4; ++lane)
    {
        EXPECT_NEAR (energy[lane], 1.0, 1e-5) << "lane " << lane;
        const float g = c.g[lane];
        const int delay = static_cast<int> (c.delay[lane]);
        EXPECT_NEAR (response[0][lane], -g, 1e-6f) << "lane " << lane;
        EXPECT_NEAR (response[static_cast<std::size_t> (delay)][lane], 1.0f - g * g, 1e-6f) << "lane " << lane;
    }
}

INSTANTIATE_TEST_SUITE_P (Coefficients, AllpassEnergy,
                          ::testing::Values (AllpassCase { { 7.0f, 13.0f, 7.0f, 13.0f },
                                                           { -0.707f, 0.707f, -0.707f, 0.707f } },
                                             AllpassCase { { 41.0f, 49.0f, 41.0f, 49.0f }, { -0.6f, 0.6f, -0.6f, 0.6f } },
                                             AllpassCase { { 1.0f, 2.0f, 97.0f, 99.0f }, { 0.3f, -0.9f, 0.95f, 0.0f } }));

// Stereo wiring: lane 1 then lane 0 carry the left channel, lane 3 then lane 2
// the right, with one sample between the stages. With g = 0 an impulse comes
// out after both delays plus that one sample, and never in the other channel.
TEST (AllpassDiffuser, StereoCascadeChainsTwoStagesPerChannel)
{
    AllpassDiffuser d = makeDiffuser (64, Float4 (4.0f, 7.0f, 10.0f, 20.0f), Float4 (0.0f));
    std::vector<Float4> fromLeft;
    for (int n = 0; n < 60; ++n)
        fromLeft.push_back (d.processStereo (n == 0 ? 1.0f : 0.0f, 0.0f));
    for (int n = 0; n < 60; ++n)
    {
        EXPECT_EQ (fromLeft[static_cast<std::size_t> (n)][0], n == 4 + 7 + 1 ? 1.0f : 0.0f) << n;
        EXPECT_EQ (lane2 (fromLeft[static_cast<std::size_t> (n)]), 0.0f) << n;
    }

    d.clear();
    std::vector<Float4> fromRight;
    for (int n = 0; n < 60; ++n)
        fromRight.push_back (d.processStereo (0.0f, n == 0 ? 1.0f : 0.0f));
    for (int n = 0; n < 60; ++n)
    {
        EXPECT_EQ (fromRight[static_cast<std::size_t> (n)][2], n == 10 + 20 + 1 ? 1.0f : 0.0f) << n;
        EXPECT_EQ (fromRight[static_cast<std::size_t> (n)][0], 0.0f) << n;
    }
}

// With real coefficients the channels still stay apart, and each channel is a
// chain of two allpasses, so its energy is kept.
TEST (AllpassDiffuser, StereoCascadeKeepsChannelsApartAndEnergyWhole)
{
    AllpassDiffuser d = makeDiffuser (64, Float4 (41.0f, 49.0f, 23.0f, 31.0f), Float4 (-0.6f, 0.6f, -0.707f, 0.707f));
    double left = 0.0;
    double right = 0.0;
    for (int n = 0; n < 20000; ++n)
    {
        const Float4 y = d.processStereo (n == 0 ? 1.0f : 0.0f, 0.0f);
        left += static_cast<double> (y[0]) * y[0];
        right += static_cast<double> (y[2]) * y[2] + static_cast<double> (y[3]) * y[3];
    }
    EXPECT_NEAR (left, 1.0, 1e-5);
    EXPECT_EQ (right, 0.0);
}

// The late diffuser's delays have fractions, whose interpolation dulls only
// the top of the spectrum: a low tone leaves both channels at its own level.
TEST (AllpassDiffuser, LateDiffuserPassesALowToneAtUnitLevel)
{
    AllpassDiffuser d;
    d.resize (4410);
    d.configure (lateDiffuserSetting, 44100.0f);
    const float step = 2.0f * 3.14159265f * 100.0f / 44100.0f;
    double in = 0.0;
    double left = 0.0;
    double right = 0.0;
    for (int n = 0; n < 44100; ++n)
    {
        const float x = std::sin (step * static_cast<float> (n));
        const Float4 y = d.processStereo (x, 0.5f * x);
        if (n >= 22050)
        {
            in += static_cast<double> (x) * x;
            left += static_cast<double> (y[0]) * y[0];
            right += static_cast<double> (y[2]) * y[2];
        }
    }
    EXPECT_NEAR (left / in, 1.0, 0.01);
    EXPECT_NEAR (right / in, 0.25, 0.0025);
}

// Mono wiring: the signal runs through lanes 3, 2, 1 and 0, one sample between
// stages, and comes out of lane 0.
TEST (AllpassDiffuser, MonoCascadeChainsFourStages)
{
    AllpassDiffuser d = makeDiffuser (64, Float4 (3.0f, 5.0f, 11.0f, 17.0f), Float4 (0.0f));
    int arrival = -1;
    for (int n = 0; n < 100; ++n)
    {
        const float y = d.processMono (n == 0 ? 1.0f : 0.0f);
        if (y != 0.0f)
        {
            EXPECT_EQ (arrival, -1) << "second arrival at " << n;
            EXPECT_EQ (y, 1.0f);
            arrival = n;
        }
    }
    EXPECT_EQ (arrival, 3 + 5 + 11 + 17 + 3);

    AllpassDiffuser ringing = makeDiffuser (64, Float4 (3.0f, 5.0f, 11.0f, 17.0f), Float4 (0.6f, -0.6f, 0.7f, -0.7f));
    double energy = 0.0;
    for (int n = 0; n < 20000; ++n)
    {
        const float y = ringing.processMono (n == 0 ? 1.0f : 0.0f);
        energy += static_cast<double> (y) * y;
    }
    EXPECT_NEAR (energy, 1.0, 1e-5);
}

TEST (AllpassDiffuser, LateSettingGivesItsDelaysAndCoefficients)
{
    AllpassDiffuser d;
    d.resize (4410);
    d.configure (lateDiffuserSetting, 44100.0f);
    const Float4 delay = d.getDelay();
    const Float4 g = d.getCoefficients();
    EXPECT_NEAR (delay[0], 413.658f, 1e-3f);
    EXPECT_NEAR (delay[1], 485.1f, 1e-3f);
    EXPECT_NEAR (delay[2], 413.658f, 1e-3f);
    EXPECT_NEAR (delay[3], 485.1f, 1e-3f);
    EXPECT_EQ (g[0], -0.6f);
    EXPECT_EQ (g[1], 0.6f);
    EXPECT_EQ (g[2], -0.6f);
    EXPECT_EQ (g[3], 0.6f);
}

// Clearing drops the ring and the cascade's memory of the last output.
TEST (AllpassDiffuser, ClearSilencesTheTail)
{
    for (const bool viaResize : { false, true })
    {
        AllpassDiffuser d = makeDiffuser (64, Float4 (3.0f, 5.0f, 11.0f, 17.0f), Float4 (0.7f));
        for (int n = 0; n < 30; ++n)
            d.processMono (signal (n));
        ASSERT_NE (d.getOutput()[1], 0.0f);

        if (viaResize)
            d.resize (64);
        else
            d.clear();
        EXPECT_EQ (d.getOutput()[1], 0.0f);
        for (int n = 0; n < 200; ++n)
            ASSERT_EQ (d.processMono (0.0f), 0.0f) << "sample " << n << (viaResize ? " after resize" : " after clear");
    }
}

// The engine's settled blocks run the diffusers through runners, in stretches
// in which no position wraps; they give exactly the samples of processStereo(),
// with every lane delayed and with a lane that has no delay.
TEST (AllpassDiffuser, RunnerGivesTheSamplesOfProcessStereo)
{
    for (const Float4 delay : { Float4 (12.4f, 30.0f, 7.75f, 41.2f), Float4 (0.0f, 30.0f, 7.75f, 0.0f) })
    {
        const Float4 g (-0.6f, 0.6f, 0.707f, -0.707f);
        AllpassDiffuser a = makeDiffuser (53, delay, g);
        AllpassDiffuser b = makeDiffuser (53, delay, g);
        std::vector<float> expected, actual;
        for (int n = 0; n < 600; ++n)
        {
            const Float4 y = b.processStereo (signal (n, 0), signal (n, 1));
            expected.push_back (y[0]);
            expected.push_back (y[2]);
        }
        const int blockSizes[] = { 1, 9, 64, 20 };
        for (int start = 0, k = 0; start < 600; ++k)
        {
            const int n = std::min (blockSizes[k % 4], 600 - start);
            auto runner = a.runner();
            for (int done = 0; done < n;)
            {
                const int stretch = std::min (n - done, runner.room());
                runner.begin();
                for (int at = 0; at < stretch; ++at)
                {
                    const int i = start + done + at;
                    const Float4 y = runner.processStereo (at, signal (i, 0), signal (i, 1));
                    actual.push_back (y[0]);
                    actual.push_back (y[2]);
                }
                runner.end (stretch);
                done += stretch;
            }
            a.keep (runner);
            start += n;
        }
        EXPECT_EQ (actual, expected) << "first lane delay " << delay[0];
    }
}
} // namespace lullora::reverb
