#pragma once

// Writes 24-bit PCM RIFF WAVE files at the generator's sample rate. A
// LIST/INFO chunk naming the sound follows the data chunk, as recordings from
// the field carry metadata after their audio that readers have to skip.

#include "Channels.h"

#include <string>

namespace lullora
{
namespace soundgen
{
struct WavInfo
{
    std::string name;     // INAM
    std::string software; // ISFT
};

// Samples in [-1, 1] become round(x * 2^23), clamped to the 24-bit range.
// Returns false if the file could not be written.
bool writeWav24 (const std::string& path, const Channels& channels, const WavInfo& info);
} // namespace soundgen
} // namespace lullora
