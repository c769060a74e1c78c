#include "effects/reverb/PreDelayLine.h"
#include "effects/reverb/TappedDelayLine.h"
#include "effects/reverb/VectorDelayLine.h"
#include "effects/reverb/WideVectors.h"

#include "ScopedWideVectors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <vector>

namespace lullora::reverb
{
namespace
{
// A deterministic test signal with no repeating pattern over a few thousand
// samples, so a read from the wrong slot shows.
float signal (int n, int lane = 0)
{
    return std::sin (0.37f * static_cast<float> (n) + 1.3f * static_cast<float> (lane))
           + 0.001f * static_cast<float> (n % 997);
}

Float4 signalVector (int n) { return Float4 (signal (n, 0), signal (n, 1), signal (n, 2), signal (n, 3)); }

// x[n - delay] by linear interpolation between the whole delays around it;
// samples before the start are 0.
float delayedSignal (int n, float delay, int lane)
{
    const int whole = static_cast<int> (std::floor (delay));
    const float frac = delay - static_cast<float> (whole);
    auto x = [lane] (int i) { return i < 0 ? 0.0f : signal (i, lane); };
    return (1.0f - frac) * x (n - whole) + frac * x (n - whole - 1);
}

// Reads then writes, as every interpolating block does.
Float4 step (VectorDelayLine& line, Float4 input)
{
    const Float4 out = line.readInterpolated();
    line.write (input);
    line.advance();
    return out;
}

void expectLanesNear (Float4 actual, const float (&expected)[4], float tolerance, int n)
{
    for (int lane = 0; lane < 4; ++lane)
        EXPECT_NEAR (actual[lane], expected[lane], tolerance) << "lane " << lane << " sample " << n;
}
} // namespace

// --- VectorDelayLine ---------------------------------------------------------

struct ReadCase
{
    int length;
    float delay[4];
};

class VectorDelayLineRead : public ::testing::TestWithParam<ReadCase>
{
};

// Each lane reads its own delay, whole or fractional, for three times the
// buffer length, so every index has wrapped several times.
TEST_P (VectorDelayLineRead, EachLaneReadsItsOwnInterpolatedDelayAcrossWraps)
{
    const ReadCase c = GetParam();
    VectorDelayLine line;
    line.resize (c.length);
    line.setDelay (Float4 (c.delay[0], c.delay[1], c.delay[2], c.delay[3]));

    for (int n = 0; n < 3 * c.length + 17; ++n)
    {
        const Float4 out = step (line, signalVector (n));
        const float expected[4] = { delayedSignal (n, c.delay[0], 0), delayedSignal (n, c.delay[1], 1),
                                    delayedSignal (n, c.delay[2], 2), delayedSignal (n, c.delay[3], 3) };
        expectLanesNear (out, expected, 1e-5f, n);
        if (HasFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P (Delays, VectorDelayLineRead,
                          ::testing::Values (ReadCase { 64, { 1.0f, 2.0f, 5.0f, 63.0f } },     // longest delay fits
                                             ReadCase { 64, { 1.5f, 12.25f, 30.75f, 62.5f } }, // fractions
                                             ReadCase { 5, { 1.0f, 2.5f, 3.0f, 4.0f } },       // tiny buffer
                                             ReadCase { 4410, { 1000.3f, 2251.0f, 17.9f, 4409.0f } },
                                             // the longest whole delay with a fraction: floor (d) + 1 slots hold d
                                             ReadCase { 64, { 63.75f, 63.5f, 1.25f, 63.0f } }));

TEST (VectorDelayLine, DelaysAreLimitedToTheBuffer)
{
    VectorDelayLine line;
    line.resize (100);
    line.setDelay (Float4 (-3.0f, 99.5f, 100.0f, 250.0f));
    const Float4 d = line.getDelay();
    EXPECT_EQ (d[0], 0.0f);
    EXPECT_EQ (d[1], 99.5f); // its whole part is in the buffer
    EXPECT_EQ (d[2], 99.0f);
    EXPECT_EQ (d[3], 99.0f);

    // A smaller buffer pulls long delays in; short ones stay.
    line.setDelay (Float4 (10.0f, 20.5f, 30.0f, 99.0f));
    line.resize (25);
    const Float4 limited = line.getDelay();
    EXPECT_EQ (limited[0], 10.0f);
    EXPECT_EQ (limited[1], 20.5f);
    EXPECT_EQ (limited[2], 24.0f);
    EXPECT_EQ (limited[3], 24.0f);
}

// A delay change mid-stream keeps the history: the very next read is at the
// new delay, fraction included.
TEST (VectorDelayLine, DelayChangeReadsTheNewDelayAtOnce)
{
    VectorDelayLine line;
    line.resize (200);
    line.setDelay (Float4 (10.0f));
    int n = 0;
    for (; n < 500; ++n)
        step (line, signalVector (n));

    const float newDelay[4] = { 3.5f, 40.25f, 199.0f, 1.0f };
    line.setDelay (Float4 (newDelay[0], newDelay[1], newDelay[2], newDelay[3]));
    for (const int end = n + 300; n < end; ++n)
    {
        const Float4 out = step (line, signalVector (n));
        const float expected[4] = { delayedSignal (n, newDelay[0], 0), delayedSignal (n, newDelay[1], 1),
                                    delayedSignal (n, newDelay[2], 2), delayedSignal (n, newDelay[3], 3) };
        expectLanesNear (out, expected, 1e-5f, n);
        if (HasFailure())
            return;
    }
}

struct ResizeCase
{
    const char* name;
    int newLength;
};

class VectorDelayLineResize : public ::testing::TestWithParam<ResizeCase>
{
};

TEST_P (VectorDelayLineResize, ClearsHistory)
{
    VectorDelayLine line;
    line.resize (50);
    line.setDelay (Float4 (7.0f, 7.5f, 20.0f, 49.0f));
    for (int n = 0; n < 120; ++n)
        step (line, signalVector (n));

    line.resize (GetParam().newLength);
    EXPECT_EQ (line.getWriteIndex(), 0);
    for (int n = 0; n < 2 * GetParam().newLength; ++n)
    {
        const Float4 out = step (line, Float4 (0.0f));
        for (int lane = 0; lane < 4; ++lane)
            ASSERT_EQ (out[lane], 0.0f) << "lane " << lane << " sample " << n;
    }
}

INSTANTIATE_TEST_SUITE_P (Lengths, VectorDelayLineResize,
                          ::testing::Values (ResizeCase { "same", 50 }, ResizeCase { "longer", 80 },
                                             ResizeCase { "shorter", 30 }),
                          [] (const auto& caseInfo) { return std::string (caseInfo.param.name); });

// --- PreDelayLine ------------------------------------------------------------

namespace
{
// The pre-delay carries {L, L, R, R}.
Float4 stereoInput (int n) { return Float4 (signal (n, 0), signal (n, 0), signal (n, 2), signal (n, 2)); }
} // namespace

TEST (PreDelayLine, ZeroDelayPassesTheInputThroughWithoutDelay)
{
    PreDelayLine line;
    line.resize (13671);
    line.setDelayWithoutFade (0.0f);
    for (int n = 0; n < 20000; ++n)
    {
        const Float4 in = stereoInput (n);
        const Float4 out = line.process (in);
        for (int lane = 0; lane < 4; ++lane)
            ASSERT_EQ (out[lane], in[lane]) << "lane " << lane << " sample " << n;
    }
}

// The engine's settled blocks run a pre-delay that is not fading through a
// runner; across runs handed back with keep() it gives exactly process(),
// through wraps of the line, at the longest delay, after a fade and with no
// delay at all.
TEST (PreDelayLine, RunnerGivesTheSamplesOfProcess)
{
    for (const float delay : { 10.25f, 99.0f, 0.0f })
    {
        PreDelayLine a, b;
        for (PreDelayLine* line : { &a, &b })
        {
            line->resize (100);
            line->setDelayWithoutFade (3.5f);
            line->startDelayChange (delay);
            for (int n = 0; n < PreDelayLine::fadeLength; ++n)
                line->process (stereoInput (n));
            ASSERT_FALSE (line->isFading());
        }
        int n = PreDelayLine::fadeLength;
        for (int run = 0; run < 9; ++run)
        {
            auto r = a.runner();
            for (int i = 0; i < 37; ++i, ++n)
            {
                const Float4 expected = b.process (stereoInput (n));
                const Float4 actual = r.process (stereoInput (n));
                for (int lane = 0; lane < 4; ++lane)
                    ASSERT_EQ (actual[lane], expected[lane]) << "delay " << delay << " sample " << n << " lane " << lane;
            }
            a.keep (r);
        }
        EXPECT_EQ (a.getWriteIndex(), b.getWriteIndex());
    }
}

class PreDelayLineFixed : public ::testing::TestWithParam<float>
{
};

TEST_P (PreDelayLineFixed, DelaysEveryLaneByTheSetTime)
{
    const float delay = GetParam();
    PreDelayLine line;
    line.resize (1000);
    line.setDelayWithoutFade (delay);
    for (int n = 0; n < 2500; ++n)
    {
        const Float4 out = line.process (stereoInput (n));
        const float left = delayedSignal (n, delay, 0);
        const float right = delayedSignal (n, delay, 2);
        const float expected[4] = { left, left, right, right };
        expectLanesNear (out, expected, 1e-5f, n);
        if (HasFailure())
            return;
    }
}

// 0.5 samples (below one sample it blends in this very sample), 20 ms at
// 44.1 kHz, a fraction, and the longest delay the buffer holds.
INSTANTIATE_TEST_SUITE_P (Delays, PreDelayLineFixed, ::testing::Values (0.5f, 882.0f, 10.25f, 999.0f));

namespace
{
constexpr float twentyMs = 882.0f; // at 44.1 kHz
constexpr float fortyMs = 1764.0f;
} // namespace

TEST (PreDelayLine, ChangeCrossfadesLinearlyOver4096Samples)
{
    PreDelayLine line;
    line.resize (13671);
    line.setDelayWithoutFade (twentyMs);
    int n = 0;
    for (; n < 3000; ++n)
        line.process (stereoInput (n));

    ASSERT_TRUE (line.startDelayChange (fortyMs));
    EXPECT_EQ (line.getDelay(), fortyMs);
    for (int k = 1; k <= PreDelayLine::fadeLength; ++k, ++n)
    {
        ASSERT_TRUE (line.isFading() || k == PreDelayLine::fadeLength);
        const Float4 out = line.process (stereoInput (n));
        // Sample k of the fade: the 20 ms tap at (4096 - k) / 4096, the 40 ms
        // tap at k / 4096.
        const float newGain = static_cast<float> (k) / 4096.0f;
        const float oldGain = 1.0f - newGain;
        const float left = oldGain * delayedSignal (n, twentyMs, 0) + newGain * delayedSignal (n, fortyMs, 0);
        const float right = oldGain * delayedSignal (n, twentyMs, 2) + newGain * delayedSignal (n, fortyMs, 2);
        const float expected[4] = { left, left, right, right };
        expectLanesNear (out, expected, 1e-5f, n);
        if (HasFailure())
            return;
    }

    EXPECT_FALSE (line.isFading());
    for (const int end = n + 2000; n < end; ++n)
    {
        const Float4 out = line.process (stereoInput (n));
        ASSERT_EQ (out[0], delayedSignal (n, fortyMs, 0)) << n;
        ASSERT_EQ (out[2], delayedSignal (n, fortyMs, 2)) << n;
    }
}

// The first sample of the fade already moves: old gain 4095/4096, new 1/4096.
TEST (PreDelayLine, FadeGainsRunFrom4095Over4096ToZero)
{
    PreDelayLine line;
    line.resize (13671);
    line.setDelayWithoutFade (twentyMs);
    // Impulses 882 samples apart, so on every sample at most one tap sees one.
    // Impulse at m: the 20 ms tap hears it at m + 882, the 40 ms tap at m + 1764.
    const int start = 2000;
    auto input = [] (int i) { return i % 882 == 0 && i >= 1000 ? 1.0f : 0.0f; };
    int n = 0;
    for (; n < start; ++n)
        line.process (Float4 (input (n)));

    ASSERT_TRUE (line.startDelayChange (fortyMs));
    std::vector<float> out;
    for (int k = 0; k < PreDelayLine::fadeLength; ++k, ++n)
        out.push_back (line.process (Float4 (input (n))).lane0());

    for (int k = 0; k < PreDelayLine::fadeLength; ++k)
    {
        const int now = start + k;
        const bool oldHears = input (now - 882) > 0.0f;
        const bool newHears = input (now - 1764) > 0.0f;
        const float oldGain = static_cast<float> (PreDelayLine::fadeLength - 1 - k) / 4096.0f;
        const float newGain = static_cast<float> (k + 1) / 4096.0f;
        const float expected = (oldHears ? oldGain : 0.0f) + (newHears ? newGain : 0.0f);
        EXPECT_EQ (out[static_cast<std::size_t> (k)], expected) << "fade sample " << k;
    }
}

TEST (PreDelayLine, ChangeWaitsForTheRunningFade)
{
    PreDelayLine line;
    line.resize (13671);
    line.setDelayWithoutFade (twentyMs);
    ASSERT_TRUE (line.startDelayChange (fortyMs));
    for (int n = 0; n < PreDelayLine::fadeLength - 1; ++n)
        line.process (Float4 (0.0f));
    EXPECT_TRUE (line.isFading());
    EXPECT_FALSE (line.startDelayChange (100.0f));
    EXPECT_EQ (line.getDelay(), fortyMs);

    line.process (Float4 (0.0f));
    EXPECT_FALSE (line.isFading());
    EXPECT_TRUE (line.startDelayChange (100.0f));
    EXPECT_EQ (line.getDelay(), 100.0f);
}

// Fading to no pre-delay blends in the live input, never the buffer's oldest
// content; once the fade ends the input passes straight through.
TEST (PreDelayLine, FadeToZeroBlendsInTheLiveInput)
{
    PreDelayLine line;
    line.resize (1000);
    line.setDelayWithoutFade (twentyMs);
    int n = 0;
    for (; n < 3000; ++n)
        line.process (stereoInput (n));

    ASSERT_TRUE (line.startDelayChange (0.0f));
    for (int k = 1; k <= PreDelayLine::fadeLength; ++k, ++n)
    {
        const Float4 out = line.process (stereoInput (n));
        const float newGain = static_cast<float> (k) / 4096.0f;
        const float expected = (1.0f - newGain) * delayedSignal (n, twentyMs, 0) + newGain * signal (n, 0);
        ASSERT_NEAR (out[0], expected, 1e-5f) << "fade sample " << k;
    }
    for (const int end = n + 100; n < end; ++n)
        ASSERT_EQ (line.process (stereoInput (n))[2], signal (n, 2));
}

TEST (PreDelayLine, SetWithoutFadeEndsAFadeAndResizeClears)
{
    PreDelayLine line;
    line.resize (2000);
    line.setDelayWithoutFade (twentyMs);
    for (int n = 0; n < 1500; ++n)
        line.process (Float4 (1.0f));
    ASSERT_TRUE (line.startDelayChange (fortyMs));
    line.setDelayWithoutFade (fortyMs);
    EXPECT_FALSE (line.isFading());

    line.resize (2000);
    for (int n = 0; n < 1764; ++n)
        ASSERT_EQ (line.process (Float4 (0.0f))[0], 0.0f) << n;
    // Full gain on the new tap at once.
    for (int n = 0; n < 1764; ++n)
        line.process (n == 0 ? Float4 (1.0f) : Float4 (0.0f));
    EXPECT_EQ (line.process (Float4 (0.0f))[3], 1.0f);
}

// --- TappedDelayLine ---------------------------------------------------------

namespace
{
float tapReference (int n, const std::vector<float>& delays, const std::vector<float>& gains)
{
    float sum = 0.0f;
    for (std::size_t j = 0; j < delays.size(); ++j)
        sum += gains[j] * delayedSignal (n, std::max (delays[j], 0.0f), 0);
    return sum;
}
} // namespace

struct TapCase
{
    const char* name;
    int length;
    std::vector<float> delays; // four per tap vector
    std::vector<float> gains;
};

class TappedDelayLineSum : public ::testing::TestWithParam<TapCase>
{
};

TEST_P (TappedDelayLineSum, SumsEveryWeightedTapAcrossWraps)
{
    const TapCase& c = GetParam();
    TappedDelayLine line;
    line.resize (c.length);
    const int vectors = static_cast<int> (c.delays.size() / 4);
    line.setTapCount (vectors);
    for (int k = 0; k < vectors; ++k)
    {
        const float* d = &c.delays[static_cast<std::size_t> (4 * k)];
        const float* g = &c.gains[static_cast<std::size_t> (4 * k)];
        line.setTap (k, Float4 (d[0], d[1], d[2], d[3]), Float4 (g[0], g[1], g[2], g[3]));
    }

    for (int n = 0; n < 3 * c.length + 11; ++n)
    {
        ASSERT_NEAR (line.process (signal (n)), tapReference (n, c.delays, c.gains), 2e-5f) << "sample " << n;
    }
}

// The block form gives exactly the samples of process(), whatever the block
// sizes and wherever the blocks meet the wrap of the line, in its four-lane
// form and, where the processor runs it, its eight-lane form.
TEST_P (TappedDelayLineSum, BlockFormEqualsSampleBySample)
{
    const TapCase& c = GetParam();
    const int vectors = static_cast<int> (c.delays.size() / 4);
    const auto setUp = [&] (TappedDelayLine& line) {
        line.resize (c.length);
        line.setTapCount (vectors);
        for (int k = 0; k < vectors; ++k)
        {
            const float* d = &c.delays[static_cast<std::size_t> (4 * k)];
            const float* g = &c.gains[static_cast<std::size_t> (4 * k)];
            line.setTap (k, Float4 (d[0], d[1], d[2], d[3]), Float4 (g[0], g[1], g[2], g[3]));
        }
    };

    TappedDelayLine bySample;
    setUp (bySample);
    const int total = 3 * c.length + 11;
    std::vector<float> input (static_cast<std::size_t> (total)), expected (input.size());
    for (int n = 0; n < total; ++n)
    {
        input[static_cast<std::size_t> (n)] = signal (n);
        expected[static_cast<std::size_t> (n)] = bySample.process (signal (n));
    }

    for (const bool wide : { false, true })
    {
        if (wide && ! WideVectors::supported())
            continue;
        const ScopedWideVectors form (wide);
        ASSERT_EQ (WideVectors::inUse(), wide);
        TappedDelayLine byBlock;
        setUp (byBlock);
        std::vector<float> actual (input.size(), 0.0f);
        // Sizes a little above the longest run of the long line leave 5 to 7
        // and 13 to 15 samples after the last whole eight or sixteen.
        const int blockSizes[] = { 1, 3, 4, 7, 64, 250, 1000, 273, 275, 281, 282, 283 };
        constexpr int sizeCount = static_cast<int> (std::size (blockSizes));
        int start = 0;
        for (int b = 0; start < total; ++b)
        {
            const int n = std::min (blockSizes[b % sizeCount], total - start);
            byBlock.processBlock (input.data() + start, actual.data() + start, n);
            start += n;
        }
        EXPECT_EQ (actual, expected) << (wide ? "eight lanes" : "four lanes");
        EXPECT_EQ (byBlock.getWriteIndex(), bySample.getWriteIndex());
    }
}

INSTANTIATE_TEST_SUITE_P (
    Taps, TappedDelayLineSum,
    ::testing::Values (
        // 12.5 samples: 0.5 x[n - 12] + 0.5 x[n - 13].
        TapCase { "halfSample", 64, { 12.5f, 0.0f, 0.0f, 0.0f }, { 1.0f, 0.0f, 0.0f, 0.0f } },
        // No delay reads this very sample; a fraction below one blends with the last.
        TapCase { "belowOneSample", 64, { 0.0f, 0.25f, 1.0f, 63.0f }, { 1.0f, 0.5f, -0.25f, 2.0f } },
        // Negative delays count as 0.
        TapCase { "negative", 64, { -4.0f, 3.75f, 7.0f, 8.125f }, { 0.3f, 0.2f, 0.1f, 0.4f } },
        // Five vectors, the early reflections of the first reverb type at 44.1 kHz.
        TapCase { "fiveVectors",
                  3528,
                  { 189.63f,  948.15f,  992.25f,  1181.88f, 1190.7f,  1314.18f, 2019.78f, 2138.85f, 2522.52f, 2588.67f,
                    2623.95f, 2698.92f, 3117.87f, 3122.28f, 3201.66f, 3267.81f, 3320.73f, 3514.77f, 0.0f,     0.0f },
                  { 0.741f, 0.704f, 0.491f, 0.379f, 0.38f,  0.346f, 0.289f, 0.272f, 0.192f, 0.193f,
                    0.217f, 0.181f, 0.18f,  0.181f, 0.176f, 0.142f, 0.167f, 0.134f, 0.0f,   0.0f } },
        // The same taps on a line a settled run longer, as the engine holds
        // them: the block form then stores and reads runs of many groups.
        TapCase { "fiveVectorsLongLine",
                  3528 + 256,
                  { 189.63f,  948.15f,  992.25f,  1181.88f, 1190.7f,  1314.18f, 2019.78f, 2138.85f, 2522.52f, 2588.67f,
                    2623.95f, 2698.92f, 3117.87f, 3122.28f, 3201.66f, 3267.81f, 3320.73f, 3514.77f, 0.0f,     0.0f },
                  { 0.741f, 0.704f, 0.491f, 0.379f, 0.38f,  0.346f, 0.289f, 0.272f, 0.192f, 0.193f,
                    0.217f, 0.181f, 0.18f,  0.181f, 0.176f, 0.142f, 0.167f, 0.134f, 0.0f,   0.0f } }),
    [] (const auto& caseInfo) { return std::string (caseInfo.param.name); });

TEST (TappedDelayLine, ZeroGainTapsAddNothingWhateverTheirDelay)
{
    TappedDelayLine reference;
    TappedDelayLine padded;
    for (TappedDelayLine* line : { &reference, &padded })
    {
        line->resize (500);
        line->setTap (0, Float4 (5.0f, 17.5f, 0.0f, 0.0f), Float4 (0.7f, 0.4f, 0.0f, 0.0f));
    }
    reference.setTapCount (1);
    padded.setTapCount (3);
    padded.setTap (1, Float4 (0.0f, 0.5f, 250.25f, 499.0f), Float4 (0.0f));
    padded.setTap (2, Float4 (33.0f, 1.0f, 100.0f, 7.75f), Float4 (0.0f));

    for (int n = 0; n < 1200; ++n)
    {
        const float x = signal (n);
        ASSERT_EQ (padded.process (x), reference.process (x)) << "sample " << n;
    }
}

TEST (TappedDelayLine, OnlyTheCountedVectorsSound)
{
    TappedDelayLine line;
    line.resize (100);
    line.setTap (0, Float4 (10.0f), Float4 (0.25f));
    line.setTap (1, Float4 (20.0f), Float4 (1.0f));
    line.setTapCount (1);
    EXPECT_EQ (line.getTapCount(), 1);

    // Impulse: the first vector's four taps (0.25 each) at 10, nothing at 20.
    std::vector<float> out;
    for (int n = 0; n < 30; ++n)
        out.push_back (line.process (n == 0 ? 1.0f : 0.0f));
    EXPECT_EQ (out[10], 1.0f);
    EXPECT_EQ (out[20], 0.0f);

    line.setTapCount (TappedDelayLine::maxTapVectors + 3);
    EXPECT_EQ (line.getTapCount(), TappedDelayLine::maxTapVectors);
}

// The first early tap at 0.0043 s x 44100 = 189.63 samples: the first
// non-zero output is at the tap's whole part, 189.
TEST (TappedDelayLine, ImpulseAppearsAtTheWholePartOfTheFirstTap)
{
    TappedDelayLine line;
    line.resize (3528);
    line.setTapCount (1);
    line.setTap (0, Float4 (189.63f, 948.15f, 992.25f, 1181.88f), Float4 (0.741f, 0.704f, 0.491f, 0.379f));
    int first = -1;
    for (int n = 0; n < 1000 && first < 0; ++n)
        if (line.process (n == 0 ? 1.0f : 0.0f) != 0.0f)
            first = n;
    EXPECT_EQ (first, 189);
}

TEST (TappedDelayLine, ResizeClearsHistoryAndKeepsTaps)
{
    TappedDelayLine line;
    line.resize (100);
    line.setTapCount (1);
    line.setTap (0, Float4 (3.0f, 50.0f, 90.0f, 99.0f), Float4 (1.0f));
    for (int n = 0; n < 150; ++n)
        line.process (1.0f);

    line.resize (60);
    const Float4 delays = line.getTapDelay (0);
    EXPECT_EQ (delays[0], 3.0f);
    EXPECT_EQ (delays[1], 50.0f);
    EXPECT_EQ (delays[2], 59.0f);
    EXPECT_EQ (delays[3], 59.0f);
    for (int n = 0; n < 3; ++n)
        ASSERT_EQ (line.process (0.0f), 0.0f) << n;
    line.clear();
    EXPECT_EQ (line.getWriteIndex(), 0);
}
} // namespace lullora::reverb
