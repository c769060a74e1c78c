#include "effects/reverb/DampedComb.h"
#include "effects/reverb/ModulatedComb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace lullora::reverb
{
namespace
{
constexpr float rate44k = 44100.0f;

DampedComb makeComb (float rate, int length, Float4 delay, float decay, float damping)
{
    DampedComb comb;
    comb.setRate (rate);
    comb.resize (length);
    comb.setDelay (delay);
    comb.setDecay (decay);
    comb.setDamping (damping);
    return comb;
}

ModulatedComb makeModulatedComb (StereoSide side, float rate, int length, float baseDelay, float decay)
{
    ModulatedComb comb (side);
    comb.setRate (rate);
    comb.resize (length);
    comb.setDelay (Float4 (baseDelay));
    comb.setDecay (decay);
    comb.setDamping (0.4f * rate);
    return comb;
}

} // namespace

// --- Feedback gain and damping coefficients -----------------------------------

struct DecayCase
{
    const char* name;
    float rate;
    float decay;
    float delaySeconds[4];
};

class CombDecayGain : public ::testing::TestWithParam<DecayCase>
{
};

// Each lane loses 60 dB x (delay / rate) / T per pass, T at least 1 ms.
TEST_P (CombDecayGain, FeedbackFollowsDecayAndLaneDelay)
{
    const DecayCase c = GetParam();
    const auto& s = c.delaySeconds;
    DampedComb comb;
    comb.setRate (c.rate);
    comb.resize (static_cast<int> (std::ceil (0.2 * c.rate)));
    comb.setDecay (c.decay);
    comb.setDelay (Float4 (s[0] * c.rate, s[1] * c.rate, s[2] * c.rate, s[3] * c.rate));
    const Float4 g = comb.getFeedback();
    for (int lane = 0; lane < 4; ++lane)
    {
        const double delay = static_cast<double> (comb.getDelay()[lane]) / c.rate;
        const double expected = std::pow (10.0, -3.0 * delay / std::max (static_cast<double> (c.decay), 0.001));
        EXPECT_NEAR (g[lane], expected, 2e-6 * expected + 1e-30) << "lane " << lane;
    }
}

INSTANTIATE_TEST_SUITE_P (
    Settings, CombDecayGain,
    ::testing::Values (DecayCase { "preset", rate44k, 12.0884f, { 0.051043f, 0.076848f, 0.138118f, 0.196006f } },
                       DecayCase { "oneSecond", 48000.0f, 1.0f, { 0.1f, 0.05f, 0.025f, 0.001f } },
                       DecayCase { "highRate", 96000.0f, 25.0f, { 0.051516f, 0.099161f, 0.130181f, 0.195533f } },
                       DecayCase { "shortDecay", rate44k, 0.2f, { 0.051043f, 0.1f, 0.15f, 0.19f } }),
    [] (const auto& caseInfo) { return std::string (caseInfo.param.name); });

// The preset's 12.088 s decay on the shortest lane, 51.043 ms.
TEST (DampedComb, PresetDecayGivesTheExpectedShortestLaneGain)
{
    DampedComb comb = makeComb (rate44k, 8644, Float4 (0.051043f * rate44k), 12.0884f, 2432.7f);
    EXPECT_NEAR (comb.getFeedback()[0], 0.97125f, 1e-5f);
}

// Decay 0 (or below) counts as 1 ms: a loop of several milliseconds gets a
// gain that is practically 0.
TEST (DampedComb, ZeroDecayGivesPracticallyNoFeedback)
{
    for (const float decay : { 0.0f, -1.0f, 0.001f })
    {
        DampedComb comb = makeComb (rate44k, 8644, Float4 (100.0f, 441.0f, 1000.5f, 2251.0f), decay, 2432.7f);
        const Float4 g = comb.getFeedback();
        EXPECT_NEAR (g[0], std::pow (10.0, -3.0 * 100.0 / 44.1), 1e-12) << "decay " << decay;
        for (int lane = 1; lane < 4; ++lane)
            EXPECT_LT (g[lane], 1e-29f) << "decay " << decay << " lane " << lane;
    }
}

struct DampingCase
{
    float hz;
    float m;
    float tolerance;
};

class CombDamping : public ::testing::TestWithParam<DampingCase>
{
};

TEST_P (CombDamping, CoefficientsAtTheCorner)
{
    const DampingCase c = GetParam();
    const DampingCoefficients k = DampedComb::dampingCoefficients (c.hz, rate44k);
    EXPECT_NEAR (k.c1, c.m, c.tolerance);
    EXPECT_NEAR (k.c2, 1.0f + c.m, c.tolerance);
    // Unit gain at DC.
    EXPECT_NEAR (k.c2 - k.c1, 1.0f, 1e-6f);

    // The corner is placed against the whole-number rate.
    const DampingCoefficients fractional = DampedComb::dampingCoefficients (c.hz, rate44k + 0.75f);
    EXPECT_EQ (fractional.c1, k.c1);
    EXPECT_EQ (fractional.c2, k.c2);
}

INSTANTIATE_TEST_SUITE_P (Corners, CombDamping,
                          ::testing::Values (DampingCase { 20000.0f, -0.1742f, 1e-4f },  // almost open
                                             DampingCase { 2432.7f, -0.7095f, 1e-4f },   // the preset
                                             DampingCase { 20.0f, -0.99715f, 1e-5f },    // almost only DC
                                             DampingCase { 22050.0f, -0.171573f, 1e-5f } // Nyquist: sqrt 8 - 3
                                             ));

// Low corners need the careful form: the precise pole at 20 Hz.
TEST (DampedComb, LowCornerKeepsItsPrecision)
{
    const double omega = 2.0 * 3.14159265358979323846 * 20.0 / 44100.0;
    const double b = 2.0 - std::cos (omega);
    const double m = std::sqrt (b * b - 1.0) - b;
    const DampingCoefficients k = DampedComb::dampingCoefficients (20.0f, rate44k);
    EXPECT_NEAR (k.c2, 1.0 + m, 2e-3 * (1.0 + m));
}

TEST (DampedComb, CombsShareComputedCoefficients)
{
    DampedComb comb = makeComb (rate44k, 100, Float4 (10.0f), 1.0f, 20000.0f);
    comb.setDampingCoefficients (DampedComb::dampingCoefficients (2432.7f, rate44k));
    const DampingCoefficients k = comb.getDampingCoefficients();
    EXPECT_NEAR (k.c1, -0.7095f, 1e-4f);

    comb.setDamping (20.0f);
    EXPECT_NEAR (comb.getDampingCoefficients().c1, -0.99715f, 1e-5f);
}

// --- Damped comb signal path -----------------------------------------------------

// A constant input settles where the buffer holds s = g + g s: the output is
// g / (1 - g) per lane (the engine applies the late gain to the lanes' sum).
TEST (DampedComb, ConstantInputSettlesAtTheLoopGain)
{
    DampedComb comb = makeComb (1000.0f, 100, Float4 (20.0f, 25.5f, 40.0f, 50.0f), 1.0f, 300.0f);
    Float4 out;
    for (int n = 0; n < 5000; ++n)
        out = comb.process (1.0f);
    const Float4 g = comb.getFeedback();
    for (int lane = 0; lane < 4; ++lane)
        EXPECT_NEAR (out[lane], g[lane] / (1.0f - g[lane]), 1e-4f) << "lane " << lane;
}

// After the input stops, every pass through the loop lowers the level by g,
// so each lane is down 60 dB after the decay time, whatever its delay.
TEST (DampedComb, LevelFallsSixtyDecibelsInTheDecayTime)
{
    const float rate = 1000.0f;
    const float decay = 1.0f;
    const int delays[4] = { 50, 40, 100, 125 };
    DampedComb comb = makeComb (rate, 200, Float4 (50.0f, 40.0f, 100.0f, 125.0f), decay, 450.0f);

    Float4 steady;
    for (int n = 0; n < 20000; ++n)
        steady = comb.process (1.0f);

    // Output k * delay + delay / 2 samples after the cut sits mid-way on the
    // k-th pass's plateau. (Each pass through the low-pass also rounds and
    // delays the plateau's edges a little, so the passes stay few and long.)
    std::vector<Float4> tail;
    for (int n = 0; n < 1100; ++n)
        tail.push_back (comb.process (0.0f));
    for (int lane = 0; lane < 4; ++lane)
    {
        const int passes = static_cast<int> (decay * rate) / delays[lane];
        const std::size_t at = static_cast<std::size_t> (passes * delays[lane] + delays[lane] / 2);
        const float level = tail[at][lane] / steady[lane];
        EXPECT_NEAR (level, 1e-3f, 1e-5f) << "lane " << lane;

        const std::size_t onePass = static_cast<std::size_t> (delays[lane] + delays[lane] / 2);
        EXPECT_NEAR (tail[onePass][lane] / steady[lane], comb.getFeedback()[lane], 1e-5f) << "lane " << lane;
    }
}

// With decay 0 the loop gain is practically 0: the impulse leaves the comb
// once, at about g, and the tail is gone within one comb pass.
TEST (DampedComb, ZeroDecayKillsTheTailWithinOnePass)
{
    const float delays[4] = { 100.0f, 441.0f, 1000.5f, 2251.0f };
    DampedComb comb = makeComb (rate44k, 8644, Float4 (delays[0], delays[1], delays[2], delays[3]), 0.0f, 2432.7f);
    DampedComb ringing = makeComb (rate44k, 8644, Float4 (delays[0], delays[1], delays[2], delays[3]), 12.0884f, 2432.7f);

    float firstPassPeak = 0.0f;
    float ringingSecondPass = 0.0f;
    for (int n = 0; n < 6000; ++n)
    {
        const float x = n == 0 ? 1.0f : 0.0f;
        const Float4 y = comb.process (x);
        const Float4 r = ringing.process (x);
        for (int lane = 0; lane < 4; ++lane)
        {
            const float magnitude = std::abs (y[lane]);
            ASSERT_LE (magnitude, 2e-7f) << "lane " << lane << " sample " << n;
            if (static_cast<float> (n) >= 2.0f * delays[lane] + 60.0f)
                ASSERT_LT (magnitude, 1e-12f) << "lane " << lane << " sample " << n;
            else if (lane == 0)
                firstPassPeak = std::max (firstPassPeak, magnitude);
        }
        if (n > 200 && n < 300)
            ringingSecondPass = std::max (ringingSecondPass, std::abs (r[0]));
    }
    EXPECT_GT (firstPassPeak, 0.0f);
    // The same comb with a long decay still rings on its second pass.
    EXPECT_GT (ringingSecondPass, 0.1f);
}

TEST (DampedComb, ClearAndResizeSilenceTheLoop)
{
    for (const bool viaResize : { false, true })
    {
        DampedComb comb = makeComb (rate44k, 500, Float4 (37.0f, 100.5f, 250.0f, 499.0f), 10.0f, 2432.7f);
        for (int n = 0; n < 800; ++n)
            comb.process (1.0f);

        if (viaResize)
            comb.resize (500);
        else
            comb.clear();
        for (int n = 0; n < 1500; ++n)
        {
            const Float4 y = comb.process (0.0f);
            for (int lane = 0; lane < 4; ++lane)
                ASSERT_EQ (y[lane], 0.0f) << "lane " << lane << " sample " << n
                                          << (viaResize ? " after resize" : " after clear");
        }
    }
}

// New delays take their own feedback gains at once.
TEST (DampedComb, DelayChangeKeepsTheDecayTime)
{
    DampedComb comb = makeComb (rate44k, 8644, Float4 (1000.0f), 2.0f, 2432.7f);
    comb.setDelay (Float4 (2000.0f, 3000.0f, 4000.0f, 8000.0f));
    const Float4 g = comb.getFeedback();
    for (int lane = 0; lane < 4; ++lane)
    {
        const double delay = static_cast<double> (comb.getDelay()[lane]);
        EXPECT_NEAR (g[lane], std::pow (10.0, -3.0 * delay / 44100.0 / 2.0), 2e-6) << "lane " << lane;
    }
}

// --- Modulated comb ----------------------------------------------------------

TEST (ModulatedComb, SineTableSpansZeroToOne)
{
    EXPECT_EQ (ModulatedComb::sineTableValue (0), 0.5f);
    EXPECT_NEAR (ModulatedComb::sineTableValue (16384), 1.0f, 1e-7f);
    EXPECT_NEAR (ModulatedComb::sineTableValue (32768), 0.5f, 1e-7f);
    EXPECT_NEAR (ModulatedComb::sineTableValue (49152), 0.0f, 1e-7f);
    EXPECT_NEAR (ModulatedComb::sineTableValue (8192), 0.5f + 0.5f * std::sqrt (0.5f), 1e-7f);
    EXPECT_NEAR (ModulatedComb::sineTableValue (65535), 0.5f - 0.5f * std::sin (6.2831853f / 65536.0f), 1e-7f);
}

struct ModulationCase
{
    StereoSide side;
    float rateHz;
    float depth;
    float increment[4];
    float depthSamples[4];
};

class ModulationSettings : public ::testing::TestWithParam<ModulationCase>
{
};

// Every lane runs at its own rate and depth offset, mirrored between sides.
TEST_P (ModulationSettings, IncrementAndDepthPerLane)
{
    const ModulationCase c = GetParam();
    ModulatedComb comb = makeModulatedComb (c.side, rate44k, 22050, 983.4f, 12.0884f);
    comb.setModRate (c.rateHz);
    comb.setModDepth (c.depth);
    for (int lane = 0; lane < 4; ++lane)
    {
        EXPECT_NEAR (comb.getLfoIncrement()[lane], c.increment[lane], 1e-5f) << "lane " << lane;
        EXPECT_NEAR (comb.getModDepth()[lane], c.depthSamples[lane], 2e-4f) << "lane " << lane;
    }
}

// Increments (rate + offset) x 65536 / 44100; depth 661.5 x setting + offset.
INSTANTIATE_TEST_SUITE_P (Sides, ModulationSettings,
                          ::testing::Values (ModulationCase { StereoSide::left,
                                                              0.251874f,
                                                              0.7975f,
                                                              { 0.344588f, 0.359449f, 0.374310f, 0.389171f },
                                                              { 527.49625f, 527.51625f, 527.54625f, 527.52625f } },
                                             ModulationCase { StereoSide::right,
                                                              0.251874f,
                                                              1.0f,
                                                              { 0.389171f, 0.374310f, 0.359449f, 0.344588f },
                                                              { 661.48f, 661.5f, 661.47f, 661.45f } },
                                             ModulationCase { StereoSide::left,
                                                              0.05f,
                                                              0.0f,
                                                              { 0.044582f, 0.059443f, 0.074304f, 0.089165f },
                                                              { -0.05f, -0.03f, 0.0f, -0.02f } }));

struct DepthZeroCase
{
    StereoSide side;
    int lane; // the lane whose depth offset is 0
};

class ModulationDepthZero : public ::testing::TestWithParam<DepthZeroCase>
{
};

// With depth 0 the lane without a depth offset reads exactly x[n - D], D the
// base delay's whole part (the fraction is not part of the tap).
TEST_P (ModulationDepthZero, LaneWithoutOffsetReadsTheWholeBaseDelay)
{
    const DepthZeroCase c = GetParam();
    const int whole = 983;
    // Decay 0 leaves no feedback: the buffer holds the input alone.
    ModulatedComb comb = makeModulatedComb (c.side, rate44k, 22050, 983.4f, 0.0f);
    ASSERT_EQ (comb.getFeedback()[c.lane], 0.0f);
    comb.setModRate (0.251874f);
    comb.setModDepth (0.0f);

    auto x = [] (int n) {
        return n < 0 ? 0.0f : std::sin (0.013f * static_cast<float> (n)) + 0.25f * std::sin (0.31f * static_cast<float> (n));
    };
    for (int n = 0; n < 6000; ++n)
    {
        const Float4 y = comb.process (x (n));
        ASSERT_EQ (y[c.lane], x (n - whole)) << "sample " << n;
    }
}

INSTANTIATE_TEST_SUITE_P (Sides, ModulationDepthZero,
                          ::testing::Values (DepthZeroCase { StereoSide::left, 2 }, DepthZeroCase { StereoSide::right, 1 }));

class ModulatedTap : public ::testing::TestWithParam<StereoSide>
{
};

// On a ramp input linear interpolation is exact, so the tap's value gives the
// delay it read at: the whole base delay plus depth x the table's sine at the
// lane's phase. The lanes with a negative depth offset and depth setting 0 are
// covered too: their modulation stays between the offset and 0. The ramp
// restarts every 1024 samples to keep the float values fine-grained; reads
// across a restart are skipped.
TEST_P (ModulatedTap, ReadsTheBaseDelayPlusTheLfo)
{
    const float rate = 8000.0f;
    const int whole = 100;
    const int period = 1024;
    for (const float setting : { 0.5f, 0.0f })
    {
        ModulatedComb comb = makeModulatedComb (GetParam(), rate, 400, 100.6f, 0.0f);
        comb.setModRate (2.0f);
        comb.setModDepth (setting);
        const Float4 increment = comb.getLfoIncrement();
        const Float4 depth = comb.getModDepth();
        ASSERT_LT (depth[0], 62.0f);

        // The phase is kept as a float and steps by the float increment.
        float phase[4] = {};
        for (int n = 0; n < 4500; ++n)
        {
            const Float4 y = comb.process (static_cast<float> (n % period));
            float phaseNow[4];
            for (int lane = 0; lane < 4; ++lane)
            {
                phaseNow[lane] = phase[lane];
                phase[lane] += increment[lane];
                if (phase[lane] >= 65536.0f)
                    phase[lane] -= 65536.0f;
            }
            const int newest = n - whole;
            const int oldest = newest - 63;
            if (oldest < 0 || newest / period != oldest / period)
                continue;
            for (int lane = 0; lane < 4; ++lane)
            {
                const double lfo = 0.5 + 0.5 * std::sin (2.0 * 3.14159265358979323846 * phaseNow[lane] / 65536.0);
                const double expectedMod = depth[lane] * lfo;
                const double mod = newest % period - y[lane];
                ASSERT_NEAR (mod, expectedMod, 2e-4) << "setting " << setting << " lane " << lane << " sample " << n;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Sides, ModulatedTap, ::testing::Values (StereoSide::left, StereoSide::right));

// The input enters the loop unscaled: a constant input settles at 1 / (1 - g).
TEST (ModulatedComb, ConstantInputSettlesUnscaled)
{
    ModulatedComb comb = makeModulatedComb (StereoSide::left, 1000.0f, 500, 22.6f, 0.5f);
    comb.setModRate (0.25f);
    comb.setModDepth (1.0f);
    Float4 out;
    for (int n = 0; n < 20000; ++n)
        out = comb.process (1.0f);
    const Float4 g = comb.getFeedback();
    for (int lane = 0; lane < 4; ++lane)
        EXPECT_NEAR (out[lane], 1.0f / (1.0f - g[lane]), 1e-3f) << "lane " << lane;
}

// The loop feeds back the unmodulated read, so modulation never changes what
// the buffer holds: a comb that was modulated, once its depth returns to 0,
// reads exactly what an unmodulated twin reads.
TEST (ModulatedComb, ModulationStaysOutOfTheLoop)
{
    ModulatedComb still = makeModulatedComb (StereoSide::left, rate44k, 22050, 1001.3f, 3.0f);
    ModulatedComb moving = makeModulatedComb (StereoSide::left, rate44k, 22050, 1001.3f, 3.0f);
    for (ModulatedComb* comb : { &still, &moving })
        comb->setModRate (3.0f);
    still.setModDepth (0.0f);
    moving.setModDepth (1.0f);

    auto x = [] (int n) { return n < 300 ? std::sin (0.05f * static_cast<float> (n)) : 0.0f; };
    int n = 0;
    for (; n < 5000; ++n)
    {
        const float a = still.process (x (n))[2];
        const float b = moving.process (x (n))[2];
        if (n > 1100 && a != 0.0f)
        {
            ASSERT_NE (a, b) << "modulation has no effect at sample " << n;
        }
    }
    moving.setModDepth (0.0f);
    for (const int end = n + 5000; n < end; ++n)
        ASSERT_EQ (still.process (0.0f)[2], moving.process (0.0f)[2]) << "sample " << n;
}

// Changing the reverb type clears the loop but the LFOs keep running.
TEST (ModulatedComb, ClearKeepsTheLfoRunning)
{
    ModulatedComb comb = makeModulatedComb (StereoSide::right, rate44k, 22050, 983.4f, 12.0f);
    comb.setModRate (0.25f);
    comb.setModDepth (0.8f);
    for (int n = 0; n < 3000; ++n)
        comb.process (1.0f);
    const Float4 phase = comb.getLfoPhase();
    EXPECT_GT (phase[0], 0.0f);

    comb.clear();
    for (int lane = 0; lane < 4; ++lane)
        EXPECT_EQ (comb.getLfoPhase()[lane], phase[lane]);
    for (int n = 0; n < 1500; ++n)
    {
        const Float4 y = comb.process (0.0f);
        for (int lane = 0; lane < 4; ++lane)
            ASSERT_EQ (y[lane], 0.0f) << "lane " << lane << " sample " << n;
    }
}

// The phase wraps at the table's end and keeps going.
TEST (ModulatedComb, PhaseWrapsAtTheTableEnd)
{
    ModulatedComb comb = makeModulatedComb (StereoSide::left, 1000.0f, 100, 10.0f, 0.0f);
    comb.setModRate (7.0f); // about 455 slots a sample
    comb.setModDepth (1.0f);
    float previous = 0.0f;
    int wraps = 0;
    // Seven and a half cycles of the lane without a rate offset.
    for (int n = 0; n < 1070; ++n)
    {
        comb.process (0.0f);
        const float phase = comb.getLfoPhase()[2];
        ASSERT_GE (phase, 0.0f);
        ASSERT_LT (phase, 65536.0f);
        if (phase < previous)
            ++wraps;
        previous = phase;
    }
    EXPECT_EQ (wraps, 7);
}

// --- Runs of samples ------------------------------------------------------------

namespace
{
// The modulated comb's runner has a faster form for stretches in which its
// LFOs cannot reach the table's end; the engine takes it wherever it may.
bool staysInside (const DampedComb::Runner&, int) { return false; }
bool staysInside (const ModulatedComb::Runner& r, int stretch) { return r.staysInside (stretch); }
Float4 processInside (DampedComb::Runner& r, int at, Float4 x) { return r.process (at, x); }
Float4 processInside (ModulatedComb::Runner& r, int at, Float4 x) { return r.process<true> (at, x); }

// Runs x through a comb's runner in blocks of varying size, each block cut
// into stretches where no position wraps, as the engine runs its settled
// blocks; returns lane values, four per sample.
template <typename Comb>
std::vector<float> throughRunner (Comb& comb, const std::vector<float>& x)
{
    std::vector<float> out (4 * x.size());
    const int blockSizes[] = { 1, 7, 128, 33, 256, 5 };
    int start = 0;
    for (int b = 0; start < static_cast<int> (x.size()); ++b)
    {
        const int n = std::min (blockSizes[b % 6], static_cast<int> (x.size()) - start);
        auto runner = comb.runner();
        for (int done = 0; done < n;)
        {
            const int stretch = std::min (n - done, runner.room());
            runner.begin();
            const bool inside = staysInside (runner, stretch);
            for (int at = 0; at < stretch; ++at)
            {
                const int i = start + done + at;
                const Float4 in (x[static_cast<size_t> (i)]);
                const Float4 y = inside ? processInside (runner, at, in) : runner.process (at, in);
                y.storeUnaligned (&out[4 * static_cast<size_t> (i)]);
            }
            runner.end (stretch);
            done += stretch;
        }
        comb.keep (runner);
        start += n;
    }
    return out;
}

template <typename Comb>
std::vector<float> throughProcess (Comb& comb, const std::vector<float>& x)
{
    std::vector<float> out (4 * x.size());
    for (size_t i = 0; i < x.size(); ++i)
        comb.process (x[i]).storeUnaligned (&out[4 * i]);
    return out;
}

std::vector<float> burstsOfNoise (size_t n)
{
    std::vector<float> x (n, 0.0f);
    uint32_t state = 17;
    for (size_t i = 0; i < n; ++i)
    {
        state = state * 1664525u + 1013904223u;
        if ((i / 300) % 3 == 0)
            x[i] = static_cast<float> (state >> 8) / 8388608.0f - 1.0f;
    }
    return x;
}
} // namespace

// The engine's settled blocks run the combs through runners; they give exactly
// the samples of process(), across many wraps of a short line, with the
// modulated taps sweeping across the line's start.
TEST (DampedComb, RunnerGivesTheSamplesOfProcess)
{
    DampedComb a = makeComb (rate44k, 401, Float4 (150.3f, 211.7f, 399.0f, 0.4f), 0.3f, 3000.0f);
    DampedComb b = makeComb (rate44k, 401, Float4 (150.3f, 211.7f, 399.0f, 0.4f), 0.3f, 3000.0f);
    const std::vector<float> x = burstsOfNoise (5000);
    EXPECT_EQ (throughRunner (a, x), throughProcess (b, x));
}

TEST (ModulatedComb, RunnerGivesTheSamplesOfProcess)
{
    ModulatedComb a = makeModulatedComb (StereoSide::right, rate44k, 401, 150.6f, 0.3f);
    ModulatedComb b = makeModulatedComb (StereoSide::right, rate44k, 401, 150.6f, 0.3f);
    for (ModulatedComb* comb : { &a, &b })
    {
        comb->setModRate (40.0f);
        comb->setModDepth (0.35f); // about 230 samples on top of the base delay
    }
    const std::vector<float> x = burstsOfNoise (5000);
    const std::vector<float> expected = throughProcess (b, x);
    EXPECT_EQ (throughRunner (a, x), expected);
    ModulatedComb unmodulated = makeModulatedComb (StereoSide::right, rate44k, 401, 150.6f, 0.3f);
    EXPECT_NE (throughProcess (unmodulated, x), expected); // the taps do sweep
}

// The two sides' LFOs run at mirrored rate and depth offsets, so while their
// phases mirror each other the engine works out the left one's modulation for
// a whole run and the right comb reads it in reverse lane order: at byte
// offsets through the lanes' own read pointers where no tap wraps, else split
// and mirrored. That gives exactly what each comb gives on its own; once one
// side has run alone, they no longer mirror.
TEST (ModulatedComb, MirroredSidesShareOneLfo)
{
    using Runner = ModulatedComb::Runner;
    auto makeSide = [] (StereoSide side) {
        ModulatedComb comb = makeModulatedComb (side, rate44k, 401, 150.6f, 0.3f);
        comb.setModRate (40.0f);
        comb.setModDepth (0.35f);
        return comb;
    };
    ModulatedComb left = makeSide (StereoSide::left), right = makeSide (StereoSide::right);
    ModulatedComb leftAlone = makeSide (StereoSide::left), rightAlone = makeSide (StereoSide::right);
    const std::vector<float> x = burstsOfNoise (3000);
    const std::vector<float> expectedLeft = throughProcess (leftAlone, x);
    const std::vector<float> expectedRight = throughProcess (rightAlone, x);

    std::vector<float> outLeft (4 * x.size()), outRight (4 * x.size());
    std::vector<Runner::TapOffsets> offsets;
    const int blockSizes[] = { 128, 7, 33, 1 };
    int start = 0;
    for (int b = 0; start < static_cast<int> (x.size()); ++b)
    {
        const int n = std::min (blockSizes[b % 4], static_cast<int> (x.size()) - start);
        auto l = left.runner();
        auto r = right.runner();
        ASSERT_TRUE (r.mirrors (l)) << "block " << b;

        const bool lfoInside = l.lfoInside (n);
        offsets.resize (static_cast<size_t> (n));
        for (int k = 0; k < n; ++k)
            offsets[static_cast<size_t> (k)] =
                Runner::TapOffsets (Runner::Modulation (lfoInside ? l.nextModulation<true>() : l.nextModulation<false>()),
                                    k);

        for (int done = 0; done < n;)
        {
            const int stretch = std::min ({ n - done, l.room(), r.room() });
            l.begin();
            r.begin();
            const bool tapsInside = l.tapsInside() && r.tapsInside();
            for (int at = 0; at < stretch; ++at)
            {
                const int k = done + at;
                const auto i = static_cast<size_t> (start + k);
                const Runner::TapOffsets& o = offsets[static_cast<size_t> (k)];
                const Float4 in (x[i]);
                Float4 yl, yr;
                if (tapsInside)
                {
                    yl = l.processAtOffsets<false> (k, at, in, o);
                    yr = r.processAtOffsets<true> (k, at, in, o);
                }
                else
                {
                    const Runner::Modulation m = o.modulation (k);
                    yl = l.processSplit<false> (at, in, m);
                    yr = r.processSplit<false> (at, in, m.mirrored());
                }
                yl.storeUnaligned (&outLeft[4 * i]);
                yr.storeUnaligned (&outRight[4 * i]);
            }
            l.end (stretch);
            r.end (stretch);
            done += stretch;
        }
        r.keepMirroring (l);
        left.keep (l);
        right.keep (r);
        start += n;
    }
    EXPECT_EQ (outLeft, expectedLeft);
    EXPECT_EQ (outRight, expectedRight);

    left.process (0.0f);
    EXPECT_FALSE (right.runner().mirrors (left.runner()));
}
} // namespace lullora::reverb
