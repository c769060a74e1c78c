#pragma once

// The Room Mix fader: a cap picture that travels the slot.

#include "widgets/BVSlider.h"

namespace lullora
{
class RoomSlider : public BVSlider
{
public:
    void paint (juce::Graphics& g) override;
};
} // namespace lullora
