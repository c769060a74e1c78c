#include "assets/SettingKeys.h"

#include <cstdlib>

namespace lullora::settings
{
std::optional<float> acceptZoom (const juce::String& stored)
{
    const auto zoom = stored.getFloatValue();
    if (zoom >= lowestZoom && zoom <= highestZoom)
        return zoom;
    return std::nullopt;
}

std::optional<bool> acceptMinified (const juce::String& stored)
{
    // Leading digits as atoi reads them, without its undefined overflow: a
    // number too large to hold is simply neither 0 nor 1.
    const auto value = std::strtol (stored.toRawUTF8(), nullptr, 10);
    if (value == 0 || value == 1)
        return value == 1;
    return std::nullopt;
}
} // namespace lullora::settings
