/*
 * Serves named assets from an archive file in one of two modes. In memory mode the constructor
 * reads the whole file, and each lookup returns a pointer into that buffer. In streaming mode only
 * the directory is read, and each asset is read from disk on first request and kept in a cache
 * keyed by its name until releaseAsset or the destructor frees it. getAsset chooses the mode's
 * path, and loadImageAsset decodes the bytes into an image and then releases them.
 */
#include "assets/BVAssetManager.h"

#include "assets/AssetArchiveDirectory.h"

#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace lullora
{
namespace
{
juce::String keyFor (const char* name)
{
    // Each byte is taken as a Latin-1 code point, so any name makes a key.
    juce::String key;
    for (auto byte = reinterpret_cast<const unsigned char*> (name); *byte != 0; ++byte)
        key += juce::String::charToString (static_cast<juce::juce_wchar> (*byte));
    return key;
}

// Reads exactly `count` bytes from `position`, or reports that it could not.
bool readExactly (juce::FileInputStream& stream, int64_t position, void* destination, size_t count)
{
    // A position that cannot be reached counts as a failed read.
    if (! stream.setPosition (position))
        return false;

    auto* bytes = static_cast<char*> (destination);
    while (count > 0)
    {
        // Reads at most 2^30 bytes at a time, so each chunk's length fits the int that read takes.
        const auto chunk = static_cast<int> (juce::jmin (count, static_cast<size_t> (1 << 30)));
        const auto read = stream.read (bytes, chunk);
        // Zero or a negative count means end of file or an error, so a file shorter than asked for
        // is reported as a failure, never as a partial result.
        if (read <= 0)
            return false;
        bytes += read;
        count -= static_cast<size_t> (read);
    }
    return true;
}
} // namespace

BVAssetManager::BVAssetManager (const juce::File& archive, bool streamFromDiskToUse)
    : streamFromDisk (streamFromDiskToUse), file (archive)
{
    const auto path = file.getFullPathName();
    // A missing file leaves no stream and no directory, so every lookup returns null.
    if (path.isEmpty() || ::access (path.toRawUTF8(), F_OK) != 0)
        return;

    stream = std::make_unique<juce::FileInputStream> (file);
    if (stream->failedToOpen())
    {
        stream.reset();
        return;
    }

    // The stream's length bounds the streaming directory; readWholeFile replaces it with the size
    // from stat.
    archiveSize = stream->getTotalLength();

    if (streamFromDisk)
        readDirectory();
    else
        readWholeFile();
}

BVAssetManager::~BVAssetManager()
{
    // Only streaming mode fills the cache with arrays it allocated, so only then are they deleted.
    if (streamFromDisk)
        for (juce::HashMap<juce::String, CachedAsset>::Iterator entry (cache); entry.next();)
            delete[] entry.getValue().bytes;

    cache.clear();
}

void BVAssetManager::readDirectory()
{
    uint8_t header[8] = {};
    int64_t size = 0;
    // size stays 0 when the header cannot be read or has the wrong magic, and the check below
    // returns early.
    if (readExactly (*stream, 0, header, sizeof header) && archive::startsWithMagic (header, sizeof header))
        size = archive::directorySize (archive::entryCount (header));

    // A directory longer than the file cannot be whole; the archive is left empty.
    if (size <= 0 || size > archiveSize)
        return;

    directory.allocate (static_cast<size_t> (size), false);
    if (! readExactly (*stream, 0, directory.get(), static_cast<size_t> (size)))
    {
        directory.free();
        return;
    }
    // directoryBytes is set only after a complete read, so a failed read leaves lookups with zero
    // bytes.
    directoryBytes = static_cast<size_t> (size);
}

void BVAssetManager::readWholeFile()
{
    struct stat info
    {
    };
    // A failed stat, an empty file or one past the archive limit loads nothing, and lookups fail.
    if (::stat (file.getFullPathName().toRawUTF8(), &info) != 0 || info.st_size <= 0
        || info.st_size > archive::largestArchive)
        return;

    const auto size = static_cast<size_t> (info.st_size);
    directory.allocate (size, false);
    if (! readExactly (*stream, 0, directory.get(), size))
    {
        directory.free();
        return;
    }
    directoryBytes = size;
    archiveSize = info.st_size;

    // The reserved header fields hold where the three tables start in memory;
    // lookups work them out from N again and never read them.
    if (archive::startsWithMagic (directory.get(), size) && size >= static_cast<size_t> (archive::headerSize))
    {
        const auto count = static_cast<uint64_t> (archive::entryCount (directory.get()));
        const auto base = reinterpret_cast<uint64_t> (directory.get());
        const uint64_t tables[3] = { base + 32, base + 32 + 64 * count, base + 32 + 68 * count };
        for (int field = 0; field < 3; ++field)
        {
            const auto address = tables[field];
            std::memcpy (directory.get() + 8 + 8 * field, &address, sizeof address);
        }
    }
}

const uint8_t* BVAssetManager::getAsset (const char* name, int& size)
{
    jassert (name != nullptr);
    // size is reset first, so every failure path reports 0.
    size = 0;
    if (name == nullptr)
        return nullptr;

    return streamFromDisk ? streamAsset (name, size) : findInMemory (name, size);
}

const uint8_t* BVAssetManager::streamAsset (const char* name, int& size)
{
    const auto key = keyFor (name);
    // A cached asset is returned as the same pointer, without reading the file again.
    if (cache.contains (key))
    {
        const auto cached = cache[key];
        size = cached.size;
        return cached.bytes;
    }

    // The lookup is rebuilt from the stored directory on each miss; it copies nothing.
    archive::AssetArchiveDirectory lookup (directory.get(), directoryBytes, archiveSize);
    archive::EntryLocation location;
    if (stream == nullptr || ! lookup.find (name, location))
        return nullptr;

    // At least one byte is allocated, so an empty entry still gets its own array to cache and
    // delete.
    auto* bytes = new uint8_t[static_cast<size_t> (juce::jmax<int64_t> (location.size, 1))];
    // A file cut short since the directory was read leaves the entry missing:
    // bytes that were never read must not pass for a picture.
    if (! readExactly (*stream, location.offset, bytes, static_cast<size_t> (location.size)))
    {
        delete[] bytes;
        return nullptr;
    }

    cache.set (key, { bytes, static_cast<int> (location.size) });
    size = static_cast<int> (location.size);
    return bytes;
}

const uint8_t* BVAssetManager::findInMemory (const char* name, int& size) const
{
    archive::AssetArchiveDirectory lookup (directory.get(), directoryBytes, archiveSize);
    archive::EntryLocation location;
    if (! lookup.find (name, location))
        return nullptr;

    size = static_cast<int> (location.size);
    // Points into the whole-file buffer, so it stays valid as long as the manager does.
    return directory.get() + location.offset;
}

void BVAssetManager::releaseAsset (const char* name)
{
    // Memory mode holds no per-asset copies, so there is nothing to free.
    if (! streamFromDisk || name == nullptr)
        return;

    const auto key = keyFor (name);
    delete[] cache[key].bytes;
    cache.remove (key);
}

juce::Image loadImageAsset (BVAssetManager& assets, const char* name)
{
    int size = 0;
    const auto* bytes = assets.getAsset (name, size);

    juce::Image image;
    // Five bytes or more are needed before decoding is tried; shorter data gives an empty image.
    if (bytes != nullptr && size > 4)
        image = juce::ImageFileFormat::loadFrom (bytes, static_cast<size_t> (size));

    // Released right after decoding, so streaming mode does not keep the file's bytes once the
    // image holds its own pixels.
    assets.releaseAsset (name);
    return image;
}
} // namespace lullora
