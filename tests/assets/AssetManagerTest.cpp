// The archive reader: lookups, the streaming cache, decoding, and archives that
// are damaged on disk.

#include "AssetTestFiles.h"

#include "assets/BVAssetManager.h"

#include <gtest/gtest.h>

#include <string>

namespace lullora
{
namespace
{
using archive::PackedEntry;
using testing::freshFolder;
using testing::putWord;
using testing::writeBytes;

std::vector<uint8_t> bytesOf (const std::string& text) { return { text.begin(), text.end() }; }

std::string fetched (BVAssetManager& assets, const char* name)
{
    int size = -1;
    const auto* bytes = assets.getAsset (name, size);
    if (bytes == nullptr)
    {
        EXPECT_EQ (size, 0) << name;
        return "<none>";
    }
    // The payload has no terminating NUL, so the length comes from size.
    return { reinterpret_cast<const char*> (bytes), (size_t) size };
}

// Writes the given bytes to Assets.bva in a fresh folder; tests that keep two archives at once
// pass distinct folder names, since freshFolder empties a folder of the same name.
struct ArchiveOnDisk
{
    explicit ArchiveOnDisk (const std::vector<uint8_t>& bytes, const juce::String& folderName = "archive")
        : file (freshFolder (folderName).getChildFile ("Assets.bva"))
    {
        writeBytes (file, bytes);
    }

