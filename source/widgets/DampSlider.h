#pragma once

// The Damping fader: the white dot alone, without glow.

#include "widgets/SpaceSlider.h"

namespace lullora
{
class DampSlider : public SpaceSlider
{
public:
    void paint (juce::Graphics& g) override;
};
} // namespace lullora
