#include "effects/reverb/ReverbEngine.h"
#include "effects/reverb/WideVectors.h"

#include "LiteralPreset.h"
#include "ScopedFlushToZero.h"
#include "ScopedWideVectors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace lullora::reverb
{
namespace
{
constexpr int blockSize = 512;

void applyPreset (ReverbEngine& e) { applyLiteralPreset (e); }

// The engine is large (a 4 MiB frame and the LFO tables), so tests keep it on
// the heap.
std::unique_ptr<ReverbEngine> presetEngine (float rate = 44100.0f)
{
    auto e = std::make_unique<ReverbEngine>();
    applyPreset (*e);
    e->prepare (rate);
    return e;
}

struct Signal
{
    std::vector<float> left, right;

    explicit Signal (size_t n) : left (n, 0.0f), right (n, 0.0f) {}
    size_t size() const { return left.size(); }
};

// Runs the signal through the engine in place, block by block, as the
// processor does.
void render (ReverbEngine& e, Signal& s, size_t from = 0, size_t to = SIZE_MAX, int block = blockSize)
{
    to = std::min (to, s.size());
    for (size_t start = from; start < to; start += static_cast<size_t> (block))
    {
        const int n = static_cast<int> (std::min (static_cast<size_t> (block), to - start));
        float* channels[2] = { s.left.data() + start, s.right.data() + start };
        e.process (channels, 2, n);
    }
}

void renderMono (ReverbEngine& e, std::vector<float>& s)
{
    for (size_t start = 0; start < s.size(); start += blockSize)
    {
        float* channels[1] = { s.data() + start };
        e.process (channels, 1, static_cast<int> (std::min (static_cast<size_t> (blockSize), s.size() - start)));
    }
}

size_t firstNonZero (const std::vector<float>& x)
{
    const auto it = std::find_if (x.begin(), x.end(), [] (float v) { return v != 0.0f; });
    return static_cast<size_t> (it - x.begin());
}

bool allZero (const std::vector<float>& x, size_t from, size_t to)
{
    return std::all_of (x.begin() + static_cast<long> (from), x.begin() + static_cast<long> (to),
                        [] (float v) { return v == 0.0f; });
}

// Deterministic noise in -1 .. 1.
struct Noise
{
    uint32_t state;
    explicit Noise (uint32_t seed) : state (seed) {}
    float next()
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<float> (state >> 8) / 8388608.0f - 1.0f;
    }
};
} // namespace

// Every path is linear with no offsets: nothing in, nothing out, in stereo
// and in mono, through the first glides and after them.
TEST (ReverbEngine, SilenceInGivesExactSilenceOut)
{
    auto e = presetEngine();
    Signal s (2 * 44100);
    render (*e, s);
    EXPECT_TRUE (allZero (s.left, 0, s.size()));
    EXPECT_TRUE (allZero (s.right, 0, s.size()));

    std::vector<float> mono (44100, 0.0f);
    renderMono (*e, mono);
    EXPECT_TRUE (allZero (mono, 0, mono.size()));
}

// The preset's first sound: 882 samples of pre-delay (20 ms) plus the whole
// part of the first early tap, 0.0043 s x 44100 = 189.63 samples. At 48 and
// 96 kHz every delay is the same time, so twice as many samples at 96 kHz.
TEST (ReverbEngine, ImpulseArrivesAfterPreDelayAndFirstTap)
{
    struct Case
    {
        float rate;
        size_t firstSample;
    };
    const Case cases[] = { { 44100.0f, 882 + 189 }, { 48000.0f, 960 + 206 }, { 96000.0f, 1920 + 412 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.rate);
        auto e = presetEngine (c.rate);
        Signal s (8192);
        s.left[0] = s.right[0] = 1.0f;
        render (*e, s);
        EXPECT_EQ (firstNonZero (s.left), c.firstSample);
        EXPECT_EQ (firstNonZero (s.right), c.firstSample);
    }
}

// A new rate clears every line: after ringing at 44.1 kHz and a prepare at
// 96 kHz, silence gives silence and an impulse arrives where a fresh 96 kHz
// engine puts it.
TEST (ReverbEngine, PrepareAtANewRateStartsClean)
{
    auto e = presetEngine (44100.0f);
    Signal ringing (44100);
    Noise noise (5);
    for (size_t i = 0; i < 4096; ++i)
        ringing.left[i] = ringing.right[i] = noise.next();
    render (*e, ringing);
    ASSERT_FALSE (allZero (ringing.left, 40000, 44100));

    e->prepare (96000.0f);
    Signal s (8192);
    render (*e, s, 0, 2048);
    EXPECT_TRUE (allZero (s.left, 0, 2048));
    EXPECT_TRUE (allZero (s.right, 0, 2048));

    s.left[2048] = s.right[2048] = 1.0f;
    render (*e, s, 2048);
    EXPECT_EQ (firstNonZero (s.left), 2048u + 1920 + 412);
}

