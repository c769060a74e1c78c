#include "effects/reverb/ReverbEqualiser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <vector>

namespace lullora::reverb
{
namespace
{
constexpr double pi = 3.14159265358979323846;

struct Biquad
{
    double b0, b1, b2, a1, a2;
};

// Textbook designs in double precision, written out independently of the
// equaliser, to compare its coefficients with.
Biquad referenceDesign (int type, double f, double q, double linearGain, double rate)
{
    const double w0 = 2.0 * pi * f / rate;
    const double cs = std::cos (w0), sn = std::sin (w0);
    const double a = std::sqrt (linearGain);
    const double alpha = sn / (2.0 * q);
    const double k = std::tan (pi * f / rate);
    const double r2 = std::sqrt (2.0);

    switch (type)
    {
        case ReverbEqualiser::highPass:
        case ReverbEqualiser::lowPass:
        {
            const double n = 1.0 / (1.0 + r2 * k + k * k);
            const double a1 = 2.0 * (k * k - 1.0) * n, a2 = (1.0 - r2 * k + k * k) * n;
            if (type == ReverbEqualiser::highPass)
                return { n, -2.0 * n, n, a1, a2 };
            return { k * k * n, 2.0 * k * k * n, k * k * n, a1, a2 };
        }
        case ReverbEqualiser::peak:
        {
            const double a0 = 1.0 + alpha / a;
            return { (1.0 + alpha * a) / a0, -2.0 * cs / a0, (1.0 - alpha * a) / a0, -2.0 * cs / a0,
                     (1.0 - alpha / a) / a0 };
        }
        case ReverbEqualiser::lowShelf:
        {
            const double s = 2.0 * std::sqrt (a) * alpha;
            const double a0 = (a + 1) + (a - 1) * cs + s;
            return { a * ((a + 1) - (a - 1) * cs + s) / a0, 2 * a * ((a - 1) - (a + 1) * cs) / a0,
                     a * ((a + 1) - (a - 1) * cs - s) / a0, -2 * ((a - 1) + (a + 1) * cs) / a0,
                     ((a + 1) + (a - 1) * cs - s) / a0 };
        }
        default:
        {
            const double s = 2.0 * std::sqrt (a) * alpha;
            const double a0 = (a + 1) - (a - 1) * cs + s;
            return { a * ((a + 1) + (a - 1) * cs + s) / a0, -2 * a * ((a - 1) + (a + 1) * cs) / a0,
                     a * ((a + 1) + (a - 1) * cs - s) / a0, 2 * ((a - 1) - (a + 1) * cs) / a0,
                     ((a + 1) - (a - 1) * cs - s) / a0 };
        }
    }
}

double dbToGain (double dB) { return std::pow (10.0, dB / 20.0); }

void expectCoefficientsNear (const ReverbEqualiser::Coefficients& c, const Biquad& expected, double tolerance)
{
    for (int lane = 0; lane < 4; ++lane)
    {
        EXPECT_NEAR (c.b0[lane], expected.b0, tolerance) << "lane " << lane;
        EXPECT_NEAR (c.b1[lane], expected.b1, tolerance) << "lane " << lane;
        EXPECT_NEAR (c.b2[lane], expected.b2, tolerance) << "lane " << lane;
        EXPECT_NEAR (c.a1[lane], expected.a1, tolerance) << "lane " << lane;
        EXPECT_NEAR (c.a2[lane], expected.a2, tolerance) << "lane " << lane;
    }
}

double maxCoefficientDifference (const ReverbEqualiser::Coefficients& c, const Biquad& expected)
{
    return std::max ({ std::fabs (c.b0[0] - expected.b0), std::fabs (c.b1[0] - expected.b1),
                       std::fabs (c.b2[0] - expected.b2), std::fabs (c.a1[0] - expected.a1),
                       std::fabs (c.a2[0] - expected.a2) });
}

bool sameCoefficients (const ReverbEqualiser::Coefficients& x, const ReverbEqualiser::Coefficients& y)
{
    return std::memcmp (&x, &y, sizeof (x)) == 0;
}

// An equaliser settled on one design, its glides skipped.
void configure (ReverbEqualiser& eq, int type, float hz, float q, float dB, float rate = 44100.0f)
{
    eq.setRate (rate);
    eq.setType (type);
    eq.setFrequency (hz);
    eq.setQ (q);
    eq.setGainDecibels (dB);
    eq.snapRamps();
}

// The measured impulse response (lane 0), after checking the lanes agree.
std::vector<double> impulseResponse (ReverbEqualiser& eq, int length)
{
    std::vector<double> h (static_cast<size_t> (length));
    for (int i = 0; i < length; ++i)
    {
        const Float4 y = eq.process (Float4 (i == 0 ? 1.0f : 0.0f));
        EXPECT_EQ (y[0], y[3]);
        h[static_cast<size_t> (i)] = y[0];
    }
    return h;
}

double magnitudeAt (const std::vector<double>& h, double hz, double rate)
{
    const double w = 2.0 * pi * hz / rate;
    std::complex<double> sum;
    for (size_t n = 0; n < h.size(); ++n)
        sum += h[n] * std::polar (1.0, -w * static_cast<double> (n));
    return std::abs (sum);
}

// A deterministic test signal, different in each lane.
struct Noise
{
    uint32_t state = 12345;
    float next()
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<float> (state >> 8) / 8388608.0f - 1.0f;
    }
    Float4 nextVector() { return Float4 (next(), next(), next(), next()); }
};
} // namespace

