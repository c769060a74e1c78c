/*
 * Checks the two parameter tables that hosts and presets rely on. For the plugin table, each row's
 * id string, name, type, range, unit and normalised default must match a literal list, in order.
 * For the reverb table, row ids, ranges and defaults must be consistent and choice rows must carry
 * exactly one text per whole step. A few choice texts and one description are also pinned.
 */
#include "engine/ParameterInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lullora
{
namespace
{
// Copies the row's text pointers into strings, so that vectors compare by content and not by
// address.
std::vector<std::string> texts (const ParameterInfo& row) { return { row.valueTexts, row.valueTexts + row.numValueTexts }; }
} // namespace

TEST (PluginParameterTable, HostOrderIdsUnitsAndNormalisedDefaults)
{
    // One row per plugin parameter, in the order the table must list them.
    struct Expected
    {
        const char* id;
        const char* name;
        ParameterType type;
        float min, max;
        const char* unit;
        float normalisedDefault;
    };
    const Expected expected[] = {
        { "Room", "Room", ParameterType::Choice, 0.0f, 1.0f, "", 0.0f },
        { "RoomMix", "Room Mix", ParameterType::Float, 0.0f, 1.0f, "dB", 0.0f },
        { "Space", "Space", ParameterType::Float, 0.0f, 1.0f, "dB", 0.0f },
        { "Character", "Character", ParameterType::Choice, 0.0f, 3.0f, "", 1.0f },
        { "Volume", "Volume", ParameterType::Float, 0.0f, 2.0f, "dB", 0.5f },
        { "Damping", "Damping", ParameterType::Float, 0.0f, 1.0f, "%", 0.0f },
    };

    // ASSERT, not EXPECT: a table of the wrong size would be indexed past its end in the loop.
    ASSERT_EQ (pluginParameterInfos.size(), std::size (expected));
    for (std::size_t i = 0; i < std::size (expected); ++i)
    {
        const auto& row = pluginParameterInfos[i];
        SCOPED_TRACE (expected[i].name);
        // A row's id must equal its position, so the table can be indexed directly by id.
        EXPECT_EQ (row.id, static_cast<int> (i));
        EXPECT_EQ (row.parameterId(), expected[i].id);
        EXPECT_STREQ (row.name, expected[i].name);
        EXPECT_EQ (row.type, expected[i].type);
        EXPECT_EQ (row.minAsFloat(), expected[i].min);
        EXPECT_EQ (row.maxAsFloat(), expected[i].max);
        EXPECT_STREQ (row.unit, expected[i].unit);
        // Plugin rows carry no description, unlike the reverb row checked at the end.
        EXPECT_STREQ (row.description, "");
        EXPECT_EQ (row.normalisedDefault(), expected[i].normalisedDefault);
    }
}

TEST (PluginParameterTable, ChoiceTexts)
{
    // Indexed by the PluginParameter constants, which must therefore agree with the row order
    // above.
    EXPECT_EQ (texts (pluginParameterInfos[PluginParameter::room]), (std::vector<std::string> { "Small", "Large" }));
    EXPECT_EQ (texts (pluginParameterInfos[PluginParameter::character]),
               (std::vector<std::string> { "Eternal", "Antique", "Vintage", "Modern" }));
}

TEST (ReverbParameterTable, RowsAreNumberedByPositionAndTextsCoverTheirRange)
{
    ASSERT_EQ (reverbParameterInfos.size(), 26u);
    for (std::size_t i = 0; i < reverbParameterInfos.size(); ++i)
    {
        const auto& row = reverbParameterInfos[i];
        SCOPED_TRACE (row.name);
        EXPECT_EQ (row.id, static_cast<int> (i));
        // A strict range, with the default inside it at either end.
        EXPECT_LT (row.minAsFloat(), row.maxAsFloat());
        EXPECT_GE (row.defaultAsFloat(), row.minAsFloat());
        EXPECT_LE (row.defaultAsFloat(), row.maxAsFloat());
        // Float rows have no texts, and every other row has one per whole value. For example, the
        // five preEqType texts below need max.whole - min.whole to equal 4.
        if (row.type == ParameterType::Float)
            EXPECT_EQ (row.numValueTexts, 0);
        else
            EXPECT_EQ (row.numValueTexts, row.max.whole - row.min.whole + 1);
    }
    EXPECT_EQ (texts (reverbParameterInfos[ReverbParameter::preEqType]),
               (std::vector<std::string> { "HIGH_PASS", "LOW SHELF", "PEAK", "HIGH SHELF", "LOW PASS" }));
    EXPECT_EQ (texts (reverbParameterInfos[ReverbParameter::type]),
               (std::vector<std::string> { "Type One", "Type Two", "Type Three" }));
    EXPECT_EQ (texts (reverbParameterInfos[ReverbParameter::bypass]), (std::vector<std::string> { "Off", "On" }));
    EXPECT_STREQ (reverbParameterInfos[ReverbParameter::erLrMix].name, "ER/LR Mix");
    EXPECT_STREQ (reverbParameterInfos[ReverbParameter::erLrMix].description, "Early/Late reflections mix");
}
} // namespace lullora
