/*
 * Checks the asset archive's contract in two passes over one fuzz input. The lookup pass reads the
 * bytes as an archive twice: once whole and once cut to the directory length. For each entry it
 * compares the location with the name lookups in both views. The round-trip pass instead cuts the
 * same bytes into length-prefixed payloads, packs them with writeArchive and reads each back by
 * name; it runs only when the lookup pass returns an empty string.
 */
#include "AssetArchiveContract.h"

#include "assets/AssetArchiveDirectory.h"
#include "assets/AssetArchiveWriter.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace lullora
{
namespace
{
using namespace archive;

// Returns the name held in a fixed nameFieldSize field only when a zero byte ends it inside the
// field. An unterminated field yields an empty string, so callers must check the terminated flag
// rather than the result.
std::string nameIn (const uint8_t* field, bool& terminated)
{
    const auto* end = static_cast<const uint8_t*> (std::memchr (field, 0, static_cast<std::size_t> (nameFieldSize)));
    terminated = end != nullptr;
    return terminated ? std::string (reinterpret_cast<const char*> (field), static_cast<std::size_t> (end - field))
                      : std::string();
}

std::string checkLookups (const uint8_t* data, std::size_t size)
{
    const auto archiveSize = static_cast<int64_t> (size);
    const AssetArchiveDirectory whole (data, size, archiveSize);
    if (! whole.isUsable())
        return whole.size() == 0 ? "" : "an unusable archive reports entries";

    const auto directoryLength = directorySize (whole.size());
    // The length derived from the entry count must fit in the input, because the directory-only
    // view below is cut to exactly that many bytes.
    if (directoryLength < 0 || directoryLength > archiveSize)
        return "a directory longer than the archive was accepted";

    // The streaming reader keeps only the directory.
    const AssetArchiveDirectory directoryOnly (data, static_cast<std::size_t> (directoryLength), archiveSize);
    if (! directoryOnly.isUsable() || directoryOnly.size() != whole.size())
        return "the directory alone reads differently from the whole archive";

    for (uint32_t index = 0; index < whole.size(); ++index)
    {
        EntryLocation location;
        const bool found = whole.locate (index, location);
        // A located entry must start at or after the directory's end, have a non-negative size and
        // end inside the input. With a 40-byte directory in a 100-byte input, offset 40 with size
        // 60 passes and offset 39 fails.
        if (found
            && (location.offset < directoryLength || location.size < 0 || location.offset + location.size > archiveSize))
            return "entry " + std::to_string (index) + " reaches outside the payload area";

        bool terminated = false;
        const auto name = nameIn (whole.nameField (index), terminated);
        // A name without a terminator cannot be passed to find as a C string, so only its location
        // is checked.
        if (! terminated)
            continue;

        // The first entry of this name decides, damaged or not.
        uint32_t first = 0;
        // The compare includes the terminating zero, so a longer name sharing this prefix does not
        // match. The scan stops at index, so first equals index when no earlier entry has the
        // name.
        while (first < index && std::memcmp (whole.nameField (first), name.c_str(), name.size() + 1) != 0)
            ++first;
        EntryLocation expected, viaName, viaDirectory;
        const bool firstFound = whole.locate (first, expected);
        const bool byName = whole.find (name.c_str(), viaName);
        const bool byDirectory = directoryOnly.find (name.c_str(), viaDirectory);
        // In both views, find must succeed exactly when locate succeeds for the first entry with
        // this name.
        if (byName != firstFound || byDirectory != firstFound)
            return "the name of entry " + std::to_string (index) + " finds a different answer than its first entry";
        if (byName
            && (viaName.offset != expected.offset || viaName.size != expected.size || viaDirectory.offset != expected.offset
                || viaDirectory.size != expected.size))
            return "the name of entry " + std::to_string (index) + " finds another place";
    }
    return {};
}

// Cuts the input into a few named payloads, packs them and reads them back.
std::string checkRoundTrip (const uint8_t* data, std::size_t size)
{
    std::vector<PackedEntry> entries;
    std::size_t position = 0;
    while (position < size && entries.size() < 8)
    {
        // Each payload takes its first byte as its length, clamped to what follows it. With 5
        // bytes left and a length byte of 200, the payload is the 4 remaining bytes.
        const auto length = std::min<std::size_t> (data[position], size - position - 1);
        const auto* start = data + position + 1;
        // Names are unique per index and at most eight are made, so any refusal by whyUnpackable
        // is itself a failure.
        entries.push_back ({ "entry" + std::to_string (entries.size()) + ".png", { start, start + length } });
        position += 1 + length;
    }

    if (! whyUnpackable (entries).empty())
        return "distinct short names were refused";

    const auto archive = writeArchive (entries);
    const AssetArchiveDirectory directory (archive.data(), archive.size(), static_cast<int64_t> (archive.size()));
    if (directory.size() != entries.size())
        return "a packed archive reads back with another entry count";

    for (const auto& entry : entries)
    {
        EntryLocation location;
        // The offset indexes the writer's own output, and both the size and the bytes must match,
        // so an empty payload only needs to be found with size zero.
        if (! directory.find (entry.name.c_str(), location) || location.size != static_cast<int64_t> (entry.bytes.size())
            || ! std::equal (entry.bytes.begin(), entry.bytes.end(), archive.begin() + location.offset))
            return "\"" + entry.name + "\" reads back other bytes than were packed";
    }
    return {};
}
} // namespace

std::string checkAssetArchiveContract (const uint8_t* data, std::size_t size)
{
    if (auto failure = checkLookups (data, size); ! failure.empty())
        return failure;
    return checkRoundTrip (data, size);
}
} // namespace lullora
