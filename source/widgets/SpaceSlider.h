#pragma once

// The Space fader: a white dot whose glow grows with the amount of space.

#include "widgets/BVSlider.h"

namespace lullora
{
class SpaceSlider : public BVSlider
{
public:
    void paint (juce::Graphics& g) override;

protected:
    // Fills the white dot centred on (x, y).
    static void paintDot (juce::Graphics& g, float x, float y);
};
} // namespace lullora
