#pragma once

// A stereo room impulse response: image sources up to the mixing time, a
// decaying octave-band noise tail after it (independent per microphone, which
// is what makes the two channels differ), crossfaded at matched level.

#include "Channels.h"
#include "RoomDesign.h"

namespace lullora
{
namespace soundgen
{
Channels synthesiseRoom (const RoomDesign& room);

// When the direct sound reaches the microphone of `channel`, in seconds.
double directArrival (const RoomDesign& room, std::size_t channel);
} // namespace soundgen
} // namespace lullora
