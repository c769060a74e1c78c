#pragma once

// The asset archive's layout, shared by the reader and the packer. All integers
// are little-endian:
//
//   0            magic "ravb"
//   4            entry count N, unsigned 32-bit
//   8 .. 31      three reserved 8-byte fields, written as zero
//   32           name table: N fields of 64 bytes, NUL-terminated names
//   32 + 64 N    offset table: N signed 32-bit payload offsets from the file start
//   32 + 68 N    size table: N 32-bit payload lengths
//   32 + 72 N    payloads, stored as they are
//
// The header and the three tables form the directory.

#include <cstddef>
#include <cstdint>

namespace lullora::archive
{
constexpr uint8_t magic[4] = { 'r', 'a', 'v', 'b' };
constexpr int64_t headerSize = 32;
constexpr int64_t nameFieldSize = 64;
constexpr int64_t longestName = nameFieldSize - 1;
constexpr int64_t directoryBytesPerEntry = nameFieldSize + 4 + 4;
// Offsets are signed 32-bit and sizes stay below 2^31, so no archive reaches past this.
constexpr int64_t largestArchive = 0x7fffffff;

// The directory's length for `count` entries, or -1 where it would not fit a
// signed 32-bit integer (such an archive cannot be written or read).
constexpr int64_t directorySize (uint32_t count) noexcept
{
    const auto size = headerSize + directoryBytesPerEntry * static_cast<int64_t> (count);
    return size <= largestArchive ? size : -1;
}

// Whether `bytes` (at least four of them) start with the magic.
bool startsWithMagic (const uint8_t* bytes, std::size_t available) noexcept;

// The entry count of a header (at least eight bytes).
uint32_t entryCount (const uint8_t* header) noexcept;
} // namespace lullora::archive
