#pragma once

// The colours of the night scene, in one place.

#include <juce_graphics/juce_graphics.h>

namespace lullora::artwork::palette
{
// Sky, top to bottom, and the haze behind the comb.
const juce::Colour skyTop { 0xff0d3a78 };
const juce::Colour skyMiddle { 0xff08295a };
const juce::Colour skyBottom { 0xff020a1c };
const juce::Colour skyHaze { 0xff3a7cc8 };
const juce::Colour distantStar { 0xffe6efff };
const juce::Colour hillsNear { 0xff030b1b };
const juce::Colour hillsFar { 0xff061632 };

// Blued steel of the comb plate, light falling from the upper left.
const juce::Colour plateLight { 0xff3f4c62 };
const juce::Colour plateDark { 0xff1b2230 };
const juce::Colour plateEdgeHighlight { 0xffd6e2f0 };
const juce::Colour plateUnderside { 0xff10151e };

// Polished steel of the teeth and the knob.
const juce::Colour steelShadow { 0xff2c3644 };
const juce::Colour steelMid { 0xff8493a8 };
const juce::Colour steelBright { 0xffe4ebf3 };

// Engravings: paint-filled letters and grooves in the plate.
const juce::Colour engravedText { 0xffc3d1e3 };
const juce::Colour engravedDimText { 0xff8497b0 };
const juce::Colour engravedShadow { 0xff0a0e16 };
const juce::Colour engravedHighlight { 0x40ffffff };
const juce::Colour groove { 0xff0b1018 };

// Light: what glows when something is on.
const juce::Colour litWhite { 0xfff4f9ff };
const juce::Colour glowBlue { 0xff9fd0ff };
} // namespace lullora::artwork::palette
