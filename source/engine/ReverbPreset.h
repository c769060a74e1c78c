#pragma once

// The embedded reverb preset: a 16-byte header the reader skips, then one
// little-endian normalised float per reverb setting row.

#include "engine/ParameterInfo.h"

#include <array>
#include <cstddef>

namespace lullora
{
struct DecodedReverbPreset
{
    std::array<float, ReverbParameter::count> normalised {}; // as stored, 0..1
    std::array<float, ReverbParameter::count> values {};     // in each row's unit
};

constexpr std::size_t reverbPresetHeaderSize = 16;

// Values missing at the end of the data read as 0.
DecodedReverbPreset decodeReverbPreset (const void* data, std::size_t size);
} // namespace lullora
