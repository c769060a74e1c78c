#pragma once

#include <juce_graphics/juce_graphics.h>

namespace lullora
{
// One tooth of the music box and its strike animation.
struct MusicBoxTooth
{
    bool struck = false;
    float progress = 0.0f; // 0 to 1 through the animation, 0 when idle
    juce::Rectangle<float> tipRect;
    juce::Rectangle<float> hitRect; // clickable, and where the light beam shines
    float beamWidth = 0.0f;
    float beamX = 0.0f;
    juce::Image toothImage;
    juce::Image highlightImage; // the tooth's silhouette, lit
    float speed = 0.0f;         // progress per timer tick
};
} // namespace lullora