// Preparing at 96 kHz sizes and sets every line for twice the samples of
// 48 kHz.
TEST (ReverbEngine, DelaysInSamplesFollowTheRate)
{
    auto at48 = presetEngine (48000.0f);
    auto at96 = presetEngine (96000.0f);
    EXPECT_EQ (at48->getRate(), 48000.0f);
    EXPECT_EQ (at96->getRate(), 96000.0f);
    EXPECT_EQ (at48->getPreDelayLine().getLength(), 14880);
    EXPECT_EQ (at96->getPreDelayLine().getLength(), 29760);
    EXPECT_EQ (at96->getPreDelayLine().getDelay(), 2.0f * at48->getPreDelayLine().getDelay());
    // Every comb reads its type's delay whole, the longest lane's fraction
    // included, though its line holds only floor (delay) + 1 slots.
    const ReverbTypeTable table48 = reverbTypeDefinition (0).scaledTo (48000.0f);
    for (int channel = 0; channel < 2; ++channel)
        for (int stage = 0; stage < ReverbTypeTable::maxCombStages; ++stage)
        {
            const Float4 d48 = at48->getComb (channel, stage).getDelay();
            const Float4 d96 = at96->getComb (channel, stage).getDelay();
            const auto& given = table48.combDelay[static_cast<size_t> (channel * table48.combStages + stage)];
            EXPECT_GE (at96->getComb (channel, stage).getLength(), 2 * at48->getComb (channel, stage).getLength() - 1);
            for (int lane = 0; lane < 4; ++lane)
            {
                EXPECT_EQ (d48[lane], given[static_cast<size_t> (lane)]) << channel << " " << stage << " " << lane;
                EXPECT_EQ (d96[lane], 2.0f * d48[lane]) << channel << " " << stage << " " << lane;
            }
        }
}

// Schroeder backward integration: the decay curve of the energy left after
// each moment, fitted by a line between two levels; RT60 = -60 dB / slope.
double schroederRt60 (const std::vector<double>& left, const std::vector<double>& right, double rate, double fromDb,
                      double toDb)
{
    std::vector<double> edc (left.size() + 1, 0.0);
    for (size_t i = left.size(); i-- > 0;)
        edc[i] = edc[i + 1] + left[i] * left[i] + right[i] * right[i];

    double sumT = 0.0, sumD = 0.0, sumTT = 0.0, sumTD = 0.0;
    int count = 0;
    for (size_t i = 0; i < left.size(); i += 64)
    {
        const double dB = 10.0 * std::log10 (edc[i] / edc[0]);
        if (dB > fromDb || dB < toDb)
            continue;
        const double t = static_cast<double> (i) / rate;
        sumT += t;
        sumD += dB;
        sumTT += t * t;
        sumTD += t * dB;
        ++count;
    }
    EXPECT_GT (count, 100);
    return -60.0 * (count * sumTT - sumT * sumT) / (count * sumTD - sumT * sumD);
}

// Four second-order Butterworth low-passes in a row (48 dB per octave), in
// double precision: isolates the low end of a response.
std::vector<double> lowBand (const std::vector<float>& x, double hz, double rate)
{
    const double w = 2.0 * 3.14159265358979323846 * hz / rate;
    const double alpha = std::sin (w) / (2.0 * std::sqrt (0.5));
    const double a0 = 1.0 + alpha;
    const double b0 = (1.0 - std::cos (w)) / 2.0 / a0, b1 = (1.0 - std::cos (w)) / a0, b2 = b0;
    const double a1 = -2.0 * std::cos (w) / a0, a2 = (1.0 - alpha) / a0;

    std::vector<double> y (x.begin(), x.end());
    for (int stage = 0; stage < 4; ++stage)
    {
        double s1 = 0.0, s2 = 0.0;
        for (double& v : y)
        {
            const double out = b0 * v + s1;
            s1 = b1 * v - a1 * out + s2;
            s2 = b2 * v - a2 * out;
            v = out;
        }
    }
    return y;
}

