#pragma once

// The window's pictures come from one archive file. The manager parses its
// directory once and hands out an entry's bytes by name; the caller decodes
// them and gives them back with releaseAsset, so in streaming mode only the
// directory and the one picture being decoded stay in memory.
//
// Message thread only: the cache has no lock.

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

#include <memory>

namespace lullora
{
class BVAssetManager
{
public:
    BVAssetManager (const juce::File& archive, bool streamFromDisk);
    ~BVAssetManager();

    // The bytes of the entry called `name` (never null) and their count, or
    // null and 0 when there is no such entry or no usable archive. The bytes
    // belong to the manager: in streaming mode until releaseAsset, in memory
    // mode until the manager goes.
    const uint8_t* getAsset (const char* name, int& size);

    // Frees what getAsset read for `name` in streaming mode.
    void releaseAsset (const char* name);

private:
    struct CachedAsset
    {
        uint8_t* bytes = nullptr;
        int size = 0;
    };

    const uint8_t* streamAsset (const char* name, int& size);
    const uint8_t* findInMemory (const char* name, int& size) const;
    void readDirectory();
    void readWholeFile();

    bool streamFromDisk;
    juce::HashMap<juce::String, CachedAsset> cache;
    std::unique_ptr<juce::FileInputStream> stream;
    juce::HeapBlock<uint8_t> directory;
    size_t directoryBytes = 0;
    int64_t archiveSize = 0;
    juce::File file;

    JUCE_DECLARE_NON_COPYABLE (BVAssetManager)
};

// Decodes the picture called `name` from the archive (PNG, JPEG or GIF), and
// releases its bytes at once. A missing, tiny or unreadable entry gives a null
// image.
juce::Image loadImageAsset (BVAssetManager& assets, const char* name);
} // namespace lullora
