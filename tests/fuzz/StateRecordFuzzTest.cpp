// The state record fuzz target's checks without the fuzzer: the committed
// corpus, then a bounded seeded stream of random, cut and damaged records.

#include "StateRecordContract.h"

#include "engine/StateRecord.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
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

// Seeded source of state-record inputs. The fixed seed makes the stream, and so each reported
// input index, the same on every run.
struct Generator
{
    explicit Generator (uint32_t seed) : random (seed) {}

    int below (int n) { return std::uniform_int_distribution<int> (0, n - 1) (random); }

    float anyStoredValue()
    {
        static const float special[] = {
            0.0f,
            -0.0f,
            1.0f,
            0.5f,
            1.0f / 3.0f,
            std::numeric_limits<float>::quiet_NaN(),
            -std::numeric_limits<float>::quiet_NaN(),
            std::numeric_limits<float>::infinity(),
            -std::numeric_limits<float>::infinity(),
            std::numeric_limits<float>::denorm_min(),
            std::numeric_limits<float>::max(),
            -1.0f,
            1.0000001f,
            -1.0e-30f,
        };
        // One value in four comes from the edge cases: signed zeros, NaNs, infinities, the
        // smallest subnormal, the largest float and values just outside 0 to 1. The rest are
        // uniform in 0 to 1.
        if (below (4) == 0)
            return special[below ((int) std::size (special))];
        return std::uniform_real_distribution<float> (0.0f, 1.0f) (random);
    }

    std::vector<uint8_t> record()
    {
        static const int32_t versions[] = {
            StateRecord::currentVersion,
            StateRecord::sixValueVersion,
            StateRecord::sixValueVersion - 1,
            0x00010000,
            0x00020000,
            0,
            -1,
            std::numeric_limits<int32_t>::min(),
            std::numeric_limits<int32_t>::max(),
        };
        std::array<float, StateRecord::numValues> values {};
        for (auto& value : values)
            value = anyStoredValue();
        std::vector<uint8_t> bytes;
        // A valid record is written first and only its leading word is replaced, so every version
        // is paired with a correctly laid-out body.
        StateRecord::write (values, bytes);
        const int32_t version = versions[below ((int) std::size (versions))];
        std::memcpy (bytes.data(), &version, sizeof version); // little-endian host
        // One record in three gets zero to eight random trailing bytes, which the contract expects
        // read to ignore.
        for (int extra = below (3) == 0 ? below (9) : 0; extra > 0; --extra)
            bytes.push_back ((uint8_t) below (256));
        return bytes;
    }

    std::vector<uint8_t> next()
    {
        // Four equally likely shapes: up to 40 random bytes, a record cut anywhere, a record with
        // one to three flipped bits, or a whole record.
        switch (below (4))
        {
            case 0: // random bytes
            {
                std::vector<uint8_t> bytes ((size_t) below (41));
                for (auto& byte : bytes)
                    byte = (uint8_t) below (256);
                return bytes;
            }
            case 1: // a record cut anywhere
            {
                auto bytes = record();
                // Drawing below size plus one allows both the empty cut and the uncut record.
                bytes.resize ((size_t) below ((int) bytes.size() + 1));
                return bytes;
            }
            case 2: // a record with a few bits flipped
            {
                auto bytes = record();
                for (int flips = 1 + below (3); flips > 0; --flips)
                    bytes[(size_t) below ((int) bytes.size())] ^= (uint8_t) (1u << below (8));
                return bytes;
            }
            default: return record();
        }
    }

    std::mt19937 random;
};
} // namespace

// Each regular file must pass on its own. The minimum count catches a corpus path that points at
// an empty or wrong folder.
TEST (StateRecordFuzz, CommittedCorpusKeepsTheContract)
{
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator (LULLORA_STATE_CORPUS_DIR))
    {
        if (! entry.is_regular_file())
            continue;
        ++files;
        const auto bytes = fileBytes (entry.path());
        EXPECT_EQ (checkStateRecordContract (bytes.data(), bytes.size()), "") << entry.path().filename();
    }
    EXPECT_GE (files, 8) << "the corpus folder " << LULLORA_STATE_CORPUS_DIR << " is missing files";
}

TEST (StateRecordFuzz, SeededRandomCutAndDamagedRecordsKeepTheContract)
{
    // The loop stops after ten failures, each reported with its index and length so it can be
    // regenerated from this seed.
    Generator generator (0x5eed2024u);
    int failures = 0;
    for (int input = 0; input < 20000 && failures < 10; ++input)
    {
        const auto bytes = generator.next();
        const auto failure = checkStateRecordContract (bytes.data(), bytes.size());
        if (! failure.empty())
        {
            ++failures;
            ADD_FAILURE() << "input " << input << " (" << bytes.size() << " bytes): " << failure;
        }
    }
}
} // namespace lullora
