/*
 * Measures signals held as doubles at 44.1 kHz for the sound tests. Spans given in seconds become
 * sample indices through sampleAt, which clamps them to the signal. windowedMagnitude feeds
 * findPeak's grid search and golden-section refinement. octaveT30 band-filters with octaveBand and
 * fits a line with slope, while blockRms produces the levels that t60FromBlocks fits the same way.
 * correlation and envelopeRepetition compare channels or time shifts. None of the functions keep
 * state between calls, and every filter is built fresh inside the call that uses it.
 */
#include "SignalAnalysis.h"

#include "Biquad.h"
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace lullora::soundgen
{
namespace analysis
{
namespace
{
constexpr double pi = 3.14159265358979323846;

std::size_t sampleAt (double seconds, std::size_t size)
{
    // Rounds to the nearest sample, clamps negative times to 0 and times past the end to `size`.
    // For example, 0.5 s gives index 22050.
    return std::min (size, static_cast<std::size_t> (std::max (0.0, std::round (seconds * rate))));
}

// Least-squares slope of y over x.
double slope (const std::vector<double>& x, const std::vector<double>& y)
{
    const double n = static_cast<double> (x.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < x.size(); ++i)
    {
        sx += x[i];
        sy += y[i];
        sxx += x[i] * x[i];
        sxy += x[i] * y[i];
    }
    // Closed-form least-squares slope. Callers need at least two points with different x,
    // otherwise the denominator is zero.
    return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

// Sixth-order Butterworth halves as three sections.
constexpr double butterworth6Q[] { 0.51763809, 0.70710678, 1.93185165 };

// Passes the band from centre / √2 to centre · √2, for example about 707 to 1414 Hz for 1 kHz. A
// high-pass and a low-pass section are built for each Q, so each edge gets three cascaded
// sections.
std::vector<double> octaveBand (const std::vector<double>& x, double centre)
{
    std::vector<soundgen::Biquad> sections;
    for (double q : butterworth6Q)
    {
        sections.push_back (soundgen::Biquad::highPass (centre / std::sqrt (2.0), q));
        sections.push_back (soundgen::Biquad::lowPass (centre * std::sqrt (2.0), q));
    }
    std::vector<double> y (x);
    for (auto& s : sections)
        s.processInPlace (y);
    return y;
}
// Centred moving average over 2 * half + 1 samples (fewer at the ends).
std::vector<double> movingAverage (const std::vector<double>& x, std::size_t half)
{
    // Prefix sums: sums[i] holds x[0] + … + x[i-1], so any window's sum costs one subtraction.
    std::vector<double> sums (x.size() + 1, 0.0), out (x.size());
    for (std::size_t i = 0; i < x.size(); ++i)
        sums[i + 1] = sums[i] + x[i];
    for (std::size_t i = 0; i < x.size(); ++i)
    {
        // The window is clipped at both ends and the divisor shrinks with it. For example, with
        // half = 2, i = 0 averages x[0..2] over 3 samples.
        const std::size_t a = i > half ? i - half : 0, b = std::min (x.size(), i + half + 1);
        out[i] = (sums[b] - sums[a]) / static_cast<double> (b - a);
    }
    return out;
}
} // namespace

std::vector<double> toUnit (const std::vector<std::int32_t>& samples)
{
    std::vector<double> x;
    x.reserve (samples.size());
    for (auto s : samples)
        x.push_back (static_cast<double> (s) / fullScale24);
    return x;
}

double windowedMagnitude (const std::vector<double>& x, Span span, double frequency)
{
    const std::size_t from = sampleAt (span.start, x.size());
    const std::size_t to = sampleAt (span.start + span.length, x.size());
    // n counts the clamped span's samples. The Hann window runs from 0 at the first sample to 0 at
    // the last.
    const std::size_t n = to - from;
    // A unit phasor is multiplied on once per sample, replacing a cos and sin call each step.
    const std::complex<double> step = std::polar (1.0, -2.0 * pi * frequency / rate);
    std::complex<double> phasor (1.0, 0.0), sum (0.0, 0.0);
    double windowSum = 0.0;
    for (std::size_t i = 0; i < n; ++i)
    {
        const double w = 0.5 - 0.5 * std::cos (2.0 * pi * static_cast<double> (i) / static_cast<double> (n - 1));
        sum += x[from + i] * w * phasor;
        windowSum += w;
        phasor *= step;
    }
    // Scaled so that a steady sine of amplitude A reads A / 2.
    return std::abs (sum) / windowSum;
}

Peak findPeak (const std::vector<double>& x, Span span, double low, double high)
{
    const auto magnitude = [&] (double f) { return windowedMagnitude (x, span, f); };

    // A bin is 1 / length Hz wide. For example, a 0.5 s span has 2 Hz bins, so the grid steps by
    // 0.5 Hz.
    const double gridStep = 0.25 / span.length; // a quarter of a bin
    double best = low, bestMagnitude = -1.0;
    for (double f = low; f <= high; f += gridStep)
        if (const double m = magnitude (f); m > bestMagnitude)
        {
            best = f;
            bestMagnitude = m;
        }

    // Brackets the best grid point by one step on each side, kept inside [low, high].
    double a = std::max (low, best - gridStep), b = std::min (high, best + gridStep);
    const double ratio = (std::sqrt (5.0) - 1.0) / 2.0;
    // Golden-section interior points c < d. Each step shrinks the bracket by the ratio and reuses
    // one of the two magnitudes, so only one new evaluation is made.
    double c = b - ratio * (b - a), d = a + ratio * (b - a);
    double mc = magnitude (c), md = magnitude (d);
    // Refines until the bracket is 10 µHz wide.
    while (b - a > 1.0e-5)
    {
        if (mc > md)
        {
            b = d, d = c, md = mc;
            c = b - ratio * (b - a), mc = magnitude (c);
        }
        else
        {
            a = c, c = d, mc = md;
            d = a + ratio * (b - a), md = magnitude (d);
        }
    }
    const double f = 0.5 * (a + b);
    // edgeMagnitude lets a caller tell a real peak from a maximum that only sits at an end of the
    // range.
    return { f, magnitude (f), std::max (magnitude (low), magnitude (high)) };
}

double octaveT30 (const std::vector<std::vector<double>>& microphones, double centre)
{
    // Every microphone is taken to be as long as the first; an empty list gives n = 0 and a result
    // of 0.
    const std::size_t n = microphones.empty() ? 0 : microphones.front().size();
    std::vector<double> energy (n + 1, 0.0);
    for (const auto& x : microphones)
    {
        const auto band = octaveBand (x, centre);
        double sum = 0.0;
        // Schroeder backward integration: energy[i] ends up as the band energy from sample i to
        // the end, summed over all microphones, so energy[0] is the total.
        for (std::size_t i = n; i-- > 0;)
        {
            sum += band[i] * band[i];
            energy[i] += sum;
        }
    }

    std::vector<double> t, level;
    for (std::size_t i = 0; i < n; ++i)
    {
        // Levels are taken relative to the total. Samples above -5 dB are skipped and the walk
        // stops at the first sample below -35 dB.
        const double dB = 10.0 * std::log10 (energy[i] / energy[0]);
        if (dB > -5.0)
            continue;
        if (dB < -35.0)
            break;
        t.push_back (static_cast<double> (i) / rate);
        level.push_back (dB);
    }
    // Extrapolates the fitted slope to a 60 dB decay. For example, -30 dB/s gives 2 s. Fewer than
    // two points in the range give 0.
    return t.size() < 2 ? 0.0 : -60.0 / slope (t, level);
}

std::vector<double> blockRms (const std::vector<double>& x, double fromSeconds, double toSeconds, double blockSeconds)
{
    std::vector<double> out;
    // Blocks are truncated to whole samples, and a partial block at the end of the range is
    // dropped.
    const auto block = static_cast<std::size_t> (blockSeconds * rate);
    const std::size_t end = sampleAt (toSeconds, x.size());
    for (std::size_t from = sampleAt (fromSeconds, x.size()); from + block <= end; from += block)
    {
        double sum = 0.0;
        for (std::size_t i = from; i < from + block; ++i)
            sum += x[i] * x[i];
        out.push_back (std::sqrt (sum / static_cast<double> (block)));
    }
    return out;
}

double t60FromBlocks (const std::vector<double>& rmsBlocks, double blockSeconds)
{
    std::vector<double> t, level;
    for (std::size_t i = 0; i < rmsBlocks.size(); ++i)
    {
        t.push_back (static_cast<double> (i) * blockSeconds);
        // 20 · log10 of an RMS value is its level in dB; a block of pure zeros gives -infinity.
        level.push_back (20.0 * std::log10 (rmsBlocks[i]));
    }
    return -60.0 / slope (t, level);
}

double correlation (const std::vector<double>& a, const std::vector<double>& b, Span span)
{
    // Indices come from a's size, so b must be at least as long as a.
    const std::size_t from = sampleAt (span.start, a.size());
    const std::size_t to = sampleAt (span.start + span.length, a.size());
    double ma = 0, mb = 0;
    for (std::size_t i = from; i < to; ++i)
        ma += a[i], mb += b[i];
    ma /= static_cast<double> (to - from);
    mb /= static_cast<double> (to - from);
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = from; i < to; ++i)
    {
        ab += (a[i] - ma) * (b[i] - mb);
        aa += (a[i] - ma) * (a[i] - ma);
        bb += (b[i] - mb) * (b[i] - mb);
    }
    // A span where either channel is constant gives 0 / 0.
    return ab / std::sqrt (aa * bb);
}

double envelopeRepetition (const std::vector<double>& x, Span span, double lag)
{
    // Two identical second-order high-pass sections at 2 kHz. They are separate objects because
    // each keeps its own state while samples pass through both in turn.
    auto highA = soundgen::Biquad::highPass (2000.0, butterworth6Q[1]);
    auto highB = soundgen::Biquad::highPass (2000.0, butterworth6Q[1]);
    std::vector<double> energy (x.size());
    for (std::size_t i = 0; i < x.size(); ++i)
    {
        const double y = highB.process (highA.process (x[i]));
        energy[i] = y * y;
    }
    // Half-widths of 22 and 441 samples: the short average follows individual echoes, and the 10
    // ms one gives the local mean energy.
    const auto smooth = movingAverage (energy, static_cast<std::size_t> (0.0005 * rate));
    const auto local = movingAverage (energy, static_cast<std::size_t> (0.01 * rate));
    std::vector<double> ripple (x.size(), 0.0);
    // ripple is the envelope's relative deviation from its local mean. It is left at 0 where the
    // local energy is zero.
    for (std::size_t i = 0; i < x.size(); ++i)
        if (local[i] > 0.0)
            ripple[i] = smooth[i] / local[i] - 1.0;

    const std::size_t from = sampleAt (span.start, x.size());
    const std::size_t to = sampleAt (span.start + span.length, x.size());
    const auto lagAt = [] (double seconds) { return static_cast<std::size_t> (std::round (seconds * rate)); };
    double best = -1.0;
    // Searches lags within ±0.3 ms. For example, a 20 ms lag covers samples 869 to 895.
    for (std::size_t l = lagAt (lag - 0.0003); l <= lagAt (lag + 0.0003); ++l)
    {
        double product = 0.0, power = 0.0;
        for (std::size_t i = from; i < to && i + l < x.size(); ++i)
        {
            product += ripple[i] * ripple[i + l];
            power += ripple[i] * ripple[i];
        }
        // Normalised by the unshifted segment's power only, so a perfect repetition reads 1.
        best = std::max (best, product / power);
    }
    return best;
}

double mean (const std::vector<double>& x)
{
    double sum = 0.0;
    for (double v : x)
        sum += v;
    // An empty signal reads 0.
    return x.empty() ? 0.0 : sum / static_cast<double> (x.size());
}

// 1200 cents per octave. For example, a measured frequency twice the expected one gives 1200.
double cents (double measured, double expected) { return 1200.0 * std::log2 (measured / expected); }
} // namespace analysis
} // namespace lullora::soundgen
