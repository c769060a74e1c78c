/*
 * Moves a plug-in's parameters as a host would. Values are drawn in normalised form and written
 * either directly or as a notifying gesture. The bypass parameter is left alone or held at zero
 * unless the caller asks otherwise. randomiseAll, resetToDefaults and valuesOutOfRange walk
 * HostedParameters::automatable themselves, while moveOne draws from a list the caller passes in.
 */
#include "HostAutomation.h"

#include "HostedParameters.h"

#include <cmath>

namespace lullora::host
{
namespace HostAutomation
{
float randomValue (juce::AudioProcessorParameter& parameter, juce::Random& random)
{
    const int steps = parameter.getNumSteps();
    // A discrete parameter with 2 to 999 steps gets one of its steps, for example 5 steps with
    // nextInt giving 3 yields 3/4 = 0.75. Any other parameter gets exactly 0 one time in eight,
    // exactly 1 one time in eight, and a uniform value otherwise, so the ends of the range come up
    // often.
    if (parameter.isDiscrete() && steps > 1 && steps < 1000)
        return (float) random.nextInt (steps) / (float) (steps - 1);

    switch (random.nextInt (8))
    {
        case 0: return 0.0f;
        case 1: return 1.0f;
        default: return random.nextFloat();
    }
}

void set (juce::AudioProcessorParameter& parameter, float value, bool asGesture)
{
    // A plain setValue notifies no one, while the gesture path goes through setValueNotifyingHost
    // between begin and end, as a host-side edit would.
    if (! asGesture)
    {
        parameter.setValue (value);
        return;
    }
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (value);
    parameter.endChangeGesture();
}

bool isBypass (juce::AudioPluginInstance& instance, juce::AudioProcessorParameter& parameter)
{
    return instance.getBypassParameter() == &parameter;
}

void moveOne (juce::AudioPluginInstance& instance, const juce::Array<juce::AudioProcessorParameter*>& parameters,
              juce::Random& random)
{
    // parameters must not be empty, since one index is drawn from its size.
    auto* parameter = parameters[random.nextInt (parameters.size())];
    // Drawing the bypass parameter makes the call a no-op rather than moving another one, so fewer
    // than one change may happen.
    if (isBypass (instance, *parameter))
        return;
    const float value = randomValue (*parameter, random);
    set (*parameter, value, random.nextBool());
}

void randomiseAll (juce::AudioPluginInstance& instance, juce::Random& random, bool includeBypass)
{
    for (auto* parameter : HostedParameters::automatable (instance))
    {
        const bool bypass = isBypass (instance, *parameter);
        // Unless includeBypass is set, bypass is written as 0, which keeps the plug-in processing
        // while everything else is randomised.
        const float value = bypass && ! includeBypass ? 0.0f : randomValue (*parameter, random);
        set (*parameter, value, true);
    }
}

void resetToDefaults (juce::AudioPluginInstance& instance)
{
    for (auto* parameter : HostedParameters::automatable (instance))
        set (*parameter, isBypass (instance, *parameter) ? 0.0f : parameter->getDefaultValue(), true);
}
juce::String valuesOutOfRange (juce::AudioPluginInstance& instance)
{
    juce::String found;
    for (auto* parameter : HostedParameters::automatable (instance))
    {
        const float value = parameter->getValue();
        // The negated test also catches NaN, because every comparison with NaN is false.
        if (! (std::isfinite (value) && value >= 0.0f && value <= 1.0f))
            found << HostedParameters::idOf (*parameter) << " = " << value << "; ";
    }
    return found;
}
} // namespace HostAutomation
} // namespace lullora::host
