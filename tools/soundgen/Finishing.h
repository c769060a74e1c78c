#pragma once

// The last touches every generated sound gets before it is written: a
// half-cosine fade to silence at the end and scaling to a chosen peak.

#include "Channels.h"

namespace lullora
{
namespace soundgen
{
// Fades the last `seconds` of each channel with a half cosine; the very last
// sample becomes exactly 0.
void fadeOut (Channels& channels, double seconds);

// Scales all channels by one gain so that the largest magnitude over all of
// them equals peakDb (dBFS).
void normalisePeak (Channels& channels, double peakDb);
} // namespace soundgen
} // namespace lullora
