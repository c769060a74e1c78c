/*
 * Turns a normalised parameter value into the tooltip's text: damping in percent, every other
 * float parameter as the decibels of its real value, and empty text for out-of-range indices and
 * non-float parameters.
 */
#include "editor/ParameterValueText.h"

#include "engine/ParameterInfo.h"

#include <cmath>
#include <cstdio>

namespace lullora
{
namespace
{
juce::String withDecimals (double value, int decimals)
{
    char text[64];
    // Rounds to the given number of decimals; anything past 63 characters is cut off.
    std::snprintf (text, sizeof text, "%.*f", decimals, value);
    return text;
}

juce::String percentText (float v)
{
    if (v == 1.0f)
        return "100%";
    // In single precision, as the value itself: a stored 0.29 reads "29%".
    const float percent = v * 100.0f;
    // Small values keep decimals: 0.005 reads "0.50%" and 0.05 reads "5.0%". From 0.1 up the
    // percent is truncated, so 0.999 reads "99%".
    if (v < 0.01f)
        return withDecimals ((double) percent, 2) + "%";
    if (v < 0.1f)
        return withDecimals ((double) percent, 1) + "%";
    return juce::String ((int) percent) + "%";
}

juce::String decibelText (float level)
{
    // Levels at or below 0.00001 count as -100 dB, which reads "-inf dB" below. A level of 2 gives
    // 6.02 dB, which is above 6, so it reads "6 dB".
    const double d = level <= 0.00001f ? -100.0 : 20.0 * std::log10 ((double) level);
    if (d > 6.0)
        return juce::String ((int) std::lround (d)) + " dB";
    if (d < -99.99)
        return "-inf dB";
    return withDecimals (d, d > -10.0 ? 2 : 1) + " dB";
}
} // namespace

juce::String parameterValueText (int parameterIndex, float normalisedValue)
{
    // Indices outside the parameter table yield empty text.
    if (parameterIndex < 0 || parameterIndex >= PluginParameter::count)
        return {};

    const auto& info = pluginParameterInfos[(size_t) parameterIndex];
    if (info.type != ParameterType::Float)
        return {};
    if (parameterIndex == PluginParameter::damping)
        return percentText (normalisedValue);
    return decibelText (info.fromNormalised (normalisedValue));
}
} // namespace lullora