// Gains read off the measured impulse response at DC, at the corner (or
// centre) frequency and at Nyquist. Butterworth corners sit at -3 dB, shelves
// and peaks reach half their gain in dB at the corner and their full gain on
// their side. The pass types ignore Q and gain, so those rows use odd ones.
TEST (ReverbEqualiser, MeasuredGainsAtDcCornerAndNyquist)
{
    struct Case
    {
        const char* name;
        int type;
        float hz, q, dB, rate;
        double dc, corner, nyquist;
    };

    const double halfPower = std::sqrt (0.5);
    const Case cases[] = {
        { "high-pass 1 kHz", ReverbEqualiser::highPass, 1000.0f, 0.1f, 0.0f, 44100.0f, 0.0, halfPower, 1.0 },
        { "high-pass preset", ReverbEqualiser::highPass, 242.19823f, 2.173073f, -12.717949f, 44100.0f, 0.0, halfPower, 1.0 },
        { "high-pass 1 kHz at 96 kHz", ReverbEqualiser::highPass, 1000.0f, 1.0f, 0.0f, 96000.0f, 0.0, halfPower, 1.0 },
        { "low-pass 1 kHz", ReverbEqualiser::lowPass, 1000.0f, 4.0f, 12.0f, 44100.0f, 1.0, halfPower, 0.0 },
        { "low-pass 15 kHz", ReverbEqualiser::lowPass, 15000.0f, 0.3f, -9.0f, 44100.0f, 1.0, halfPower, 0.0 },
        { "low shelf +12 dB", ReverbEqualiser::lowShelf, 500.0f, 0.707f, 12.0f, 44100.0f, dbToGain (12.0), dbToGain (6.0),
          1.0 },
        { "low shelf -16 dB", ReverbEqualiser::lowShelf, 3000.0f, 2.0f, -16.0f, 44100.0f, dbToGain (-16.0), dbToGain (-8.0),
          1.0 },
        { "high shelf preset", ReverbEqualiser::highShelf, 2747.962f, 1.1679487f, -7.794897f, 44100.0f, 1.0,
          dbToGain (-7.794897 / 2), dbToGain (-7.794897) },
        { "high shelf +10 dB", ReverbEqualiser::highShelf, 8000.0f, 0.5f, 10.0f, 96000.0f, 1.0, dbToGain (5.0),
          dbToGain (10.0) },
        { "peak +6 dB", ReverbEqualiser::peak, 1000.0f, 2.0f, 6.0f, 44100.0f, 1.0, dbToGain (6.0), 1.0 },
        { "peak -16 dB wide", ReverbEqualiser::peak, 5000.0f, 0.4f, -16.0f, 44100.0f, 1.0, dbToGain (-16.0), 1.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ReverbEqualiser eq;
        configure (eq, c.type, c.hz, c.q, c.dB, c.rate);
        const auto h = impulseResponse (eq, 1 << 15);
        // Single-precision coefficients and state put the measured gains
        // within about 1e-4 (relative, or absolute for a zero: -80 dB) of
        // the exact design; a wrong formula misses by far more.
        const auto tolerance = [] (double expected) { return 2.0e-4 * std::max (1.0, expected); };
        EXPECT_NEAR (magnitudeAt (h, 0.0, c.rate), c.dc, tolerance (c.dc));
        EXPECT_NEAR (magnitudeAt (h, c.hz, c.rate), c.corner, tolerance (c.corner));
        EXPECT_NEAR (magnitudeAt (h, c.rate / 2.0, c.rate), c.nyquist, tolerance (c.nyquist));
        // The signal must not leak on forever: a stable section has died out.
        EXPECT_LT (std::fabs (h.back()), 1.0e-12);
    }
}

// The peaking design at 0 dB has b = a: the section passes any signal
// through, in every lane. A fresh equaliser starts as exactly that.
TEST (ReverbEqualiser, PeakAtZeroDecibelsIsTheIdentity)
{
    struct Case
    {
        float hz, q;
    };
    const Case cases[] = { { 1000.0f, 0.1f }, { 20.0f, 5.0f }, { 20000.0f, 0.7f }, { 242.19823f, 2.173073f } };

    auto expectIdentity = [] (ReverbEqualiser& eq) {
        Noise noise;
        for (int i = 0; i < 4096; ++i)
        {
            const Float4 x = noise.nextVector();
            const Float4 y = eq.process (x);
            for (int lane = 0; lane < 4; ++lane)
                ASSERT_NEAR (y[lane], x[lane], 2.0e-6) << "sample " << i << " lane " << lane;
        }
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.hz);
        ReverbEqualiser eq;
        configure (eq, ReverbEqualiser::peak, c.hz, c.q, 0.0f);
        expectIdentity (eq);
    }

    ReverbEqualiser fresh;
    expectIdentity (fresh);
}

