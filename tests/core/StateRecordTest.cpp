/*
 * Checks the saved-state record. StateRecord::write appends a version word followed by six floats.
 * StateRecord::read returns six optional values, where an empty value means the parameter keeps
 * what it has. The tests cover the exact bytes written, how each version is read, data cut short
 * or without a version, and how non-finite or out-of-range values are handled.
 */
#include "engine/StateRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace lullora
{
namespace
{
// Lays out the version and floats in host byte order through memcpy, so the bytes match the
// written record only on a little-endian host.
std::vector<uint8_t> record (int32_t version, std::vector<float> values)
{
    std::vector<uint8_t> bytes (4 + 4 * values.size());
    std::memcpy (bytes.data(), &version, 4);
    std::memcpy (bytes.data() + 4, values.data(), 4 * values.size());
    return bytes;
}

std::vector<std::optional<float>> asVector (const StateRecord::Restored& restored)
{
    return { restored.begin(), restored.end() };
}

// An empty value meaning "this parameter is left unchanged".
const std::optional<float> keep = std::nullopt;
} // namespace

TEST (StateRecord, WritesVersionThenSixLittleEndianFloats)
{
    // The leading 0xAA must still be first afterwards, showing that write appends rather than
    // replaces. The total is 1 + 4 + 6 × 4 = 29 bytes.
    std::vector<uint8_t> out { 0xAA }; // appends after what the destination holds
    StateRecord::write ({ 0.0f, 0.0f, 0.0f, 1.0f, 0.5f, 0.0f }, out);

    const std::vector<uint8_t> expected {
        0xAA, 0x04, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x80, 0x3f, 0x00, 0x00, 0x00, 0x3f, 0x00, 0x00, 0x00, 0x00,
    };
    EXPECT_EQ (out, expected);
}

TEST (StateRecord, RoundTripsAndReadsVersions)
{
    const std::vector<float> six { 1.0f, 0.25f, 0.75f, 1.0f / 3.0f, 0.9f, 0.125f };
    const std::vector<std::optional<float>> allSix (six.begin(), six.end());

    struct Case
    {
        const char* what;
        int32_t version;
        std::vector<float> stored;
        std::vector<std::optional<float>> expected;
    };
    // 0x00010003 and every higher version read six values. 0x00010002, 0x00010000 and -1 (compared
    // as signed, so older) read the five-value layout, which forces the sixth value, Damping, to 0
    // even when more floats follow. Floats missing from the data leave their parameters unchanged.
    const Case cases[] = {
        { "current version", 0x00010004, six, allSix },
        { "first six-value version", 0x00010003, six, allSix },
        { "newer version reads the current layout", 0x00020000, six, allSix },
        { "five-value layout sets Damping to 0",
          0x00010002,
          { 1.0f, 0.25f, 0.75f, 0.0f, 0.9f },
          { 1.0f, 0.25f, 0.75f, 0.0f, 0.9f, 0.0f } },
        { "negative version is older", -1, { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.5f }, { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f } },
        { "three floats keep the rest", 0x00010004, { 1.0f, 0.5f, 0.25f }, { 1.0f, 0.5f, 0.25f, keep, keep, keep } },
        { "old layout cut short keeps the rest but sets Damping 0",
          0x00010000,
          { 0.5f },
          { 0.5f, keep, keep, keep, keep, 0.0f } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto bytes = record (c.version, c.stored);
        EXPECT_EQ (asVector (StateRecord::read (bytes.data(), bytes.size())), c.expected);
    }

    std::vector<uint8_t> written;
    StateRecord::write ({ six[0], six[1], six[2], six[3], six[4], six[5] }, written);
    // Bytes after the sixth float are ignored.
    written.push_back (0x7F); // trailing bytes are ignored
    EXPECT_EQ (asVector (StateRecord::read (written.data(), written.size())), allSix);
}

TEST (StateRecord, DataWithoutAVersionWordChangesNothing)
{
    const uint8_t bytes[] { 0x04, 0x00, 0x01 };
    // Sizes 0 to 3 hold no whole version word, so nothing is restored.
    for (std::size_t size = 0; size < 4; ++size)
        for (const auto& value : StateRecord::read (bytes, size))
            EXPECT_FALSE (value.has_value()) << "size " << size;
    for (const auto& value : StateRecord::read (nullptr, 0))
        EXPECT_FALSE (value.has_value());
}

TEST (StateRecord, ValueCutMidwayKeepsItsParameter)
{
    auto bytes = record (0x00010004, { 0.5f, 0.25f });
    // Dropping one byte leaves the second float incomplete, so only the first value applies.
    bytes.resize (bytes.size() - 1);
    EXPECT_EQ (asVector (StateRecord::read (bytes.data(), bytes.size())),
               (std::vector<std::optional<float>> { 0.5f, keep, keep, keep, keep, keep }));
}

TEST (StateRecord, NonFiniteValuesAreIgnoredAndOthersClamped)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // NaN and both infinities are skipped. Finite values are clamped into 0..1: 1.5 becomes 1,
    // -0.25 becomes 0 and 1e30 becomes 1.
    const auto bytes = record (0x00010004, { nan, inf, -inf, 1.5f, -0.25f, 1.0e30f });
    EXPECT_EQ (asVector (StateRecord::read (bytes.data(), bytes.size())),
               (std::vector<std::optional<float>> { keep, keep, keep, 1.0f, 0.0f, 1.0f }));
}
} // namespace lullora