// The decay setting is the time the combs take to fall 60 dB where their
// damping low-pass passes everything, at the lowest frequencies. The preset's
// stereo impulse response, cut to below 80 Hz, must fall at that rate: at
// 80 Hz the 2.43 kHz damping takes under 0.01 dB per loop pass, which
// shortens 12.088 s by under 1 %, so the fit (-5 to -35 dB) must land within
// 3 % of the setting. A wrong exponent, delay or rate misses by far more.
// The whole band falls faster, because the damping takes more per pass from
// higher frequencies (and the pre-EQ has removed the lowest ones): a model of
// the combs and filters gives 10.1 s between -20 and -50 dB, so the
// broadband figure must lie well below the setting, yet above 9 s.
TEST (ReverbEngine, PresetDecaysSixtyDecibelsInItsDecayTime)
{
    ScopedFlushToZero ftz;
    const double rate = 44100.0;
    auto e = presetEngine (static_cast<float> (rate));
    Signal s (static_cast<size_t> (30 * rate));
    s.left[0] = s.right[0] = 1.0f;
    render (*e, s);

    const double lowRt60 = schroederRt60 (lowBand (s.left, 80.0, rate), lowBand (s.right, 80.0, rate), rate, -5.0, -35.0);
    const double fullRt60 = schroederRt60 (std::vector<double> (s.left.begin(), s.left.end()),
                                           std::vector<double> (s.right.begin(), s.right.end()), rate, -20.0, -50.0);
    std::printf ("  RT60 below 80 Hz %.3f s, whole band %.3f s (setting 12.088 s)\n", lowRt60, fullRt60);
    EXPECT_NEAR (lowRt60, 12.088434, 0.03 * 12.088434);
    EXPECT_GT (fullRt60, 9.0);
    EXPECT_LT (fullRt60, 11.0);
}

// Spread 0: both channels carry 0.707 x (wet L + wet R), the same signal,
// whatever differs between the inputs. At spread 1 the same inputs give two
// different channels.
TEST (ReverbEngine, SpreadZeroGivesIdenticalChannels)
{
    for (const float spread : { 0.0f, 1.0f })
    {
        SCOPED_TRACE (spread);
        auto e = std::make_unique<ReverbEngine>();
        applyPreset (*e);
        e->setSpread (spread);
        e->prepare (44100.0f);

        Signal s (44100);
        Noise noise (7);
        for (size_t i = 0; i < 2048; ++i)
        {
            s.left[i] = noise.next();
            s.right[i] = 0.3f * noise.next();
        }
        render (*e, s);

        // The spread glides from its initial value over the first 256
        // samples; nothing has come out by then.
        size_t differences = 0;
        for (size_t i = 256; i < s.size(); ++i)
            differences += s.left[i] != s.right[i] ? 1u : 0u;
        if (spread == 0.0f)
        {
            EXPECT_EQ (differences, 0u);
        }
        else
        {
            EXPECT_GT (differences, s.size() / 2);
        }
        EXPECT_FALSE (allZero (s.left, 256, s.size()));
    }
}