// A frequency change glides linearly in Hz over 256 samples: it lands on the
// target at the 256th sample, and from then on nothing is recomputed.
TEST (ReverbEqualiser, FrequencyGlideLandsAtThe256thSampleAndStops)
{
    ReverbEqualiser eq;
    configure (eq, ReverbEqualiser::highPass, 1000.0f, 0.1f, 0.0f);
    eq.process (Float4()); // the first sample designs the section
    ASSERT_FALSE (eq.needsUpdate());

    const float target = 242.198f;
    const Biquad atTarget = referenceDesign (ReverbEqualiser::highPass, target, 0.1, 1.0, 44100.0);
    const Biquad halfway = referenceDesign (ReverbEqualiser::highPass, (1000.0 + target) / 2.0, 0.1, 1.0, 44100.0);

    eq.setFrequency (target);
    for (int sample = 1; sample <= 256; ++sample)
    {
        ASSERT_TRUE (eq.needsUpdate()) << sample;
        eq.process (Float4());
        if (sample == 128)
            expectCoefficientsNear (eq.getCoefficients(), halfway, 2.0e-6);
        if (sample == 255)
        {
            EXPECT_GT (maxCoefficientDifference (eq.getCoefficients(), atTarget), 1.0e-5);
        }
    }

    expectCoefficientsNear (eq.getCoefficients(), atTarget, 1.0e-6);
    EXPECT_FALSE (eq.needsUpdate());

    const ReverbEqualiser::Coefficients landed = eq.getCoefficients();
    Noise noise;
    for (int i = 0; i < 1000; ++i)
        eq.process (noise.nextVector());
    EXPECT_FALSE (eq.needsUpdate());
    EXPECT_TRUE (sameCoefficients (landed, eq.getCoefficients()));

    // Handing over the same value again does not restart the glide.
    eq.setFrequency (target);
    EXPECT_FALSE (eq.needsUpdate());
}

// Bypass on a low-pass: the very next sample already runs the peaking design
// at the gain the section was aiming at, which glides to unity over 256
// samples and leaves an identity filter. Bypass off brings the low-pass back
// at the next sample.
TEST (ReverbEqualiser, BypassMorphsToAFlatPeakAndReturnsAtOnce)
{
    const float hz = 1000.0f, q = 0.8f, dB = -12.0f;
    ReverbEqualiser eq;
    configure (eq, ReverbEqualiser::lowPass, hz, q, dB);
    Noise noise;
    for (int i = 0; i < 300; ++i)
        eq.process (noise.nextVector());

    const double g0 = std::exp (dB * 0.115129255);
    eq.setBypassed (true);
    EXPECT_TRUE (eq.isBypassed());
    eq.process (noise.nextVector());
    expectCoefficientsNear (eq.getCoefficients(),
                            referenceDesign (ReverbEqualiser::peak, hz, q, g0 + (1.0 - g0) / 256.0, 44100.0), 1.0e-6);

    for (int i = 2; i <= 128; ++i)
        eq.process (noise.nextVector());
    expectCoefficientsNear (eq.getCoefficients(), referenceDesign (ReverbEqualiser::peak, hz, q, (g0 + 1.0) / 2.0, 44100.0),
                            1.0e-6);

    for (int i = 129; i <= 256; ++i)
        eq.process (noise.nextVector());
    EXPECT_FALSE (eq.needsUpdate());
    // What the gliding section left in its state dies away within a few
    // hundred samples; after that the signal passes unchanged.
    for (int i = 0; i < 300; ++i)
        eq.process (noise.nextVector());
    for (int i = 0; i < 2048; ++i)
    {
        const Float4 x = noise.nextVector();
        const Float4 y = eq.process (x);
        for (int lane = 0; lane < 4; ++lane)
            ASSERT_NEAR (y[lane], x[lane], 1.0e-5) << i;
    }

    eq.setBypassed (false);
    EXPECT_FALSE (eq.isBypassed());
    eq.process (Float4());
    expectCoefficientsNear (eq.getCoefficients(), referenceDesign (ReverbEqualiser::lowPass, hz, q, g0, 44100.0), 1.0e-6);
    EXPECT_FALSE (eq.needsUpdate());

    eq.clearState();
    const auto h = impulseResponse (eq, 1 << 13);
    EXPECT_NEAR (magnitudeAt (h, 0.0, 44100.0), 1.0, 1.0e-5);
    EXPECT_NEAR (magnitudeAt (h, 22050.0, 44100.0), 0.0, 1.0e-5);
}

