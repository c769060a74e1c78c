#pragma once

// Measuring tools for the generated sounds: spectral peaks, decay times,
// levels and correlation. Signals are doubles, full scale 1.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lullora::soundgen
{
namespace analysis
{
inline constexpr double rate = 44100.0;

std::vector<double> toUnit (const std::vector<std::int32_t>& samples);

struct Span
{
    double start;  // seconds
    double length; // seconds
};

// |DTFT| of the Hann-windowed span at one frequency.
double windowedMagnitude (const std::vector<double>& x, Span span, double frequency);

struct Peak
{
    double frequency;
    double magnitude;
    double edgeMagnitude; // the larger of the magnitudes at the two ends of the search range
};

// The strongest spectral peak between low and high (Hz): a fine grid, then a
// golden-section refinement to well under a hundredth of a cent.
Peak findPeak (const std::vector<double>& x, Span span, double low, double high);

// Reverberation time from the octave band around centre: Schroeder backward
// integration of the band's energy summed over all microphones (a spatial
// average), line fit from -5 to -35 dB, extrapolated to 60 dB.
double octaveT30 (const std::vector<std::vector<double>>& microphones, double centre);

// RMS of consecutive blocks.
std::vector<double> blockRms (const std::vector<double>& x, double fromSeconds, double toSeconds, double blockSeconds);

// Decay time from the slope of the blocks' level in dB (a least-squares line).
double t60FromBlocks (const std::vector<double>& rmsBlocks, double blockSeconds);

// Pearson correlation of two channels over a span.
double correlation (const std::vector<double>& a, const std::vector<double>& b, Span span);

// How strongly the energy above 2 kHz repeats after `lag` seconds (an echo
// bouncing between two walls): the autocorrelation of the energy envelope
// relative to its local mean, the best within 0.3 ms of lag. Near 0 for a
// diffuse tail, up to 1 for a pure click train.
double envelopeRepetition (const std::vector<double>& x, Span span, double lag);

double mean (const std::vector<double>& x);
double cents (double measured, double expected);
} // namespace analysis
} // namespace lullora::soundgen
