#pragma once

#include "widgets/ImageOverlay.h"

namespace lullora
{
// The comb plate stretched over the top of the window, with the engravings
// (logo, captions, fader slots) drawn over it at their own size. Both pictures
// are given before the overlay is first painted.
class MusicBoxOverlay : public ImageOverlay
{
public:
    static constexpr int engravingsX = 60;
    static constexpr int engravingsY = 10;

    juce::Image secondImage;

protected:
    void paintOverlay (juce::Graphics& g) override;
};
} // namespace lullora
