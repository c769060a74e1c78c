#pragma once

// Places an arrival at a time that falls between samples: a Hann-windowed
// sinc instead of rounding, so echo timing keeps its sub-sample precision.

#include <vector>

namespace lullora
{
namespace soundgen
{
void addFractionalImpulse (std::vector<double>& signal, double timeInSamples, double amplitude, int taps);
} // namespace soundgen
} // namespace lullora
