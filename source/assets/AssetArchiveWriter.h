#pragma once

// Builds an asset archive from named payloads: names in the order given, each
// payload stored after the directory in the same order.

#include <cstdint>
#include <string>
#include <vector>

namespace lullora::archive
{
struct PackedEntry
{
    std::string name;
    std::vector<uint8_t> bytes;
};

// What stops these entries from forming an archive (a name that is empty,
// longer than 63 bytes or holds a NUL, a name used twice, an archive too large
// for its 32-bit offsets), or an empty string when they can.
std::string whyUnpackable (const std::vector<PackedEntry>& entries);

// The archive's bytes. The entries must be packable.
std::vector<uint8_t> writeArchive (const std::vector<PackedEntry>& entries);
} // namespace lullora::archive