// The filter state carries over a type change, so the signal continues from
// the old design's memory instead of restarting; the new design applies at
// the next sample.
TEST (ReverbEqualiser, StateSurvivesATypeChange)
{
    ReverbEqualiser eq;
    configure (eq, ReverbEqualiser::highPass, 800.0f, 1.5f, 6.0f);

    // The same section in double, switching design at the same sample and
    // keeping its state.
    double s1 = 0.0, s2 = 0.0;
    Biquad k = referenceDesign (ReverbEqualiser::highPass, 800.0, 1.5, dbToGain (6.0), 44100.0);

    Noise noise;
    double worst = 0.0;
    for (int i = 0; i < 400; ++i)
    {
        if (i == 200)
        {
            eq.setType (ReverbEqualiser::lowShelf);
            k = referenceDesign (ReverbEqualiser::lowShelf, 800.0, 1.5, dbToGain (6.0), 44100.0);
        }
        const float x = noise.next();
        const double y = k.b0 * x + s1;
        s1 = k.b1 * x - k.a1 * y + s2;
        s2 = k.b2 * x - k.a2 * y;
        worst = std::max (worst, std::fabs (eq.process (Float4 (x))[2] - y));
    }
    EXPECT_LT (worst, 5.0e-5);
    EXPECT_EQ (eq.getType(), ReverbEqualiser::lowShelf);

    // Cleared state, by contrast, starts from silence.
    eq.clearState();
    EXPECT_EQ (eq.process (Float4())[0], 0.0f);
}

// A prepare at a new rate, or a snap in the middle of a glide, must not
// leave the coefficients of the old rate or of the glide's midpoint behind.
TEST (ReverbEqualiser, RateChangeAndSnapRedesignTheSection)
{
    ReverbEqualiser eq;
    configure (eq, ReverbEqualiser::highPass, 1000.0f, 0.7f, 0.0f);
    eq.process (Float4());

    eq.setRate (96000.0f);
    eq.process (Float4());
    expectCoefficientsNear (eq.getCoefficients(), referenceDesign (ReverbEqualiser::highPass, 1000.0, 0.7, 1.0, 96000.0),
                            1.0e-6);

    eq.setFrequency (5000.0f);
    for (int i = 0; i < 100; ++i)
        eq.process (Float4());
    eq.snapRamps();
    eq.process (Float4());
    expectCoefficientsNear (eq.getCoefficients(), referenceDesign (ReverbEqualiser::highPass, 5000.0, 0.7, 1.0, 96000.0),
                            1.0e-6);
    EXPECT_FALSE (eq.needsUpdate());
}

// The engine's settled blocks filter through a runner holding the state in
// locals; across runs handed back with keep() it gives exactly process().
TEST (ReverbEqualiser, RunnerGivesTheSamplesOfProcess)
{
    ReverbEqualiser a, b;
    for (ReverbEqualiser* eq : { &a, &b })
    {
        configure (*eq, ReverbEqualiser::peak, 2500.0f, 0.7f, -4.0f);
        for (int i = 0; i < 300; ++i) // past the glide, so the section is settled
            eq->process (Float4 (0.0f));
        ASSERT_FALSE (eq->needsUpdate());
    }
    Noise noise;
    for (int run = 0; run < 5; ++run)
    {
        auto r = a.runner();
        for (int i = 0; i < 37; ++i)
        {
            const Float4 x (noise.next());
            ASSERT_EQ (r.filter (x)[0], b.process (x)[0]) << "run " << run << " sample " << i;
        }
        a.keep (r);
    }
}
} // namespace lullora::reverb
