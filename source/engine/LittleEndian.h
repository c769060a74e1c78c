#pragma once

// The byte order of the saved state and the reverb preset, whatever the
// machine's own.

#include <cstdint>
#include <cstring>
#include <vector>

namespace lullora
{
namespace LittleEndian
{
inline uint32_t readWord (const uint8_t* bytes) noexcept
{
    return static_cast<uint32_t> (bytes[0]) | (static_cast<uint32_t> (bytes[1]) << 8)
           | (static_cast<uint32_t> (bytes[2]) << 16) | (static_cast<uint32_t> (bytes[3]) << 24);
}

inline float readFloat (const uint8_t* bytes) noexcept
{
    const uint32_t bits = readWord (bytes);
    float value;
    std::memcpy (&value, &bits, sizeof value);
    return value;
}

inline void appendWord (uint32_t word, std::vector<uint8_t>& destination)
{
    for (int shift = 0; shift < 32; shift += 8)
        destination.push_back (static_cast<uint8_t> (word >> shift));
}

inline void appendFloat (float value, std::vector<uint8_t>& destination)
{
    uint32_t bits;
    std::memcpy (&bits, &value, sizeof bits);
    appendWord (bits, destination);
}
} // namespace LittleEndian
} // namespace lullora
