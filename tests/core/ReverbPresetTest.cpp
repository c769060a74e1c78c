/*
 * Checks the embedded reverb preset file, both as raw bytes and as decoded values, and then checks
 * the engine setup that the processor performs with it. decodeReverbPreset returns a stored
 * normalised value and a setting for each of the 26 rows, reading any row that is missing or cut
 * short as normalised zero. applyReverbPreset given the decoded preset must produce exactly the
 * sound that applyLiteralPreset writes out.
 */
#include "LiteralPreset.h"

#include "engine/ReverbPreset.h"
#include "engine/ReverbPresetHandOver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace lullora
{
namespace
{
// Reads the whole file as raw bytes. A file that cannot be opened gives an empty vector, which the
// size checks below catch.
std::vector<char> readPresetFile()
{
    std::ifstream in (LULLORA_REVERB_PRESET_FILE, std::ios::binary);
    return { std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>() };
}
} // namespace

TEST (ReverbPreset, ResourceHasHeaderValuesAndPadding)
{
    const auto bytes = readPresetFile();
    // ASSERT, so that the byte indexing below never runs on a short file.
    ASSERT_EQ (bytes.size(), 137u);
    EXPECT_EQ (std::string (bytes.data(), 4), "murB"); // "Brum" as a little-endian word
    EXPECT_EQ (std::string (bytes.data() + 4, 4), "x3vR");
    // Byte 12 must read 137, the same value as the file size checked above.
    EXPECT_EQ (static_cast<unsigned char> (bytes[12]), 137u);
    for (std::size_t i = 120; i < bytes.size(); ++i)
        EXPECT_EQ (bytes[i], 0) << "padding byte " << i;
}

TEST (ReverbPreset, DecodesEveryRowBitExact)
{
    // Stored normalised value and the setting value it decodes to, row by row.
    const float expected[26][2] = {
        { 0.06666667f, 20.000002f },
        { 0.0f, 0.0f },
        { 0.0f, 0.0f },
        { 0.011121033f, 242.19823f },
        { 0.42307612f, 2.173073f },
        { 0.10256411f, -12.717949f },
        { 0.0f, 0.0f },
        { 0.75f, 3.0f },
        { 0.13653463f, 2747.962f },
        { 0.21794872f, 1.1679487f },
        { 0.25640947f, -7.794897f },
        { 0.48353738f, 12.088434f },
        { 0.12075598f, 2432.7043f },
        { 1.0f, 100.0f },
        { 1.0f, 100.0f },
        { 0.21249938f, 0.25187442f },
        { 0.79749966f, 79.74997f },
        { 0.0f, 0.0f },
        { 0.83124983f, 83.124985f },
        { 1.0f, 100.0f },
        { 0.7299996f, 72.99996f },
        { 0.0f, 0.0f },
        { 0.8727268f, -12.218231f },
        { 0.040433794f, 8.182715f },
        { 0.027272727f, 22.790909f },
        { 0.0f, 0.0f },
    };

    const auto bytes = readPresetFile();
    const auto preset = decodeReverbPreset (bytes.data(), bytes.size());
    for (std::size_t row = 0; row < 26; ++row)
    {
        // Naming rows from reverbParameterInfos assumes the preset's rows follow that table's
        // order.
        SCOPED_TRACE (reverbParameterInfos[row].name);
        EXPECT_EQ (preset.normalised[row], expected[row][0]);
        EXPECT_EQ (preset.values[row], expected[row][1]);
    }
}

TEST (ReverbPreset, MissingValuesReadAsZero)
{
    const auto bytes = readPresetFile();
    // The 16 header bytes, three whole four-byte values and two bytes of row 3.
    const auto preset = decodeReverbPreset (bytes.data(), 16 + 4 * 3 + 2);
    EXPECT_EQ (preset.values[ReverbParameter::preDelay], 20.000002f);
    EXPECT_EQ (preset.values[ReverbParameter::preEqFreq], 20.0f) << "row 3 is cut in half: it reads as 0, the row's minimum";
    EXPECT_EQ (preset.normalised[ReverbParameter::decay], 0.0f);
    // A null pointer with size 0 decodes without reading, and every row takes its zero-normalised
    // value.
    const auto empty = decodeReverbPreset (nullptr, 0);
    EXPECT_EQ (empty.values[ReverbParameter::preEqQ], 0.1f);
}

// The embedded resource, decoded and handed over as the processor does it,
// makes the same reverb as the preset's values written out: a slip of units
// (a diffusion of 100 where the engine takes 1) would change every sample.
TEST (ReverbPreset, HandOverMakesTheSameReverbAsTheWrittenValues)
{
    const auto bytes = readPresetFile();
    auto decoded = std::make_unique<reverb::ReverbEngine>();
    applyReverbPreset (decodeReverbPreset (bytes.data(), bytes.size()), *decoded);
    auto written = std::make_unique<reverb::ReverbEngine>();
    reverb::applyLiteralPreset (*written);

    // 130 × 512 = 66560 samples, about 1.51 s at 44.1 kHz.
    constexpr int blockSize = 512, blocks = 130; // 1.5 s at 44.1 kHz
    std::vector<float> left[2], right[2];
    reverb::ReverbEngine* engines[2] = { decoded.get(), written.get() };
    for (int which = 0; which < 2; ++which)
    {
        engines[which]->prepare (44100.0f);
        std::vector<float> l (blockSize), r (blockSize);
        for (int block = 0; block < blocks; ++block)
        {
            // The buffers are cleared every block because process writes its output over them.
            // Only block 0 carries the unit impulse, in both channels.
            std::fill (l.begin(), l.end(), 0.0f);
            std::fill (r.begin(), r.end(), 0.0f);
            if (block == 0)
                l[0] = r[0] = 1.0f;
            float* channels[2] = { l.data(), r.data() };
            engines[which]->process (channels, 2, blockSize);
            left[which].insert (left[which].end(), l.begin(), l.end());
            right[which].insert (right[which].end(), r.begin(), r.end());
        }
    }

    float loudest = 0.0f;
    for (const float sample : left[1])
        loudest = std::max (loudest, std::abs (sample));
    // Two silent outputs would also compare equal, so the written preset must answer audibly.
    ASSERT_GT (loudest, 0.001f) << "the reverb answers the impulse";
    // Exact equality, stopping at the first sample that differs.
    for (size_t i = 0; i < left[0].size(); ++i)
    {
        ASSERT_EQ (left[0][i], left[1][i]) << "left sample " << i;
        ASSERT_EQ (right[0][i], right[1][i]) << "right sample " << i;
    }
}
} // namespace lullora
