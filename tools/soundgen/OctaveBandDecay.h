#pragma once

// Gives noise the room's reverberation: split into octave bands with
// Linkwitz-Riley crossovers, each band decaying at its own T60 from the
// moment of the direct sound, then summed again.

#include "RoomDesign.h"

#include <vector>

namespace lullora
{
namespace soundgen
{
void applyOctaveBandDecay (std::vector<double>& signal, const RoomDesign& room, double startSeconds);
} // namespace soundgen
} // namespace lullora