    juce::File file;
};

// Payloads of 3, 14 and 1 bytes, with the third last in the file: cutting 1 byte removes "3", and
// cutting 5 removes it and the last 4 bytes of "second payload".
const std::vector<PackedEntry> threeEntries {
    { "first.png", bytesOf ("one") },
    { "second.png", bytesOf ("second payload") },
    { "third.png", bytesOf ("3") },
};

TEST (AssetManager, FindsEveryEntryInBothModes)
{
    const ArchiveOnDisk disk (archive::writeArchive (threeEntries));
    for (const bool streaming : { true, false })
    {
        BVAssetManager assets (disk.file, streaming);
        EXPECT_EQ (fetched (assets, "first.png"), "one");
        EXPECT_EQ (fetched (assets, "second.png"), "second payload");
        EXPECT_EQ (fetched (assets, "third.png"), "3");
        // Lookups match the whole name exactly: no case folding, no missing extension, and the
        // empty name finds nothing.
        EXPECT_EQ (fetched (assets, "Second.png"), "<none>") << "names are case-sensitive";
        EXPECT_EQ (fetched (assets, "second"), "<none>");
        EXPECT_EQ (fetched (assets, ""), "<none>");
    }
}

TEST (AssetManager, EmptyArchivesAndMissingFilesAnswerNothing)
{
    const ArchiveOnDisk none (archive::writeArchive ({}), "none");
    auto wrongMagic = archive::writeArchive (threeEntries);
    // Breaking the first byte of the header makes the file unreadable as an archive.
    wrongMagic[0] = 'R';
    const ArchiveOnDisk badMagic (wrongMagic, "magic");

    // Besides the empty and bad-magic archives, this also tries the default juce::File() and a
    // path in a fresh folder where nothing was written.
    for (const auto& file : { none.file, badMagic.file, juce::File(), freshFolder ("missing").getChildFile ("Assets.bva") })
        for (const bool streaming : { true, false })
        {
            BVAssetManager assets (file, streaming);
            EXPECT_EQ (fetched (assets, "first.png"), "<none>") << file.getFullPathName();
            EXPECT_TRUE (loadImageAsset (assets, "first.png").isNull());
        }
}

TEST (AssetManager, ALongestNameMatchesAndTheLowerOfTwoEqualNamesWins)
{
    // 63 characters fill the 64-byte name field up to its NUL, so one more character can match
    // nothing.
    const std::string longest (63, 'n');
    auto bytes = archive::writeArchive (
        { { longest, bytesOf ("long") }, { "twin.png", bytesOf ("lower") }, { "twin.pnG", bytesOf ("upper") } });
    // Names start after the 32-byte header and take 64 bytes each, so 32 + 2 * 64 is the third
    // name and index 7 is its last character, the 'G'.
    bytes[32 + 2 * 64 + 7] = 'g'; // the third name becomes "twin.png" too
    const ArchiveOnDisk disk (bytes);

    for (const bool streaming : { true, false })
    {
        BVAssetManager assets (disk.file, streaming);
        EXPECT_EQ (fetched (assets, longest.c_str()), "long");
        EXPECT_EQ (fetched (assets, (longest + "n").c_str()), "<none>");
        // Of two entries with the same name, the one listed earlier is returned.
        EXPECT_EQ (fetched (assets, "twin.png"), "lower");
    }
}

TEST (AssetManager, StreamingReadsAnEntryOnceUntilReleased)
{
    const ArchiveOnDisk disk (archive::writeArchive (threeEntries));
    BVAssetManager assets (disk.file, true);

    int size = 0;
    const auto* first = assets.getAsset ("second.png", size);
    ASSERT_NE (first, nullptr);

    // What lies on disk now is only seen by a fresh read.
    auto changed = archive::writeArchive (threeEntries);
    // The last byte is "3", so size - 3 is the 'a' in "payload", giving "second payloXd".
    changed[changed.size() - 3] = 'X'; // inside "second payload"
    testing::overwriteInPlace (disk.file, changed);

    int again = 0;
    // The same pointer and size mean the cached copy is served and the file is not read again.
    EXPECT_EQ (assets.getAsset ("second.png", again), first);
    EXPECT_EQ (again, size);
    EXPECT_EQ (fetched (assets, "second.png"), "second payload");

    // Releasing a name never fetched, or another fetched name, must leave the cached "second.png"
    // in place.
    assets.releaseAsset ("never-fetched.png");
    assets.releaseAsset ("first.png");
    EXPECT_EQ (fetched (assets, "second.png"), "second payload") << "releasing other names keeps this one";

    assets.releaseAsset ("second.png");
    EXPECT_EQ (fetched (assets, "second.png"), "second payloXd");
}

TEST (AssetManager, DecodesPicturesAndReleasesTheirBytes)
{
    const ArchiveOnDisk disk (archive::writeArchive ({
        { "picture.png", testing::pngBytes (12, 7) },
        { "four.png", bytesOf ("\x89PNG") },
        { "five.png", bytesOf ("hello") },
    }));

    for (const bool streaming : { true, false })
    {
        BVAssetManager assets (disk.file, streaming);
        const auto picture = loadImageAsset (assets, "picture.png");
        ASSERT_FALSE (picture.isNull());
        EXPECT_EQ (picture.getWidth(), 12);
        EXPECT_EQ (picture.getHeight(), 7);
        EXPECT_EQ (picture.getPixelAt (3, 3), juce::Colours::orange);

        EXPECT_TRUE (loadImageAsset (assets, "four.png").isNull());
        EXPECT_TRUE (loadImageAsset (assets, "five.png").isNull());
        EXPECT_TRUE (loadImageAsset (assets, "absent.png").isNull());
    }

    // The four bytes were released: a changed file is read afresh.
    BVAssetManager assets (disk.file, true);
    EXPECT_TRUE (loadImageAsset (assets, "four.png").isNull());
    auto changed = archive::writeArchive ({
        { "picture.png", testing::pngBytes (12, 7) },
        { "four.png", bytesOf ("ABCD") },
        { "five.png", bytesOf ("hello") },
    });
    testing::overwriteInPlace (disk.file, changed);
    EXPECT_EQ (fetched (assets, "four.png"), "ABCD");
}

// A damaged archive never hands out bytes from outside itself, nor bytes it
// could not read: a damaged directory empties the whole archive, a damaged
// entry is missing and the others stay.
struct Damage
{
    const char* what;
    void (*apply) (std::vector<uint8_t>&);
    const char* first;  // what "first.png" gives afterwards
    const char* second; // and "second.png"
};

// The directory is the 32-byte header, then all 64-byte names, then 4-byte offsets, then 4-byte
// sizes; with three entries the offsets start at 224 and the sizes at 236, and +4 picks the second
// entry.
constexpr std::size_t offsetTable = 32 + 64 * 3;
constexpr std::size_t sizeTable = 32 + 68 * 3;

// The entry count is the word at offset 4; 0x0fffffff entries of 72 bytes each would need far more
// than 2^31 bytes of directory.
const Damage damages[] = {
    { "cut inside the directory", [] (auto& b) { b.resize (100); }, "<none>", "<none>" },
    { "cut to the header", [] (auto& b) { b.resize (8); }, "<none>", "<none>" },
    { "cut to nothing", [] (auto& b) { b.clear(); }, "<none>", "<none>" },
    { "cut inside the last payload", [] (auto& b) { b.resize (b.size() - 1); }, "one", "second payload" },
    { "cut inside the second payload", [] (auto& b) { b.resize (b.size() - 5); }, "one", "<none>" },
    { "more entries than the file holds", [] (auto& b) { putWord (b, 4, 1000); }, "<none>", "<none>" },
    { "an entry count past 2^31 bytes of directory", [] (auto& b) { putWord (b, 4, 0x0fffffff); }, "<none>", "<none>" },
    { "the largest entry count", [] (auto& b) { putWord (b, 4, 0xffffffff); }, "<none>", "<none>" },
    { "a negative offset", [] (auto& b) { putWord (b, offsetTable + 4, 0xfffffff0); }, "one", "<none>" },
    { "an offset into the tables", [] (auto& b) { putWord (b, offsetTable + 4, 40); }, "one", "<none>" },
    { "an offset past the end", [] (auto& b) { putWord (b, offsetTable + 4, 100000); }, "one", "<none>" },
    { "a size past the end", [] (auto& b) { putWord (b, sizeTable + 4, 16); }, "one", "<none>" },
    { "the largest size", [] (auto& b) { putWord (b, sizeTable + 4, 0xffffffff); }, "one", "<none>" },
    { "an offset and size that wrap",
      [] (auto& b) {
          // Each is 2^31 - 1, so offset plus size is 2^32 - 2, past the range of a 32-bit int.
          putWord (b, offsetTable + 4, 0x7fffffff);
          putWord (b, sizeTable + 4, 0x7fffffff);
      },
      "one", "<none>" },
    { "a name field without its NUL", [] (auto& b) { std::fill_n (b.begin() + 32, 64, (uint8_t) 'x'); }, "<none>",
      "second payload" },
};

TEST (AssetManager, DamagedArchivesNeverHandOutForeignOrUnreadBytes)
{
    for (const auto& damage : damages)
        for (const bool streaming : { true, false })
        {
            // Each case damages a fresh copy of the archive.
            auto bytes = archive::writeArchive (threeEntries);
            damage.apply (bytes);
            const ArchiveOnDisk disk (bytes);
            BVAssetManager assets (disk.file, streaming);
            const auto mode = streaming ? " (streaming)" : " (in memory)";
            EXPECT_EQ (fetched (assets, "first.png"), damage.first) << damage.what << mode;
            EXPECT_EQ (fetched (assets, "second.png"), damage.second) << damage.what << mode;
        }
}

TEST (AssetManager, AnArchiveCutShortAfterOpeningLeavesTheEntryMissing)
{
    const ArchiveOnDisk disk (archive::writeArchive (threeEntries));
    // The reader is opened on the whole archive before the file is cut by 5 bytes.
    BVAssetManager assets (disk.file, true);

    auto cut = archive::writeArchive (threeEntries);
    cut.resize (cut.size() - 5);
    testing::overwriteInPlace (disk.file, cut);

    EXPECT_EQ (fetched (assets, "first.png"), "one");
    EXPECT_EQ (fetched (assets, "second.png"), "<none>") << "the read came back short";
}
} // namespace
} // namespace lullora
