/*
 * Reads an asset archive's directory where it lies in memory, without copying it. The constructor
 * accepts the directory only when the magic matches and the whole directory, worked out from the
 * entry count, fits both the bytes given and the archive's length. locate then reads an entry's
 * offset and size from the two tables that follow the names and rejects payloads outside the
 * payload area. find scans the name fields in order and passes the first exact match to locate.
 */
#include "assets/AssetArchiveDirectory.h"

#include "engine/LittleEndian.h"

#include <cstring>

namespace lullora::archive
{
bool startsWithMagic (const uint8_t* bytes, std::size_t available) noexcept
{
    // Null or too-short input never matches, so callers can pass unchecked buffers.
    return bytes != nullptr && available >= sizeof magic && std::memcmp (bytes, magic, sizeof magic) == 0;
}

uint32_t entryCount (const uint8_t* header) noexcept { return LittleEndian::readWord (header + 4); }

AssetArchiveDirectory::AssetArchiveDirectory (const uint8_t* directoryBytes, std::size_t available,
                                              int64_t sizeOnDisk) noexcept
    : bytes (directoryBytes), archiveSize (sizeOnDisk)
{
    // With a short header or a wrong magic, usable stays false and every lookup fails.
    if (available < static_cast<std::size_t> (headerSize) || ! startsWithMagic (bytes, available))
        return;

    count = entryCount (bytes);
    directoryLength = directorySize (count);
    // For example, 10 entries need 32 + 72 * 10 = 752 bytes, and that many must be present and
    // within the archive.
    usable = directoryLength >= 0 && directoryLength <= archiveSize && static_cast<uint64_t> (directoryLength) <= available;
}

const uint8_t* AssetArchiveDirectory::nameField (uint32_t index) const noexcept
{
    return bytes + headerSize + nameFieldSize * index;
}

bool AssetArchiveDirectory::locate (uint32_t index, EntryLocation& location) const noexcept
{
    if (! usable || index >= count)
        return false;

    const auto offsetTable = bytes + headerSize + nameFieldSize * count;
    const auto sizeTable = offsetTable + 4 * static_cast<int64_t> (count);
    // The offset is read as signed, so a word with its top bit set becomes negative and fails the
    // payload-area check.
    const auto offset = static_cast<int64_t> (static_cast<int32_t> (LittleEndian::readWord (offsetTable + 4 * index)));
    const auto length = static_cast<int64_t> (LittleEndian::readWord (sizeTable + 4 * index));

    // A payload lies in the payload area: after the directory, inside the file.
    if (offset < directoryLength || length > archiveSize - offset)
        return false;

    location = { offset, length };
    return true;
}

bool AssetArchiveDirectory::find (const char* name, EntryLocation& location) const noexcept
{
    if (! usable || name == nullptr)
        return false;

    const auto nameLength = std::strlen (name);
    // A name longer than 63 bytes cannot be stored in a field, so there is no need to scan.
    if (nameLength > static_cast<std::size_t> (longestName))
        return false;

    for (uint32_t index = 0; index < count; ++index)
        if (std::memcmp (nameField (index), name, nameLength + 1) == 0)
            return locate (index, location);

    return false;
}
} // namespace lullora::archive