// With the ER/LR mix at 0 only the early reflections reach the output: in
// stereo at spread 1 each channel is 1.1 x 0.707 x its own taps, in mono the
// taps alone. The right channel's taps are the plain table gains, the mono
// ones (spread 0) sit 1 dB higher; the left channel's lean by the tilt rule.
// A flat pre-EQ and no pre-delay make every tap's gain readable from the
// impulse response: tap j at d_j samples puts (1 - f) g_j at floor(d_j) and
// f g_j one sample later.
TEST (ReverbEngine, EarlyReflectionsAloneAtMixZero)
{
    auto configure = [] (ReverbEngine& e) {
        applyPreset (e);
        e.setPreEqType (ReverbEqualiser::peak);
        e.setPreEqGain (0.0f);
        e.setPreDelay (0.0f);
        e.setErLrMix (0.0f);
        e.prepare (44100.0f);
    };

    // Let the first glides finish on silence, then send the impulse. The
    // stereo engine runs one mono block in between, as after a layout change:
    // its left taps must lean by the spread again once stereo returns, with
    // the spread glide long over.
    const size_t start = 1024;
    auto stereo = std::make_unique<ReverbEngine>();
    configure (*stereo);
    Signal s (44100);
    s.left[start] = s.right[start] = 1.0f;
    render (*stereo, s, 0, blockSize);
    std::vector<float> monoBlock (blockSize, 0.0f);
    renderMono (*stereo, monoBlock);
    render (*stereo, s, blockSize);

    auto mono = std::make_unique<ReverbEngine>();
    configure (*mono);
    std::vector<float> m (44100, 0.0f);
    m[start] = 1.0f;
    renderMono (*mono, m);

    // Type One's taps (seconds, gains) and the left tilt rule.
    const float delays[] = { 0.0043f, 0.0215f, 0.0225f, 0.0268f, 0.027f,  0.0298f, 0.0458f, 0.0485f, 0.0572f,
                             0.0587f, 0.0595f, 0.0612f, 0.0707f, 0.0708f, 0.0726f, 0.0741f, 0.0753f, 0.0797f };
    const float gains[] = { 0.741f, 0.704f, 0.491f, 0.379f, 0.38f,  0.346f, 0.289f, 0.272f, 0.192f,
                            0.193f, 0.217f, 0.181f, 0.18f,  0.181f, 0.176f, 0.142f, 0.167f, 0.134f };
    const double mixGain = 1.1 * 0.707;
    for (int j = 0; j < 18; ++j)
    {
        SCOPED_TRACE (j);
        const size_t at = start + static_cast<size_t> (delays[j] * 44100.0f);
        const double tilt = (j % 2 == 0 ? -1.0 : 1.0) * (2.9 + j * (3.6 - 2.9) / 19.0);
        EXPECT_NEAR (s.right[at] + s.right[at + 1], mixGain * gains[j], 2.0e-6);
        EXPECT_NEAR (s.left[at] + s.left[at + 1], mixGain * gains[j] * std::pow (10.0, tilt / 20.0), 2.0e-6);
        EXPECT_NEAR (m[at] + m[at + 1], gains[j] * std::pow (10.0, 1.0 / 20.0), 2.0e-6);
    }

    // Sample by sample, mono is the right channel without 1.1 x 0.707 and
    // with the 1 dB of spread 0.
    const double monoPerRight = std::pow (10.0, 1.0 / 20.0) / mixGain;
    for (size_t i = 0; i < s.size(); ++i)
        ASSERT_NEAR (m[i], s.right[i] * monoPerRight, 2.0e-6) << i;

    // Nothing of the late network: silence after the last tap.
    const size_t lastTap = start + static_cast<size_t> (0.0797f * 44100.0f) + 2;
    EXPECT_TRUE (allZero (s.left, lastTap, s.size()));
    EXPECT_TRUE (allZero (s.right, lastTap, s.size()));
    EXPECT_TRUE (allZero (m, lastTap, m.size()));
}

// A reverb type change clears every line: the ringing tail stops at the
// block boundary where the change is picked up.
TEST (ReverbEngine, TypeChangeCutsTheTailAtTheBlockBoundary)
{
    for (const bool change : { false, true })
    {
        SCOPED_TRACE (change);
        auto e = presetEngine();
        Signal s (3 * 44100);
        s.left[0] = s.right[0] = 1.0f;
        const size_t cut = 44100 / blockSize * blockSize;
        render (*e, s, 0, cut);
        ASSERT_FALSE (allZero (s.left, cut - blockSize, cut));

        if (change)
            e->setReverbType (1);
        render (*e, s, cut);
        EXPECT_EQ (e->getActiveType(), change ? 1 : 0);
        EXPECT_EQ (allZero (s.left, cut, s.size()), change);
        EXPECT_EQ (allZero (s.right, cut, s.size()), change);
    }
}

// After a burst, a minute of silence: the tail sinks below -200 dBFS (or to
// exact zero) and never passes through denormal values, with flush-to-zero
// set as the plug-in sets it.
TEST (ReverbEngine, TailDiesWithoutDenormals)
{
    ScopedFlushToZero ftz;
    auto e = presetEngine();
    const size_t burst = 4410;
    Signal s (static_cast<size_t> (61 * 44100));
    Noise noise (99);
    for (size_t i = 0; i < burst; ++i)
    {
        s.left[i] = noise.next();
        s.right[i] = noise.next();
    }
    render (*e, s);

    size_t denormals = 0;
    for (const auto* channel : { &s.left, &s.right })
        for (const float v : *channel)
            denormals += std::fpclassify (v) == FP_SUBNORMAL ? 1u : 0u;
    EXPECT_EQ (denormals, 0u);

    float peak = 0.0f, last = 0.0f;
    for (size_t i = 0; i < s.size(); ++i)
    {
        peak = std::max ({ peak, std::fabs (s.left[i]), std::fabs (s.right[i]) });
        if (i >= s.size() - 44100)
            last = std::max ({ last, std::fabs (s.left[i]), std::fabs (s.right[i]) });
    }
    EXPECT_GT (peak, 0.01f);
    EXPECT_LT (last, 1.0e-10f); // -200 dBFS
}

