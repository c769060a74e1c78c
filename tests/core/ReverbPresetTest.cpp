#include "engine/ReverbPreset.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace
{
std::vector<char> readPresetFile()
{
    std::ifstream in (LULLORA_REVERB_PRESET_FILE, std::ios::binary);
    return { std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>() };
}
} // namespace

TEST (ReverbPreset, ResourceHasHeaderValuesAndPadding)
{
    const auto bytes = readPresetFile();
    ASSERT_EQ (bytes.size(), 137u);
    EXPECT_EQ (std::string (bytes.data(), 4), "murB"); // "Brum" as a little-endian word
    EXPECT_EQ (std::string (bytes.data() + 4, 4), "x3vR");
    EXPECT_EQ (static_cast<unsigned char> (bytes[12]), 137u);
    for (std::size_t i = 120; i < bytes.size(); ++i)
        EXPECT_EQ (bytes[i], 0) << "padding byte " << i;
}

TEST (ReverbPreset, DecodesEveryRowBitExact)
{
    // Stored normalised value and the setting value it decodes to, row by row.
    const float expected[26][2] = {
        { 0.06666667f, 20.000002f },   { 0.0f, 0.0f },         { 0.0f, 0.0f },
        { 0.011121033f, 242.19823f },  { 0.42307612f, 2.173073f },
        { 0.10256411f, -12.717949f },  { 0.0f, 0.0f },         { 0.75f, 3.0f },
        { 0.13653463f, 2747.962f },    { 0.21794872f, 1.1679487f },
        { 0.25640947f, -7.794897f },   { 0.48353738f, 12.088434f },
        { 0.12075598f, 2432.7043f },   { 1.0f, 100.0f },       { 1.0f, 100.0f },
        { 0.21249938f, 0.25187442f },  { 0.79749966f, 79.74997f },
        { 0.0f, 0.0f },                { 0.83124983f, 83.124985f },
        { 1.0f, 100.0f },              { 0.7299996f, 72.99996f }, { 0.0f, 0.0f },
        { 0.8727268f, -12.218231f },   { 0.040433794f, 8.182715f },
        { 0.027272727f, 22.790909f },  { 0.0f, 0.0f },
    };

    const auto bytes = readPresetFile();
    const auto preset = decodeReverbPreset (bytes.data(), bytes.size());
    for (std::size_t row = 0; row < 26; ++row)
    {
        SCOPED_TRACE (reverbParameterInfos[row].name);
        EXPECT_EQ (preset.normalised[row], expected[row][0]);
        EXPECT_EQ (preset.values[row], expected[row][1]);
    }
}

TEST (ReverbPreset, MissingValuesReadAsZero)
{
    const auto bytes = readPresetFile();
    const auto preset = decodeReverbPreset (bytes.data(), 16 + 4 * 3 + 2);
    EXPECT_EQ (preset.values[reverbPreDelay], 20.000002f);
    EXPECT_EQ (preset.values[reverbPreEqFreq], 20.0f) << "row 3 is cut in half: it reads as 0, the row's minimum";
    EXPECT_EQ (preset.normalised[reverbDecay], 0.0f);
    const auto empty = decodeReverbPreset (nullptr, 0);
    EXPECT_EQ (empty.values[reverbPreEqQ], 0.1f);
}
