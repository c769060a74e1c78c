#pragma once

// The two per-user settings, both stored as text: the window zoom in percent
// and whether the minified view is chosen. A value that fails its check is
// ignored, and whatever was in force stays.

#include <juce_core/juce_core.h>

#include <optional>

namespace lullora::settings
{
inline const char* const zoomKey = "Zoom";
inline const char* const minifiedKey = "Minified";
inline const char* const defaultZoom = "100";
inline const char* const defaultMinified = "0";

constexpr float lowestZoom = 20.0f;
constexpr float highestZoom = 300.0f;

// A zoom in percent from 20 to 300 inclusive, read as a number.
std::optional<float> acceptZoom (const juce::String& stored);

// 0 or 1, read from the text's leading decimal digits.
std::optional<bool> acceptMinified (const juce::String& stored);
} // namespace lullora::settings
