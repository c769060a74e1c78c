/*
 * Builds asset archives and checks whether a set of entries can become one. whyUnpackable rejects
 * bad names, duplicate names and totals past the 32-bit limit, returning the first problem it
 * finds. writeArchive relies on that check and writes the header, the padded name fields, the
 * offset table, the size table and then the payloads, all in the order the entries were given.
 * Each offset is the directory's end plus the sizes of the payloads before it.
 */
#include "assets/AssetArchiveWriter.h"

#include "assets/AssetArchiveFormat.h"
#include "common/Assert.h"
#include "engine/LittleEndian.h"

#include <set>

namespace lullora::archive
{
std::string whyUnpackable (const std::vector<PackedEntry>& entries)
{
    // The count is checked before the cast, so a count above 32 bits cannot wrap into a small one.
    if (entries.size() > 0xffffffffu || directorySize (static_cast<uint32_t> (entries.size())) < 0)
        return "too many entries for one archive";

    // The running total starts with the directory, because payloads begin right after it.
    int64_t total = directorySize (static_cast<uint32_t> (entries.size()));
    std::set<std::string> seen;

    for (const auto& entry : entries)
    {
        if (entry.name.empty())
            return "an entry has an empty name";
        if (entry.name.find ('\0') != std::string::npos)
            return "the name \"" + entry.name + "\" holds a NUL byte";
        if (static_cast<int64_t> (entry.name.size()) > longestName)
            return "the name \"" + entry.name + "\" is " + std::to_string (entry.name.size())
                   + " bytes long; names hold at most " + std::to_string (longestName) + " bytes";
        // insert reports false for a name already in the set, which marks a duplicate.
        if (! seen.insert (entry.name).second)
            return "the name \"" + entry.name + "\" is used twice";

        total += static_cast<int64_t> (entry.bytes.size());
        // Checked after every entry, so the first payload that pushes the total over the limit
        // stops the loop.
        if (total > largestArchive)
            return "the archive would pass 2 GiB, more than its 32-bit offsets reach";
    }

    return {};
}

std::vector<uint8_t> writeArchive (const std::vector<PackedEntry>& entries)
{
    // A precondition: the entries must pass whyUnpackable. The casts to 32 bits below depend on
    // it.
    LULLORA_ASSERT (whyUnpackable (entries).empty());

    const auto count = static_cast<uint32_t> (entries.size());
    std::vector<uint8_t> archive (magic, magic + sizeof magic);
    LittleEndian::appendWord (count, archive);
    // Grows the 8 bytes written so far to 32, with zeros filling the reserved fields.
    archive.resize (static_cast<std::size_t> (headerSize), 0); // reserved fields

    for (const auto& entry : entries)
    {
        const auto fieldStart = archive.size();
        archive.insert (archive.end(), entry.name.begin(), entry.name.end());
        // Pads each name to 64 bytes; names hold at most 63, so every field keeps a NUL.
        archive.resize (fieldStart + static_cast<std::size_t> (nameFieldSize), 0);
    }

    // For example, two payloads of 100 and 50 bytes give a directory of 32 + 144 = 176 bytes, so
    // their offsets are 176 and 276.
    auto offset = directorySize (count);
    for (const auto& entry : entries)
    {
        LittleEndian::appendWord (static_cast<uint32_t> (offset), archive);
        offset += static_cast<int64_t> (entry.bytes.size());
    }

    for (const auto& entry : entries)
        LittleEndian::appendWord (static_cast<uint32_t> (entry.bytes.size()), archive);

    for (const auto& entry : entries)
        archive.insert (archive.end(), entry.bytes.begin(), entry.bytes.end());

    return archive;
}
} // namespace lullora::archive
