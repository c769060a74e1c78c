#pragma once

// What the asset archive's directory lookup promises for any bytes at all:
// every entry it hands out lies inside the archive, after the directory; the
// directory alone (as the streaming reader keeps it) answers like the whole
// file; a name finds its first entry; and archives the writer packs read back
// as written. The fuzz target and the plain tests share it. Returns an empty
// string when every promise holds, otherwise what broke.

#include <cstddef>
#include <cstdint>
#include <string>

namespace lullora
{
std::string checkAssetArchiveContract (const uint8_t* data, std::size_t size);
} // namespace lullora
