#pragma once

// Figures shared by every sound the generator writes.

#include <cmath>

namespace lullora
{
namespace soundgen
{
inline constexpr double sampleRate = 44100.0;
inline constexpr double pi = 3.14159265358979323846;

// ln(1000): an amplitude envelope exp(-decayLog * t / T60) is 60 dB down at T60.
inline constexpr double decayLog = 6.90775527898213705205;

inline double decibelsToGain (double dB) { return std::pow (10.0, dB / 20.0); }
} // namespace soundgen
} // namespace lullora
