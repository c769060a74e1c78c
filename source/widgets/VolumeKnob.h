#pragma once

// The output Volume knob: no cap picture, but a thin luminous arc along the
// sweep up to the value, a white dot at the current angle and a glow around
// the dot that grows with the volume.

#include "widgets/BVImageKnob.h"

namespace lullora
{
class VolumeKnob : public BVImageKnob
{
public:
    VolumeKnob();

    void paint (juce::Graphics& g) override;
    void resized() override;

    const juce::Image& getRingImage() const noexcept { return ringImage; }

private:
    juce::Point<float> dialCentre() const;

    // A white conic sweep whose alpha grows clockwise, so that the arc
    // brightens towards the loud end; rebuilt on every resize.
    juce::Image ringImage;
};
} // namespace lullora
