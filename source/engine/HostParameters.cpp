/*
 * Turns one parameter descriptor row into the matching JUCE parameter. Float, int and bool rows
 * return from inside the switch, and choice rows fall out of it to build their list of texts.
 */
#include "engine/HostParameters.h"

namespace lullora
{
std::unique_ptr<juce::RangedAudioParameter> createHostParameter (const ParameterInfo& row)
{
    const juce::ParameterID id { row.parameterId(), 1 };
    const juce::String name { row.name };
    const juce::String unit { row.unit };

    switch (row.type)
    {
        case ParameterType::Float:
            // An interval of 0 and a skew of 1 give a continuous, linear range from min to max.
            return std::make_unique<juce::AudioParameterFloat> (
                id, name, juce::NormalisableRange<float> (row.min.real, row.max.real, 0.0f, 1.0f), row.defaultValue.real,
                juce::AudioParameterFloatAttributes().withLabel (unit));

        case ParameterType::Int:
            return std::make_unique<juce::AudioParameterInt> (id, name, row.min.whole, row.max.whole, row.defaultValue.whole,
                                                              juce::AudioParameterIntAttributes().withLabel (unit));

        case ParameterType::Bool:
            // A bool row is on by default when its whole default is non-zero.
            return std::make_unique<juce::AudioParameterBool> (id, name, row.defaultValue.whole != 0,
                                                               juce::AudioParameterBoolAttributes().withLabel (unit));

        case ParameterType::Choice: break;
    }

    juce::StringArray choices;
    // One text for each index from 0 to max.whole, stopping early if the row has fewer texts:
    // max.whole 3 with five texts gives four choices.
    for (int i = 0; i <= row.max.whole && i < row.numValueTexts; ++i)
        choices.add (row.valueTexts[i]);
    return std::make_unique<juce::AudioParameterChoice> (id, name, choices, row.defaultValue.whole,
                                                         juce::AudioParameterChoiceAttributes().withLabel (unit));
}
} // namespace lullora
