#pragma once

// Small measurements on rendered audio, shared by the plug-in tests.

#include <vector>

namespace lullora
{
namespace AudioAnalysis
{
// The frequency between low and high (Hz) with the strongest Hann-windowed
// component, refined to about 0.01 Hz.
double strongestFrequency (const float* samples, int count, double rate, double low, double high);

double rms (const float* samples, int count);

double cents (double measured, double expected);

// Instantaneous pitch from the zero crossings of a low-passed copy: one value
// per period, (time in seconds, frequency in Hz).
std::vector<std::pair<double, double>> pitchTrack (const float* samples, int count, double rate, double lowPassHz);
} // namespace AudioAnalysis
} // namespace lullora