// Handing over the same values again in the middle of the first glides
// changes nothing: no ramp restarts, no equaliser glide restarts.
TEST (ReverbEngine, RepeatedSettingsLeaveRampsAlone)
{
    auto once = presetEngine();
    auto twice = presetEngine();

    Signal a (8192), b (8192);
    Noise noise (3);
    for (size_t i = 0; i < 2048; ++i)
    {
        a.left[i] = b.left[i] = noise.next();
        a.right[i] = b.right[i] = noise.next();
    }
    render (*once, a, 0, SIZE_MAX, 100);
    render (*twice, b, 0, 100, 100);
    applyPreset (*twice);
    render (*twice, b, 100, SIZE_MAX, 100);

    EXPECT_EQ (a.left, b.left);
    EXPECT_EQ (a.right, b.right);
    EXPECT_FALSE (allZero (a.left, 0, a.size()));
}

// Once the first glides and the pre-delay fade are over, the block size does
// not matter: one block larger than the frame (split inside the engine) and
// 512-sample blocks give the same samples.
TEST (ReverbEngine, BlockSizeDoesNotChangeTheResult)
{
    auto small = presetEngine();
    auto large = presetEngine();
    const size_t settle = 8192;
    Signal a (settle + 140000), b (settle + 140000);
    render (*small, a, 0, settle);
    render (*large, b, 0, settle);

    Noise noise (11);
    for (size_t i = settle; i < settle + 4096; ++i)
    {
        a.left[i] = b.left[i] = noise.next();
        a.right[i] = b.right[i] = noise.next();
    }
    render (*small, a, settle);
    render (*large, b, settle, SIZE_MAX, static_cast<int> (b.size() - settle)); // 2 x 140000 > frame

    EXPECT_EQ (a.left, b.left);
    EXPECT_EQ (a.right, b.right);
    EXPECT_FALSE (allZero (a.left, settle, a.size()));
}

// Blocks that start once every glide is over take a shorter route than blocks
// in which a glide runs; the two give the same samples. After the start (the
// first glides and pre-delay fades, which follow the block starts), a change
// of settings glides to its end at a block start for one engine and inside a
// block for the other.
TEST (ReverbEngine, GlidesEndingInsideABlockGiveTheSameSamples)
{
    auto atBoundary = presetEngine();
    auto inside = presetEngine();
    const size_t settle = 8192;
    Signal a (settle + 8192), b (settle + 8192);
    Noise noise (5);
    for (size_t i = 0; i < a.size(); ++i)
    {
        a.left[i] = b.left[i] = noise.next();
        a.right[i] = b.right[i] = i < settle + 2000 ? noise.next() : 0.0f;
    }
    render (*atBoundary, a, 0, settle);
    render (*inside, b, 0, settle);

    for (ReverbEngine* e : { atBoundary.get(), inside.get() })
    {
        e->setSpread (0.4f);
        e->setDiffusion (0.7f);
        e->setDecay (3.0f);
        e->setPostEqGain (2.0f);
    }
    render (*atBoundary, a, settle, SIZE_MAX, ReverbEngine::rampSteps);
    render (*inside, b, settle, settle + 100, 100);
    render (*inside, b, settle + 100, SIZE_MAX, 250);

    EXPECT_EQ (a.left, b.left);
    EXPECT_EQ (a.right, b.right);
    EXPECT_FALSE (allZero (a.left, settle, a.size()));
}

// Where the processor runs AVX2, settled blocks take a form compiled for it;
// it gives the samples of the SSE2 form bit for bit, for every type, through
// a pre-delay fade and in blocks of an odd size. (The early reflections' own
// eight-lane sums are checked against their sample-by-sample form with the
// delay line tests.)
TEST (ReverbEngine, EightLaneFormGivesTheSamplesOfTheFourLaneForm)
{
    if (! WideVectors::supported())
        GTEST_SKIP() << "this processor has no AVX2";

    for (int type = 0; type < numReverbTypes; ++type)
    {
        Signal out[2] = { Signal (30000), Signal (30000) };
        for (const bool wide : { false, true })
        {
            const ScopedWideVectors form (wide);
            ASSERT_EQ (WideVectors::inUse(), wide);
            auto e = presetEngine();
            e->setReverbType (type);
            Signal& s = out[wide ? 1 : 0];
            Noise noise (3);
            for (size_t i = 0; i < 12000; ++i)
            {
                s.left[i] = noise.next();
                s.right[i] = noise.next();
            }
            render (*e, s, 0, 10000);
            e->setPreDelay (35.0f);
            render (*e, s, 10000, SIZE_MAX, 333);
        }
        EXPECT_EQ (out[0].left, out[1].left) << "type " << type;
        EXPECT_EQ (out[0].right, out[1].right) << "type " << type;
        EXPECT_FALSE (allZero (out[1].left, 12000, 30000)) << "type " << type;
    }
}
} // namespace lullora::reverb
