/*
 * Checks that the processor's saved state round-trips, and that restoring tolerates older, short,
 * empty and non-finite records. Saved state is compared as raw bytes. Restored state is compared
 * as the list of every parameter's normalised value, read and written by helpers that walk
 * getParameters in the same order. Records for the damaged cases are built by hand as a 4-byte
 * version followed by 32-bit floats, so each case controls exactly what the reader receives.
 */
#include "engine/LulloAudioProcessor.h"

#include <gtest/gtest.h>

#include <cstring>

namespace lullora
{
namespace
{
// Index i here matches index i in setAll, so two processors can be compared element by element.
std::vector<float> values (LulloAudioProcessor& processor)
{
    std::vector<float> result;
    for (auto* parameter : processor.getParameters())
        result.push_back (parameter->getValue());
    return result;
}

// Lays out a 4-byte version in host byte order, then each float's raw 4 bytes. The vector is taken
// by value so a braced list can be passed straight in.
juce::MemoryBlock record (int32_t version, std::vector<float> stored)
{
    juce::MemoryBlock block;
    block.append (&version, 4);
    block.append (stored.data(), 4 * stored.size());
    return block;
}

// Uses setValueNotifyingHost, as a host change would; parameters past the end of normalised keep
// their current values.
void setAll (LulloAudioProcessor& processor, const std::vector<float>& normalised)
{
    for (size_t i = 0; i < normalised.size(); ++i)
        processor.getParameters()[(int) i]->setValueNotifyingHost (normalised[i]);
}
} // namespace

TEST (StatePersistence, FreshInstanceWritesTheDefaultRecord)
{
    LulloAudioProcessor processor;
    juce::MemoryBlock state;
    processor.getStateInformation (state);

    // The default record must match byte for byte, so any change to the default values or the
    // layout shows up here.
    const uint8_t expected[] = {
        0x04, 0x00, 0x01, 0x00, 0,    0,    0,    0,    0,    0,    0, 0, 0, 0,
        0,    0,    0x00, 0x00, 0x80, 0x3f, 0x00, 0x00, 0x00, 0x3f, 0, 0, 0, 0,
    };
    ASSERT_EQ (state.getSize(), sizeof expected);
    EXPECT_EQ (std::memcmp (state.getData(), expected, sizeof expected), 0);
}

TEST (StatePersistence, RestoresIntoAFreshInstance)
{
    const std::vector<float> chosen { 1.0f, 0.3f, 0.6f, 2.0f / 3.0f, 0.8f, 0.45f };
    LulloAudioProcessor original;
    setAll (original, chosen);
    juce::MemoryBlock state;
    original.getStateInformation (state);

    LulloAudioProcessor restored;
    // A separate default instance, so nothing can carry over from original except through the
    // record.
    restored.setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_EQ (values (restored), values (original));
    EXPECT_EQ (restored.choiceIndex (PluginParameter::character), (int) CharacterChoice::vintage);
    EXPECT_EQ (restored.choiceIndex (PluginParameter::room), 1);
}

TEST (StatePersistence, OlderAndDamagedRecords)
{
    // These starting values differ from most expected results, so any parameter a record fails to
    // write stays visible.
    const std::vector<float> before { 1.0f, 0.5f, 0.5f, 1.0f / 3.0f, 0.75f, 0.5f };
    struct Case
    {
        const char* what;
        juce::MemoryBlock data;
        std::vector<float> expected;
    };
    // Worked example for the last case: NaN keeps 1.0 and infinity keeps 0.75, while 2.0 and -1.0
    // land on 1.0 and 0.0.
    const Case cases[] = {
        { "five-value layout sets Damping to 0",
          record (0x00010002, { 0.0f, 0.25f, 0.0f, 1.0f, 0.5f }),
          { 0.0f, 0.25f, 0.0f, 1.0f, 0.5f, 0.0f } },
        { "version 0x00010003 reads six values",
          record (0x00010003, { 0.0f, 0.25f, 0.0f, 1.0f, 0.5f, 0.75f }),
          { 0.0f, 0.25f, 0.0f, 1.0f, 0.5f, 0.75f } },
        { "empty data changes nothing", juce::MemoryBlock(), before },
        { "three values keep the other three",
          record (0x00010004, { 0.0f, 0.0f, 1.0f }),
          { 0.0f, 0.0f, 1.0f, 1.0f / 3.0f, 0.75f, 0.5f } },
        { "non-finite values keep their parameter",
          record (0x00010004, { std::numeric_limits<float>::quiet_NaN(), 2.0f, -1.0f, 0.0f,
                                std::numeric_limits<float>::infinity(), 0.25f }),
          { 1.0f, 1.0f, 0.0f, 0.0f, 0.75f, 0.25f } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        LulloAudioProcessor processor;
        setAll (processor, before);
        processor.setStateInformation (c.data.getData(), (int) c.data.getSize());
        const auto after = values (processor);
        // Stops this case before the loop below could index past a shorter expected vector.
        ASSERT_EQ (after.size(), c.expected.size());
        for (size_t i = 0; i < after.size(); ++i)
            EXPECT_FLOAT_EQ (after[i], c.expected[i]) << "parameter " << i;
    }
}
} // namespace lullora
