/*
 * Checks that a freshly built processor exposes six ranged, automatable parameters in a fixed
 * order, each with its ID, name, normalised default, label, the text shown at normalised 0.25 and,
 * for choice parameters, its choice list. It then checks that the processor's own helpers read the
 * defaults back as the Modern character and a plain Volume of 1.0.
 */
#include "engine/LulloAudioProcessor.h"

#include <gtest/gtest.h>

namespace lullora
{
TEST (HostParameters, SixParametersWithIdsDefaultsLabelsAndTexts)
{
    struct Expected
    {
        const char* id;
        const char* name;
        float normalisedDefault;
        const char* label;
        juce::StringArray choices;
        const char* textAtQuarter; // what a host shows at normalised 0.25
    };
    // The order of these rows must match the processor's parameter order, since row i is compared
    // with parameter i.
    const Expected expected[] = {
        { "Room", "Room", 0.0f, "", { "Small", "Large" }, "Small" },
        { "RoomMix", "Room Mix", 0.0f, "dB", {}, "0.2500000" },
        { "Space", "Space", 0.0f, "dB", {}, "0.2500000" },
        { "Character", "Character", 1.0f, "", { "Eternal", "Antique", "Vintage", "Modern" }, "Antique" },
        { "Volume", "Volume", 0.5f, "dB", {}, "0.5000000" },
        { "Damping", "Damping", 0.0f, "%", {}, "0.2500000" },
    };

    LulloAudioProcessor processor;
    const auto& parameters = processor.getParameters();
    ASSERT_EQ (parameters.size(), (int) std::size (expected));
    for (int i = 0; i < parameters.size(); ++i)
    {
        SCOPED_TRACE (expected[i].name);
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (parameters[i]);
        ASSERT_NE (parameter, nullptr);
        EXPECT_EQ (parameter->paramID, expected[i].id);
        EXPECT_EQ (parameter->getName (64), expected[i].name);
        EXPECT_EQ (parameter->getDefaultValue(), expected[i].normalisedDefault);
        // A new processor starts at its defaults, so the current value must equal the default.
        EXPECT_EQ (parameter->getValue(), expected[i].normalisedDefault);
        EXPECT_EQ (parameter->getLabel(), expected[i].label);
        // Choices round the normalised value to an index: 0.25 over two choices gives Small, and
        // 0.25 × 3 = 0.75 over four gives Antique. Volume shows 0.5000000, so 0.25 maps to half of
        // its plain maximum.
        EXPECT_EQ (parameter->getText (0.25f, 64), expected[i].textAtQuarter);
        EXPECT_TRUE (parameter->isAutomatable());
        if (! expected[i].choices.isEmpty())
        {
            auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameter);
            ASSERT_NE (choice, nullptr);
            EXPECT_EQ (choice->choices, expected[i].choices);
        }
    }
    // Character's normalised default of 1.0 is the last of its four choices.
    EXPECT_EQ (processor.choiceIndex (PluginParameter::character), (int) CharacterChoice::modern);
    EXPECT_EQ (
        processor.parameter (PluginParameter::volume).convertFrom0to1 (processor.normalisedValue (PluginParameter::volume)),
        1.0f);
}
} // namespace lullora
