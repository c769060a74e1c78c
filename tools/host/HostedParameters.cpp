/*
 * Resolves the IDs typed on the command line to a loaded plug-in's parameters and applies ID=value
 * settings to them. idOf reads the ID a format publishes, find compares it three ways with a
 * requested ID, and applyAssignments looks each ID up with find before setting its value inside a
 * change gesture, as a host's own control would.
 */
#include "HostedParameters.h"

namespace lullora::host
{
namespace HostedParameters
{
namespace
{
// The VST3 parameter number a JUCE plug-in gives a string ID: its hash with
// the top bit cleared.
juce::String vst3NumberForStringId (const juce::String& id)
{
    return juce::String ((juce::int64) ((juce::uint32) id.hashCode() & 0x7fffffffu));
}
} // namespace

// Tries the hosted-parameter interface first, then a JUCE parameter with an ID, and falls back to
// the parameter's index as text, so every parameter gets some ID.
juce::String idOf (juce::AudioProcessorParameter& parameter)
{
    if (auto* withId = dynamic_cast<juce::HostedAudioProcessorParameter*> (&parameter))
        return withId->getParameterID();
    if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (&parameter))
        return withId->paramID;
    return juce::String (parameter.getParameterIndex());
}

juce::AudioProcessorParameter* find (juce::AudioProcessor& processor, const juce::String& id)
{
    const auto number = vst3NumberForStringId (id);
    // The first match in processor order wins, so an ID matched by two parameters always resolves
    // to the earlier one.
    for (auto* parameter : processor.getParameters())
    {
        const auto published = idOf (*parameter);
        // LV2 parameters carry the plug-in's URI before the ID ("des:<uri>:RoomMix").
        if (published == id || published == number || published.endsWith (":" + id))
            return parameter;
    }
    return nullptr;
}

juce::Array<juce::AudioProcessorParameter*> automatable (juce::AudioProcessor& processor)
{
    juce::Array<juce::AudioProcessorParameter*> result;
    for (auto* parameter : processor.getParameters())
        if (parameter->isAutomatable())
            result.add (parameter);
    return result;
}

bool applyAssignments (juce::AudioProcessor& processor, const juce::StringArray& assignments, juce::String& error)
{
    for (const auto& assignment : assignments)
    {
        // Without an '=' the whole text becomes the ID and the value is empty, so a known ID given
        // alone fails the format check below rather than the lookup.
        const auto id = assignment.upToFirstOccurrenceOf ("=", false, false).trim();
        const auto valueText = assignment.fromFirstOccurrenceOf ("=", false, false).trim();
        auto* parameter = find (processor, id);
        if (parameter == nullptr)
        {
            error = "unknown parameter ID: " + id;
            return false;
        }
        if (! assignment.contains ("=") || ! valueText.containsOnly ("0123456789.-+eE") || valueText.isEmpty())
        {
            error = "expected ID=value with a normalised value, got: " + assignment;
            return false;
        }
        const auto value = valueText.getFloatValue();
        // Negated so that a NaN, which fails both comparisons, is rejected too; "1e5" passes the
        // character check but is stopped here.
        if (! (value >= 0.0f && value <= 1.0f))
        {
            error = "value out of 0..1 for " + id + ": " + valueText;
            return false;
        }
        // Assignments are applied one at a time, so a failure part way through leaves the earlier
        // ones already set.
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (value);
        parameter->endChangeGesture();
    }
    return true;
}
} // namespace HostedParameters
} // namespace lullora::host
