// The asset archive fuzz target's checks without the fuzzer: the committed
// corpus, then a bounded seeded stream of packed archives, cut, with words
// overwritten and bits flipped.

#include "AssetArchiveContract.h"

#include "assets/AssetArchiveWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

namespace lullora
{
namespace
{
// Reads the whole file as raw bytes, with no text translation.
std::vector<uint8_t> fileBytes (const std::filesystem::path& path)
{
    std::ifstream in (path, std::ios::binary);
    return { std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>() };
}

// Builds deterministic inputs from a seeded Mersenne Twister, so a reported input number stands
// for the same bytes on every run.
struct ArchiveGenerator
{
    explicit ArchiveGenerator (uint32_t seed) : random (seed) {}

    uint32_t below (uint32_t n) { return std::uniform_int_distribution<uint32_t> (0, n - 1) (random); }

    std::vector<uint8_t> packed()
    {
        // Makes zero to four entries with unique names. Each payload is up to eleven copies of its
        // own index byte, so a read from the wrong place shows as wrong bytes.
        std::vector<lullora::archive::PackedEntry> entries (below (5));
        for (std::size_t index = 0; index < entries.size(); ++index)
        {
            entries[index].name = "n" + std::to_string (index) + ".png";
            entries[index].bytes.resize (below (12), (uint8_t) index);
        }
        return lullora::archive::writeArchive (entries);
    }

    std::vector<uint8_t> next()
    {
        auto bytes = packed();
        // If the writer produced no bytes, there is nothing to damage.
        if (bytes.empty())
            return bytes;

        // Words worth trying in a count, an offset or a size.
        static const uint32_t words[] = { 0, 1, 2, 31, 32, 104, 176, 0x7fffffff, 0x80000000, 0xffffffff, 0x1c71c71c };
        // Four equally likely cases: cut the archive to any length from empty to whole, overwrite
        // one aligned word, flip one to four bits, or leave it intact.
        switch (below (4))
        {
            case 0: bytes.resize (below ((uint32_t) bytes.size() + 1)); break;
            case 1:
            {
                const auto at = below ((uint32_t) bytes.size() / 4) * 4;
                // Half the time the word comes from the list above; otherwise it is a full random
                // 32-bit value.
                const auto word = below (2) == 0 ? words[below ((uint32_t) std::size (words))] : (uint32_t) random();
                // Writes the word little-endian, byte by byte, at a 4-byte-aligned offset. It
                // stops at the buffer's end, so a word near the tail is only partly written.
                for (int shift = 0; shift < 32 && at + (uint32_t) shift / 8 < bytes.size(); shift += 8)
                    bytes[at + (uint32_t) shift / 8] = (uint8_t) (word >> shift);
                break;
            }
            case 2:
                for (auto flips = 1 + below (4); flips > 0; --flips)
                    bytes[below ((uint32_t) bytes.size())] ^= (uint8_t) (1u << below (8));
                break;
            default: break;
        }
        return bytes;
    }

    std::mt19937 random;
};
} // namespace

// Every regular file in the corpus folder must pass. The minimum count catches a folder path that
// is empty or points at the wrong place, which would otherwise pass silently.
TEST (AssetArchiveFuzz, CommittedCorpusKeepsTheContract)
{
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator (LULLORA_ARCHIVE_CORPUS_DIR))
    {
        if (! entry.is_regular_file())
            continue;
        ++files;
        const auto bytes = fileBytes (entry.path());
        EXPECT_EQ (checkAssetArchiveContract (bytes.data(), bytes.size()), "") << entry.path().filename();
    }
    EXPECT_GE (files, 12) << "the corpus folder " << LULLORA_ARCHIVE_CORPUS_DIR << " is missing files";
}

TEST (AssetArchiveFuzz, SeededPackedCutAndDamagedArchivesKeepTheContract)
{
    ArchiveGenerator generator (0xa55e7u);
    int failures = 0;
    // Stops after ten failures so a broken contract does not flood the log. Each failure names its
    // input index, which can be regenerated from the fixed seed.
    for (int input = 0; input < 20000 && failures < 10; ++input)
    {
        const auto bytes = generator.next();
        const auto failure = checkAssetArchiveContract (bytes.data(), bytes.size());
        if (! failure.empty())
        {
            ++failures;
            ADD_FAILURE() << "input " << input << " (" << bytes.size() << " bytes): " << failure;
        }
    }
}
} // namespace lullora
