#pragma once

// Looks entries up in an asset archive's directory without trusting it: an
// archive can be cut short or damaged on disk, so every place it names is
// checked against the archive's real length before anyone reads there.
//
// A directory that cannot be whole (wrong magic, or more entries than the
// archive has room for) makes the archive empty. An entry whose payload lies
// outside the archive or over the directory itself is treated as missing; the
// others stay usable.

#include "assets/AssetArchiveFormat.h"

#include <cstddef>
#include <cstdint>

namespace lullora::archive
{
struct EntryLocation
{
    int64_t offset = 0;
    int64_t size = 0;
};

class AssetArchiveDirectory
{
public:
    // `bytes` holds the directory (or more, up to the whole archive);
    // `archiveSize` is the archive's length on disk. Nothing is copied: the
    // bytes must outlive this object.
    AssetArchiveDirectory (const uint8_t* bytes, std::size_t available, int64_t archiveSize) noexcept;

    bool isUsable() const noexcept { return usable; }
    uint32_t size() const noexcept { return usable ? count : 0; }

    // The first entry named `name`, compared byte for byte. Returns false when
    // there is none, or when that entry's payload is damaged.
    bool find (const char* name, EntryLocation& location) const noexcept;

    // Entry `index`'s name field (may lack its NUL when damaged) and location.
    const uint8_t* nameField (uint32_t index) const noexcept;
    bool locate (uint32_t index, EntryLocation& location) const noexcept;

private:
    const uint8_t* bytes = nullptr;
    int64_t archiveSize = 0;
    uint32_t count = 0;
    int64_t directoryLength = 0;
    bool usable = false;
};
} // namespace lullora::archive
