/*
 * Measures rendered test audio. A Hann-windowed single-frequency DFT drives a coarse-to-fine peak
 * search, and the file also provides RMS level, the cent difference between two frequencies and a
 * zero-crossing pitch track.
 */
#include "AudioAnalysis.h"

#include <cmath>

namespace lullora
{
namespace AudioAnalysis
{
namespace
{
double magnitudeAt (const float* samples, int count, double rate, double frequency)
{
    // Correlates the windowed samples with a complex exponential at any frequency, not only at DFT
    // bins. count must be above 1, because the window divides by count - 1.
    const double w = 2.0 * M_PI * frequency / rate;
    double re = 0.0, im = 0.0;
    for (int i = 0; i < count; ++i)
    {
        const double window = 0.5 - 0.5 * std::cos (2.0 * M_PI * i / (count - 1));
        re += samples[i] * window * std::cos (w * i);
        im -= samples[i] * window * std::sin (w * i);
    }
    return std::hypot (re, im);
}
} // namespace

double strongestFrequency (const float* samples, int count, double rate, double low, double high)
{
    double best = low, bestMagnitude = -1.0;
    // Each pass scans about 201 points, then narrows to one step either side of the best and
    // divides the step by 20. A 100 to 300 Hz range is scanned at 1 Hz, then 0.05, 0.0025 and
    // 0.000125 Hz.
    double step = (high - low) / 200.0;
    for (int pass = 0; pass < 4; ++pass)
    {
        for (double f = low; f <= high; f += step)
        {
            const double m = magnitudeAt (samples, count, rate, f);
            if (m > bestMagnitude)
            {
                bestMagnitude = m;
                best = f;
            }
        }
        low = best - step;
        high = best + step;
        step /= 20.0;
    }
    return best;
}

double rms (const float* samples, int count)
{
    double sum = 0.0;
    for (int i = 0; i < count; ++i)
        sum += (double) samples[i] * samples[i];
    return count > 0 ? std::sqrt (sum / count) : 0.0;
}

// Positive when the measured frequency is sharp: 880 Hz against 440 Hz gives 1200 cents.
double cents (double measured, double expected) { return 1200.0 * std::log2 (measured / expected); }

std::vector<std::pair<double, double>> pitchTrack (const float* samples, int count, double rate, double lowPassHz)
{
    // Two cascaded one-pole low-passes leave the fundamental and strip the
    // tooth's high partials that would add extra crossings.
    const double a = std::exp (-2.0 * M_PI * lowPassHz / rate);
    double s1 = 0.0, s2 = 0.0, previous = 0.0, lastCrossing = -1.0;
    std::vector<std::pair<double, double>> track;
    for (int i = 0; i < count; ++i)
    {
        s1 = (1.0 - a) * samples[i] + a * s1;
        s2 = (1.0 - a) * s1 + a * s2;
        if (previous < 0.0 && s2 >= 0.0)
        {
            // Interpolates linearly between the last two filtered samples to place the upward
            // crossing. The first crossing only sets a reference, because a period needs two.
            const double crossing = (i - 1) + previous / (previous - s2);
            if (lastCrossing >= 0.0)
                track.emplace_back (crossing / rate, rate / (crossing - lastCrossing));
            lastCrossing = crossing;
        }
        previous = s2;
    }
    return track;
}
} // namespace AudioAnalysis
} // namespace lullora
